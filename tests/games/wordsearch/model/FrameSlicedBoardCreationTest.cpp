#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "games/wordsearch/model/BoardGenerator.h"
#include "games/wordsearch/model/BoardInvariants.h"
#include "games/wordsearch/model/FrameSlicedBoardCreation.h"

namespace zintaro::wordsearch {
namespace {

using testing::countingStopwatch;
using testing::expectSoundBoard;

// Frames until the result is ready; ASSERTs a sane upper bound.
int runToEnd(FrameSlicedBoardCreation& creation, int maxFrames = 100000) {
    int frames = 0;
    while (!creation.frame()) {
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

// A clock that moves only between frames, at 60 frames per second.
struct FrameClock {
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(0);
    static constexpr std::int64_t kFrameMs = 1000 / 60;
    void tick() const { *now += kFrameMs; }
    std::function<BoardGenerator::Stopwatch()> Stopwatch() const {
        return [now = now] {
            const std::int64_t start = *now;
            return [now, start] { return *now - start; };
        };
    }
};

TEST(FrameSlicedBoardCreation, RandomBoardsKeepEveryInvariant) {
    const std::vector<std::string> pool = {"cat", "dog", "horse", "zebra", "monkey", "niño", "coração", "熊猫",
                                           "长颈鹿", "giraffe", "elephant", "owl", "ñandú", "pão", "lion"};
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        std::vector<std::string> words;
        for (std::uint64_t i = 0; i < seed % 12; ++i) words.push_back(pool[(seed * 7 + i * 5) % pool.size()]);
        BoardConfig config = Config(6 + seed % 8, 6 + (seed / 8) % 8, words, 40);
        config.filterWords = {"bad", "ugly", "x"};
        FrameSlicedBoardCreation creation(config, seed);
        creation.setStopwatch(countingStopwatch());
        runToEnd(creation);
        ASSERT_TRUE(creation.result().has_value());
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectSoundBoard(*creation.result(), config);
    }
}

TEST(FrameSlicedBoardCreation, DeliversInTheFrameAfterTheLastPlacement) {
    for (const auto& words : {std::vector<std::string>{}, std::vector<std::string>{"cat", "horse", "dog"}}) {
        FrameSlicedBoardCreation creation(Config(8, 8, words));
        EXPECT_FALSE(creation.frame()); // every word placed, but nothing delivered yet
        EXPECT_TRUE(creation.forceStop());
        EXPECT_FALSE(creation.attemptUnderWay());
        EXPECT_TRUE(creation.frame());
        ASSERT_TRUE(creation.result().has_value());
        EXPECT_EQ(creation.result()->usedWords.size(), words.size());
        expectSoundBoard(*creation.result(), Config(8, 8, words));
    }
}

TEST(FrameSlicedBoardCreation, WordThatFitsNowhereEndsTheAttempt) {
    // Sorted longest first, the word that never fits comes first and ends every
    // attempt, so "cat" is never tried; the threaded generator skips it instead.
    const BoardConfig config = Config(5, 5, {"cat", "abcdefgh"}, 6);
    FrameSlicedBoardCreation creation(config, 1);
    creation.setStopwatch(countingStopwatch());
    runToEnd(creation);
    ASSERT_TRUE(creation.result().has_value());
    EXPECT_TRUE(creation.result()->usedWords.empty());

    BoardConfig threaded = config;
    BoardGenerator generator(1);
    generator.setStopwatch(countingStopwatch());
    EXPECT_EQ(generator.generate(threaded)->usedWords, std::vector<std::string>{"cat"});
}

TEST(FrameSlicedBoardCreation, ASpentBudgetEndsTheAttemptUnderWay) {
    // 399 words and one empty entry make an attempt of four frames of steps that never
    // counts as complete. With a budget of 20 ms at 60 frames per second the third frame
    // finds it spent: the attempt counts with the 200 words of its first two frames.
    std::vector<std::string> words(399, "ab");
    words.push_back("");
    FrameSlicedBoardCreation creation(Config(5, 5, words, 20), 3);
    FrameClock clock;
    creation.setStopwatch(clock.Stopwatch());
    engine::LogCapture log;
    EXPECT_FALSE(creation.frame());
    EXPECT_TRUE(creation.attemptUnderWay());
    clock.tick();
    EXPECT_FALSE(creation.frame());
    EXPECT_TRUE(creation.attemptUnderWay());
    clock.tick();
    EXPECT_TRUE(creation.frame());
    ASSERT_TRUE(creation.result().has_value());
    EXPECT_EQ(creation.result()->usedWords.size(), 200u);
    EXPECT_TRUE(log.lines().empty()); // the empty entry was never reached
}

TEST(FrameSlicedBoardCreation, NoGenerationRunsPastItsBudgetByMoreThanAFrame) {
    // Crowded boards: attempts end at a word that no longer fits, at any step of a frame.
    const std::vector<std::string> pool = {"cat", "dog", "horse", "zebra", "monkey", "owl", "lion", "tiger",
                                           "panda", "koala", "eagle", "shark", "whale", "snake", "camel"};
    constexpr std::int64_t kBudget = 500;
    for (std::uint64_t seed = 0; seed < 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> words;
        for (std::uint64_t i = 0; i < 10 + seed % 20; ++i) words.push_back(pool[(seed * 11 + i * 7) % pool.size()]);
        const BoardConfig config = Config(5 + seed % 3, 5 + seed % 4, words, kBudget);
        FrameSlicedBoardCreation creation(config, seed);
        FrameClock clock;
        creation.setStopwatch(clock.Stopwatch());
        int frames = 0;
        for (; !creation.frame() && frames < 100000; ++frames) clock.tick();
        // The frame that finds the budget spent ends the attempt; the next one fills and delivers.
        EXPECT_LE(*clock.now, kBudget + 2 * FrameClock::kFrameMs);
        ASSERT_TRUE(creation.result().has_value());
        expectSoundBoard(*creation.result(), config);
    }
}

TEST(FrameSlicedBoardCreation, CellWithoutAFittingFillerStaysBlank) {
    BoardConfig config = Config(2, 2, {});
    config.randomCharacters = "ab";
    config.filterWords = {"aa", "bb"}; // the third of three touching cells takes neither letter
    engine::LogCapture log;
    FrameSlicedBoardCreation creation(config, 9);
    runToEnd(creation);
    ASSERT_TRUE(creation.result().has_value());
    const Board& board = *creation.result();
    EXPECT_EQ(board.boardCharacters[1][0], Board::BlankChar);
    EXPECT_EQ(log.lines().front(),
              "[WordSearch] A random character could not be placed because all letters in the randomCharacters list "
              "create a word in filterWords.");
    expectSoundBoard(board, config, /*blanksAllowed=*/true);
}

TEST(FrameSlicedBoardCreation, BudgetOfZeroDeliversNoBoardAtOnce) {
    FrameSlicedBoardCreation creation(Config(5, 5, {"cat"}, 0));
    EXPECT_TRUE(creation.frame());
    EXPECT_FALSE(creation.result().has_value());
}

} // namespace
} // namespace zintaro::wordsearch
