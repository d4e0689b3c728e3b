#pragma once
// Choosing the words of a new board from a category, and the orders of the word list.
// Plain logic: every random draw goes through the function given (uniform in [0, n)).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "games/wordsearch/model/BoardConfig.h"
#include "games/wordsearch/WordSearchInfo.h"

namespace zintaro::wordsearch {

class WordChoice {
public:
    // at most maxWords words of at most maxWordLength grid cells. With a divider of 1 or
    // more the words are grouped by length, longest group first, and each pass over the
    // groups takes from group g a share of 1 + g / (groups / divider) words (1 when that
    // quotient is 0), so boards lean towards the shorter words while the long ones still come
    // up. With a divider below 1 every word is drawn from the whole list.
    static std::vector<std::string> choose(std::vector<std::string> words, std::int32_t maxWordLength,
                                           std::int32_t maxWords, std::int32_t divider, const engine::RandomDraw& draw);

    // The share per pass of each length group, longest group first.
    static std::vector<std::int32_t> groupShares(std::int32_t groups, std::int32_t divider);

    // The generator's input for a board of this difficulty with these words.
    static BoardConfig boardConfig(const DifficultyInfo& difficulty, std::vector<std::string> words,
                                   const std::vector<std::string>& filterWords, const std::string& randomCharacters);

    // Puts the words in the order of the word list: a random order, by character codes (a
    // prefix before the longer word), or shortest first.
    static void sort(std::vector<std::string>& words, SortType type, const engine::RandomDraw& draw);
};

} // namespace zintaro::wordsearch
