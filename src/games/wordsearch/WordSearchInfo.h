#pragma once
// What the word-search scene supplies to its controller: the game modes, the difficulties and
// the word categories, and the states a board goes through.
#include <cstdint>
#include <memory>
#include <string>

#include "games/wordsearch/model/Board.h"

namespace zintaro::wordsearch {

// Order of the word list beside the grid.
enum class SortType : std::int32_t {
    Random = 0,       // a fresh random order every board
    Alphabetical = 1, // by character codes, a prefix before the longer word
    Length = 2,       // shortest first
};

enum class BoardState : std::int32_t {
    None = 0,
    Generating = 1,
    BoardActive = 2,
    Completed = 3,
    TimesUp = 4,
};

struct ModeInfo {
    std::string modeName;
    SortType sortType = SortType::Random;
    bool isTimed = false;      // a countdown runs while the board is played
    bool isSequential = false; // the words must be found in list order
};

struct DifficultyInfo {
    std::string difficultyName;
    std::int32_t boardRowSize = 0;
    std::int32_t boardColumnSize = 0;
    std::int32_t maxWords = 0;          // most words on a board
    std::int32_t maxWordLength = 0;     // longest word allowed, in grid cells
    float timedModeStartTime = 0;       // seconds on the countdown at the start
    float timedModeFoundBonus = 0;      // seconds added for every word found in timed mode
};

struct CategoryInfo {
    // Display names; the controller replaces categoryName by the name in the chosen language.
    std::string categoryName;    // Chinese
    std::string categoryNameEs;  // Spanish
    std::string categoryNamePt;  // Portuguese
    std::string categoryIcon;    // picture name
    // Word files relative to the assets folder, one word per line.
    std::string wordsFile;
    std::string wordsFileEs;
    std::string wordsFilePt;

    // The file and the display name for the app's language index: 2 Spanish, 3 Portuguese,
    // any other value Chinese.
    const std::string& wordsFileFor(int language) const {
        return language == 2 ? wordsFileEs : language == 3 ? wordsFilePt : wordsFile;
    }
    const std::string& nameFor(int language) const {
        return language == 2 ? categoryNameEs : language == 3 ? categoryNamePt : categoryName;
    }
};

// What the controller needs of the letter grid and of the word list; the screen components
// implement these. The life token lets the controller hold them as engine::Ref, so a view
// destroyed first reads null.
class CharacterGridView {
public:
    virtual ~CharacterGridView() = default;
    virtual std::weak_ptr<void> lifeToken() const = 0;
    virtual void initialize() = 0;
    virtual void setup(const Board& board) = 0;
    virtual void clear() = 0;
    virtual void highlightWord(Position start, Position end, bool useSelectedColour) = 0;
};

class WordListView {
public:
    virtual ~WordListView() = default;
    virtual std::weak_ptr<void> lifeToken() const = 0;
    virtual void initialize() = 0;
    virtual void setup(const Board& board) = 0;
    virtual void clear() = 0;
    virtual void setWordFound(const std::string& word, bool fromSave) = 0;
};

} // namespace zintaro::wordsearch
