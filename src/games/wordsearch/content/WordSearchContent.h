#pragma once
// The word search's own content: its modes, difficulties (one per age band), categories with
// their word files in the three languages, and per language the filler letters and the words
// a board must never spell. The scene hands these to the controller.
#include <string>
#include <vector>

#include "games/wordsearch/WordSearchInfo.h"

namespace zintaro::wordsearch {

class WordSearchController;

struct WordSearchContent {
    std::vector<ModeInfo> modes;
    std::vector<DifficultyInfo> difficulties;
    std::vector<CategoryInfo> categories;
    std::string randomCharacters;
    std::vector<std::string> filterWords;

    // Everything for the app's language index (2 Spanish, 3 Portuguese, any other value
    // Chinese, the rule the controller uses for the word files).
    static WordSearchContent forLanguage(int language);

    static std::vector<ModeInfo> defaultModes();
    static std::vector<DifficultyInfo> defaultDifficulties();
    static std::vector<CategoryInfo> defaultCategories();
    static std::string randomCharactersFor(int language);
    // Read from the assets; a missing file is logged and gives an empty list.
    static std::vector<std::string> filterWordsFor(int language);
    static std::string filterWordsFile(int language);

    // Sets the controller's scene-supplied content and language.
    void applyTo(WordSearchController& controller, int language) const;
};

} // namespace zintaro::wordsearch
