#pragma once
// Checks of a finished word-search board, written independently of the
// generator: placements read back, every cell comes from a placed word or the
// filler letters, and no filter word reads anywhere in any of the 8 directions.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "games/wordsearch/model/Board.h"
#include "games/wordsearch/model/BoardConfig.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch::testing {

// The first filter word found on the board (scanning every cell, direction and
// word by brute force), or an empty string.
inline std::string findFilterWord(const Board& board, const std::vector<std::string>& filterWords) {
    static constexpr int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    for (const auto& utf8 : filterWords) {
        const std::u16string w = toUtf16(utf8);
        if (w.empty()) continue;
        for (int r = 0; r < board.rowSize; ++r)
            for (int c = 0; c < board.columnSize; ++c)
                for (const auto& s : kSteps)
                    if (board.readLine({r, c}, s[0], s[1], static_cast<int>(w.size())) == w) return utf8;
    }
    return {};
}

inline void expectSoundBoard(const Board& board, const BoardConfig& config, bool blanksAllowed = false) {
    ASSERT_EQ(board.rowSize, config.rowSize);
    ASSERT_EQ(board.columnSize, config.columnSize);
    ASSERT_EQ(board.boardCharacters.size(), static_cast<size_t>(config.rowSize));
    ASSERT_EQ(board.usedWords.size(), board.wordPlacements.size());

    std::set<char16_t> wordLetters;
    for (size_t i = 0; i < board.wordPlacements.size(); ++i) {
        const WordPlacement& p = board.wordPlacements[i];
        EXPECT_EQ(p.word, board.usedWords[i]) << "placement " << i;
        EXPECT_TRUE(p.verticalDirection >= -1 && p.verticalDirection <= 1);
        EXPECT_TRUE(p.horizontalDirection >= -1 && p.horizontalDirection <= 1);
        EXPECT_FALSE(p.verticalDirection == 0 && p.horizontalDirection == 0);
        EXPECT_EQ(board.readPlacement(p), p.word) << "placement " << i << " does not read back";
        for (char16_t ch : toUtf16(p.word)) wordLetters.insert(ch);
    }
    const std::u16string fillers = toUtf16(config.randomCharacters);
    const std::set<char16_t> fillerLetters(fillers.begin(), fillers.end());
    for (int r = 0; r < board.rowSize; ++r) {
        ASSERT_EQ(board.boardCharacters[r].size(), static_cast<size_t>(config.columnSize));
        for (int c = 0; c < board.columnSize; ++c) {
            const char16_t ch = board.boardCharacters[r][c];
            if (blanksAllowed && ch == Board::BlankChar) continue;
            EXPECT_TRUE(wordLetters.count(ch) || fillerLetters.count(ch))
                << "cell " << r << "," << c << " holds U+" << std::hex << static_cast<int>(ch);
        }
    }
    EXPECT_EQ(findFilterWord(board, config.filterWords), "");
}

// A stopwatch that advances one millisecond each time it is read, so a budget
// of n milliseconds allows exactly n placement attempts.
inline auto countingStopwatch() {
    return [] {
        auto ticks = std::make_shared<std::int64_t>(0);
        return [ticks] { return (*ticks)++; };
    };
}

} // namespace zintaro::wordsearch::testing
