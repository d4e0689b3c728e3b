// The benchmarks' main: like the library's own, but every engine the benchmarks make keeps its
// settings and saves in a fresh temporary folder (removed at the end), or in the folder given
// with --data-dir DIR, never in the player's.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/TemporaryDataFolder.h"
#include "engine/core/Storage.h"

int main(int argc, char** argv) {
    std::string folder;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) folder = argv[++i];
        else if (arg.rfind("--data-dir=", 0) == 0) folder = arg.substr(11);
        else argv[kept++] = argv[i];
    }
    argc = kept;
    std::optional<zintaro::TemporaryDataFolder> temporary;
    if (folder.empty()) folder = temporary.emplace().path();
    if (folder.empty()) return 1; // logged: no folder, and the player's is not to be used
    engine::Storage::setDefaultFolder(folder);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
