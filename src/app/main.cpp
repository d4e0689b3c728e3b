/*
 * Parses the arguments, answers help and version itself and passes other runs to runApp, whose
 * result becomes the exit status; bad options exit with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/HeapMemory.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = zintaro::parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "zintaro: %s\n%s", error.c_str(), zintaro::usageText());
        return 2;
    }
    // Help wins when both help and version are given.
    if (options->help) {
        std::fputs(zintaro::usageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", zintaro::versionText().c_str());
        return 0;
    }
    engine::heap::returnLargeBlocks();
    return zintaro::runApp(*options);
}
