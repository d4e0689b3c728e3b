// --help is made from the same list as the manual page: every option it shows is one the
// parser takes, with a value of the kind it names, and it tells the exit statuses and the
// environment the program reads.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(CommandLineHelp, EveryOptionShownIsOneTheParserTakes) {
    const std::map<std::string, std::string> sample = {{"N", "2"},      {"S", "0.5"},   {"NAME", "MainMenu"},
                                                       {"DIR", "/tmp"}, {"FILE", "f"},  {"WxH", "800x600"},
                                                       {"SCENE", "MainMenu"}};
    std::istringstream help(zintaro::usageText());
    std::string line;
    int options = 0;
    while (std::getline(help, line)) {
        if (line.rfind("  --", 0) != 0) continue;
        std::istringstream words(line);
        std::string option, value;
        words >> option >> value;
        std::vector<std::string> args = {option};
        if (sample.count(value)) args.push_back(sample.at(value));
        std::string error;
        EXPECT_TRUE(zintaro::parseCommandLine(args, error)) << line << ": " << error;
        ++options;
    }
    EXPECT_GE(options, 17);
}

TEST(CommandLineHelp, TellsTheExitStatusesAndTheEnvironment) {
    const std::string help = zintaro::usageText();
    for (const char* part : {"exit status:\n  0 ", "\n  3   the fonts are missing", "ZINTARO_ASSET_DIR", "ZINTARO_FONT_DIR",
                             "XDG_DATA_HOME", "--loop-stats", "(format: docs/script-format.md)"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

} // namespace
