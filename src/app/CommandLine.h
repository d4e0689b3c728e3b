#pragma once
// The program's command-line options.
#include <optional>
#include <string>
#include <vector>

namespace zintaro {

struct CommandLine {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<float> fixedDt;
    std::optional<std::string> scene;
    std::optional<std::string> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> dumpTree;
    std::optional<int> language;
    std::optional<int> difficulty;
    std::optional<std::string> frameCost; // frame-cost mode: the scene to measure
    int width = 1280, height = 720;
    bool sizeGiven = false; // --size: the window opens at exactly that size
    bool physicsDebug = false; // draw every physics shape's outline
    bool frameCostDrawn = false; // --frame-cost draws every frame on the software renderer too
    bool loopStats = false;    // print what the frame loop does, once a second
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option returns nothing and puts the reason in error.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
// What --help prints: the options, the exit statuses and the environment (CommandLine.options).
const char* usageText();
// The app's name: the window's title and the menu entry's.
const char* appName();
// "Zintaro 0.1.0": the name and the version.
std::string versionText();

} // namespace zintaro
