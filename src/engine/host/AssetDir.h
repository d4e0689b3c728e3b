#pragma once
// Where the program's read-only files (its icon, and whatever it ships beside the code) are
// found at run time: next to the program as it was installed, <program folder>/<installed>,
// so an installed copy runs from any prefix; and, for a program run from the build tree it was
// built in, the source tree's folder. An installed copy never reads the checkout.
#include <string>
#include <vector>

namespace engine {

// The app's icon, in every asset folder (the window shows it).
inline constexpr const char* kAssetIcon = "icon.svg";

struct AssetSearch {
    std::string installed;  // relative to the program's folder, e.g. "../share/zintaro"
    std::string buildTree;  // the build tree the program was built in (empty: none)
    std::string sourceDir;  // the source tree's asset folder, for a program inside buildTree
    std::string marker = kAssetIcon; // a file every asset folder holds
};

// The folders to look in for a program in programDir, best first.
std::vector<std::string> assetCandidates(const AssetSearch& search, const std::string& programDir);
// The first candidate that holds the marker. Empty, with an error line naming the folders
// looked in, when none does.
std::string findAssetDir(const AssetSearch& search, const std::string& programDir);
// The folder of the running program, as the system reports it; empty when unknown.
std::string runningProgramDir();

} // namespace engine
