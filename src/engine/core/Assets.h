#pragma once
// The program's read-only data files (word lists, the icon and the like). Their folder is the
// one given in the environment variable ZINTARO_ASSET_DIR; else the one the program located at
// start (locate): beside the program as it was installed, <program folder>/<installed>, so an
// installed copy runs from any prefix, or, for a program run from the build tree it was built
// in, the source tree's assets folder (an installed copy never reads the checkout); else, for
// code that never locates (the tests), the source tree's assets folder.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets {
public:
    // A file every assets folder holds: the app's icon (the window shows it).
    static constexpr const char* kIcon = "icon.svg";

    struct Search {
        std::string installed; // relative to the program's folder, e.g. "../share/zintaro"
        std::string buildTree; // the build tree the program was built in (empty: none)
        std::string sourceDir; // the source tree's folder, for a program inside buildTree
    };

    static std::string folder();
    // Full path of a file given relative to the assets folder ("wordsearch/words/es/animals.txt").
    static std::string pathOf(const std::string& name);
    // The whole file as bytes; nothing when it does not exist or cannot be read.
    static std::optional<std::string> read(const std::string& name);

    // The folders to look in for a program in programDir, best first.
    static std::vector<std::string> candidates(const Search& search, const std::string& programDir);
    // Finds the folder (the first candidate that holds the icon) and keeps it for folder(). Empty,
    // with an error line naming the folders looked in, when none does: then every file is
    // missing. The environment variable still wins.
    static std::string locate(const Search& search, const std::string& programDir);
    // Forgets what locate found (tests).
    static void resetLocated();
    // The folder of the running program, as the system reports it; empty when unknown.
    static std::string runningProgramDir();
    // The source tree's assets folder the build was configured with.
    static std::string sourceFolder();
};

} // namespace engine
