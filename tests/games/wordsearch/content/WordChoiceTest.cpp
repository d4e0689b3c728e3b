/*
 * Checks how words are picked for a board and how a word list is ordered. Made-up words of known
 * lengths go through WordChoice together with a seeded draw, and the results are judged by
 * lengths, counts and order rather than by which random word came up. Lengths are taken with
 * utf16Length, so an accented letter counts as one cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "games/wordsearch/content/WordChoice.h"
#include "games/wordsearch/model/Utf16.h"
#include "support/SeededDraw.h"

namespace zintaro::wordsearch {
namespace {

using testsupport::seededDraw;

// Words of lengths 3 … 9, `perLength` of each.
std::vector<std::string> wordsOfLengths(int perLength) {
    std::vector<std::string> words;
    // Within one length only the last letter differs: length 3 gives aaa, aab, aac and so on. The
    // endings stay lower-case letters while perLength is at most 26.
    for (int length = 3; length <= 9; ++length)
        for (int i = 0; i < perLength; ++i) words.push_back(std::string(static_cast<size_t>(length - 1), 'a') + char('a' + i));
    return words;
}

TEST(WordChoiceTest, SharesGrowTowardsTheShorterGroups) {
    EXPECT_EQ(WordChoice::groupShares(7, 3), (std::vector<std::int32_t>{1, 1, 2, 2, 3, 3, 4}));
    EXPECT_EQ(WordChoice::groupShares(2, 3), (std::vector<std::int32_t>{1, 1})); // fewer groups than the divider
    EXPECT_EQ(WordChoice::groupShares(6, 3), (std::vector<std::int32_t>{1, 1, 2, 2, 3, 3}));
}

TEST(WordChoiceTest, FirstPassTakesEachGroupsShareLongestFirst) {
    // 7 groups, shares 1,1,2,2,3,3,4: a first pass takes 16 words, so 10 end inside it.
    const auto chosen = WordChoice::choose(wordsOfLengths(5), 9, 10, 3, seededDraw(1));
    // Five words per length cover even the largest share of 4, so no group runs short and the
    // expected lengths follow from the shares alone.
    std::vector<size_t> lengths;
    for (const auto& w : chosen) lengths.push_back(utf16Length(w));
    EXPECT_EQ(lengths, (std::vector<size_t>{9, 8, 7, 7, 6, 6, 5, 5, 5, 4}));
}

TEST(WordChoiceTest, LongWordsGoAndEveryWordIsTakenAtMostOnce) {
    auto words = wordsOfLengths(2);
    words.push_back("ñandú"); // five cells, six bytes
    for (std::int32_t divider : {3, 0}) {
        SCOPED_TRACE(divider);
        // The limit of 100 is far above the seven words that fit, so the choice has to end when
        // the words run out instead of repeating one. The divider 0 must give the same set.
        const auto chosen = WordChoice::choose(words, 5, 100, divider, seededDraw(2));
        EXPECT_EQ(chosen.size(), 7u); // lengths 3, 4 and 5: two each, plus ñandú
        for (const auto& w : chosen) EXPECT_LE(utf16Length(w), 5u);
        // Sorting a copy brings equal words together, so adjacent_find returns end() only if no
        // word was taken twice.
        auto sorted = chosen;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_NE(std::find(chosen.begin(), chosen.end(), "ñandú"), chosen.end());
    }
    EXPECT_TRUE(WordChoice::choose(words, 5, 0, 3, seededDraw(3)).empty());
    EXPECT_TRUE(WordChoice::choose({}, 5, 4, 3, seededDraw(3)).empty());
}

TEST(WordChoiceTest, ListOrders) {
    std::vector<std::string> words{"gato", "árbol", "oso", "abeja", "gatito"};
    WordChoice::sort(words, SortType::Alphabetical, seededDraw(4));
    EXPECT_EQ(words, (std::vector<std::string>{"abeja", "gatito", "gato", "oso", "árbol"})); // by codes: á after z
    WordChoice::sort(words, SortType::Length, seededDraw(4));
    EXPECT_EQ(utf16Length(words.front()), 3u);
    EXPECT_EQ(words.back(), "gatito");

    // The random order reaches every arrangement.
    std::map<std::vector<std::string>, int> seen;
    // One draw serves the whole loop. Creating it anew with the same seed in each round would
    // repeat a single arrangement.
    auto draw = seededDraw(5);
    for (int i = 0; i < 600; ++i) {
        std::vector<std::string> three{"a", "b", "c"};
        WordChoice::sort(three, SortType::Random, draw);
        ++seen[three];
    }
    EXPECT_EQ(seen.size(), 6u);
}

} // namespace
} // namespace zintaro::wordsearch
