#pragma once
// The language and difficulty the child plays in, for the whole process: the language index
// (1 Chinese, 2 Spanish, 3 Portuguese) and the difficulty index (1, 2, 3: ages +3, +6, +10).
// Only the main menu writes them (and, for one run, the command line).
#include <optional>

namespace zintaro {

class Selection {
public:
    static int language;   // 1 until the menu has started once
    static int difficulty; // 2 until the menu has started once

    // A run started with --language or --difficulty: the values are set at once and the menu
    // shows them without storing them, until the user picks a flag or an age.
    static void setForRun(std::optional<int> language, std::optional<int> difficulty);
    static std::optional<int> runLanguage, runDifficulty;
};

} // namespace zintaro
