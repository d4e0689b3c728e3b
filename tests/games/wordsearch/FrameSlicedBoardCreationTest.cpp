#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "games/wordsearch/BoardGenerator.h"
#include "games/wordsearch/BoardInvariants.h"
#include "games/wordsearch/FrameSlicedBoardCreation.h"

namespace zintaro {
namespace {

using testing::CountingStopwatch;
using testing::ExpectSoundBoard;

// Frames until the result is ready; ASSERTs a sane upper bound.
int RunToEnd(FrameSlicedBoardCreation& creation, int maxFrames = 100000) {
    int frames = 0;
    while (!creation.Frame()) {
        if (++frames > maxFrames) {
            ADD_FAILURE() << "no result after " << maxFrames << " frames";
            return frames;
        }
    }
    return frames + 1;
}

BoardConfig Config(int rows, int cols, std::vector<std::string> words, std::int64_t budget = 2000) {
    BoardConfig config;
    config.rowSize = rows;
    config.columnSize = cols;
    config.words = std::move(words);
    config.algoTimeoutInMilliseconds = budget;
    return config;
}

TEST(FrameSlicedBoardCreation, RandomBoardsKeepEveryInvariant) {
    const std::vector<std::string> pool = {"cat", "dog", "horse", "zebra", "monkey", "niño", "coração", "熊猫",
                                           "长颈鹿", "giraffe", "elephant", "owl", "ñandú", "pão", "lion"};
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        std::vector<std::string> words;
        for (std::uint64_t i = 0; i < seed % 12; ++i) words.push_back(pool[(seed * 7 + i * 5) % pool.size()]);
        BoardConfig config = Config(6 + seed % 8, 6 + (seed / 8) % 8, words, 40);
        config.filterWords = {"bad", "ugly", "x"};
        FrameSlicedBoardCreation creation(config, seed);
        creation.SetStopwatch(CountingStopwatch());
        RunToEnd(creation);
        ASSERT_TRUE(creation.Result().has_value());
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectSoundBoard(*creation.Result(), config);
    }
}

TEST(FrameSlicedBoardCreation, DeliversInTheFrameAfterTheLastPlacement) {
    for (const auto& words : {std::vector<std::string>{}, std::vector<std::string>{"cat", "horse", "dog"}}) {
        FrameSlicedBoardCreation creation(Config(8, 8, words));
        EXPECT_FALSE(creation.Frame()); // every word placed, but nothing delivered yet
        EXPECT_TRUE(creation.ForceStop());
        EXPECT_FALSE(creation.AttemptUnderWay());
        EXPECT_TRUE(creation.Frame());
        ASSERT_TRUE(creation.Result().has_value());
        EXPECT_EQ(creation.Result()->usedWords.size(), words.size());
        ExpectSoundBoard(*creation.Result(), Config(8, 8, words));
    }
}

TEST(FrameSlicedBoardCreation, WordThatFitsNowhereEndsTheAttempt) {
    // Sorted longest first, the word that never fits comes first and ends every
    // attempt, so "cat" is never tried; the threaded generator skips it instead.
    const BoardConfig config = Config(5, 5, {"cat", "abcdefgh"}, 6);
    FrameSlicedBoardCreation creation(config, 1);
    creation.SetStopwatch(CountingStopwatch());
    RunToEnd(creation);
    ASSERT_TRUE(creation.Result().has_value());
    EXPECT_TRUE(creation.Result()->usedWords.empty());

    BoardConfig threaded = config;
    BoardGenerator generator(1);
    generator.SetStopwatch(CountingStopwatch());
    EXPECT_EQ(generator.Generate(threaded)->usedWords, std::vector<std::string>{"cat"});
}

TEST(FrameSlicedBoardCreation, BudgetIsOnlyLookedAtBetweenAttempts) {
    // 199 words and one empty entry make an attempt of exactly two frames of steps
    // that never counts as complete. The budget is spent from the second reading on.
    std::vector<std::string> words(199, "ab");
    words.push_back("");
    FrameSlicedBoardCreation creation(Config(5, 5, words, 1), 3);
    creation.SetStopwatch([] {
        auto reads = std::make_shared<int>(0);
        return [reads]() -> std::int64_t { return (*reads)++ == 0 ? 0 : 100; };
    });
    engine::LogCapture log;
    EXPECT_FALSE(creation.Frame());
    EXPECT_TRUE(creation.AttemptUnderWay());
    EXPECT_FALSE(creation.Frame()); // the budget is spent, but the attempt goes on to its end
    EXPECT_FALSE(creation.AttemptUnderWay());
    EXPECT_TRUE(creation.Frame());
    ASSERT_TRUE(creation.Result().has_value());
    EXPECT_EQ(creation.Result()->usedWords.size(), 199u);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[WordSearch] One of the words what an empty string."});
}

TEST(FrameSlicedBoardCreation, CellWithoutAFittingFillerStaysBlank) {
    BoardConfig config = Config(2, 2, {});
    config.randomCharacters = "ab";
    config.filterWords = {"aa", "bb"}; // the third of three touching cells takes neither letter
    engine::LogCapture log;
    FrameSlicedBoardCreation creation(config, 9);
    RunToEnd(creation);
    ASSERT_TRUE(creation.Result().has_value());
    const Board& board = *creation.Result();
    EXPECT_EQ(board.boardCharacters[1][0], Board::BlankChar);
    EXPECT_EQ(log.lines().front(),
              "[WordSearch] A random character could not be placed because all letters in the randomCharacters list "
              "create a word in filterWords.");
    ExpectSoundBoard(board, config, /*blanksAllowed=*/true);
}

TEST(FrameSlicedBoardCreation, BudgetOfZeroDeliversNoBoardAtOnce) {
    FrameSlicedBoardCreation creation(Config(5, 5, {"cat"}, 0));
    EXPECT_TRUE(creation.Frame());
    EXPECT_FALSE(creation.Result().has_value());
}

} // namespace
} // namespace zintaro
