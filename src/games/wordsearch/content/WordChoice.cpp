/*
 * Picks the words for a board, fills in the board's configuration and orders word lists. Choosing
 * first sorts by length and cuts off what is too long, then draws either from the whole list or in
 * rounds from groups of equal length, where later groups give more words per round. A drawn word
 * is taken out of its list, so an entry is not picked twice. Chance comes in only through the draw
 * passed by the caller.
 */
#include "games/wordsearch/content/WordChoice.h"

#include <algorithm>
#include <span>

#include "engine/core/Shuffle.h"
#include "games/wordsearch/model/BoardGenerator.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {
namespace {

// The index must lie inside the list, so callers check that the list is not empty before they
// draw.
std::string takeAt(std::vector<std::string>& list, std::int32_t index) {
    std::string word = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    return word;
}

} // namespace

// Each step of groups / divider groups gives one word more per round than the step before. Seven
// groups with divider 3 make steps of 2 and the shares 1, 1, 2, 2, 3, 3, 4. Two groups with
// divider 3 make a step of 0, and every share is 1.
std::vector<std::int32_t> WordChoice::groupShares(std::int32_t groups, std::int32_t divider) {
    std::vector<std::int32_t> shares;
    const std::int32_t perStep = divider > 0 ? groups / divider : 0;
    for (std::int32_t g = 0; g < groups; ++g) shares.push_back(perStep < 1 ? 1 : g / perStep + 1);
    return shares;
}

std::vector<std::string> WordChoice::choose(std::vector<std::string> words, std::int32_t maxWordLength,
                                            std::int32_t maxWords, std::int32_t divider, const engine::RandomDraw& draw) {
    BoardGenerator::sortLongestFirst(words);
    // Points to the first word that fits, so the erase below removes all those before it. This
    // needs the list sorted longest first. When no word fits, the list ends up empty.
    const auto tooLong = std::find_if(words.begin(), words.end(), [&](const std::string& w) {
        return static_cast<std::int64_t>(utf16Length(w)) <= maxWordLength;
    });
    words.erase(words.begin(), tooLong);

    std::vector<std::string> chosen;
    // A negative maxWords becomes 0; cast directly, it would turn into a huge target.
    const auto target = static_cast<std::size_t>(std::max<std::int32_t>(maxWords, 0));
    if (divider < 1) {
        while (!words.empty() && chosen.size() < target)
            chosen.push_back(takeAt(words, draw(0, static_cast<std::int32_t>(words.size()))));
        return chosen;
    }

    // Consecutive runs of equal length, longest first.
    std::vector<std::vector<std::string>> groups;
    std::size_t lastLength = 0;
    for (auto& w : words) {
        const std::size_t length = utf16Length(w);
        if (groups.empty() || length != lastLength) groups.emplace_back();
        lastLength = length;
        groups.back().push_back(std::move(w));
    }
    const std::vector<std::int32_t> shares = groupShares(static_cast<std::int32_t>(groups.size()), divider);

    // With shares 1 and 2, three words in each of two groups and a target of 5, the first round
    // takes 1 + 2 words and the second 1 + 1.
    while (chosen.size() < target) {
        bool anyLeft = false;
        for (std::size_t g = 0; g < groups.size() && chosen.size() < target; ++g) {
            auto& group = groups[g];
            if (group.empty()) continue;
            anyLeft = true;
            for (std::int32_t taken = 0; taken < shares[g] && !group.empty() && chosen.size() < target; ++taken)
                chosen.push_back(takeAt(group, draw(0, static_cast<std::int32_t>(group.size()))));
        }
        // A whole round that met only empty groups ends the loop, so fewer than maxWords words may
        // come back.
        if (!anyLeft) break;
    }
    return chosen;
}

BoardConfig WordChoice::boardConfig(const DifficultyInfo& difficulty, std::vector<std::string> words,
                                    const std::vector<std::string>& filterWords, const std::string& randomCharacters) {
    BoardConfig config;
    config.rowSize = difficulty.boardRowSize;
    config.columnSize = difficulty.boardColumnSize;
    config.words = std::move(words);
    config.filterWords = filterWords;
    config.randomCharacters = randomCharacters;
    return config;
}

void WordChoice::sort(std::vector<std::string>& words, SortType type, const engine::RandomDraw& draw) {
    switch (type) {
    case SortType::Random:
        engine::shuffleWith(std::span(words), draw);
        break;
    case SortType::Alphabetical:
        // Orders by 16-bit code, not by a language's alphabet: Z comes before a, and ñ after z.
        std::sort(words.begin(), words.end(),
                  [](const std::string& x, const std::string& y) { return toUtf16(x) < toUtf16(y); });
        break;
    case SortType::Length:
        // The stable sort leaves words of equal length in the order they had.
        std::stable_sort(words.begin(), words.end(), [](const std::string& x, const std::string& y) {
            return utf16Length(x) < utf16Length(y);
        });
        break;
    }
}

} // namespace zintaro::wordsearch
