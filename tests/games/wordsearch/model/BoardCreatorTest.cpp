/*
 * Runs board creation from the request to the callback, both on worker threads and sliced over
 * frames. A test asks for a board, then drives delivery by stepping the runtime or polling a
 * runner, and checks how often, when and on which thread the callback came. Other cases cut the
 * work short by changing scene, destroying the creator or quitting the process, and expect no late
 * callback and no hang. Callbacks write to locals by reference, so a test must see its delivery or
 * stop the work before it returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/AsyncTask.h"
#include "engine/core/AsyncTaskRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Worker.h"
#include "games/wordsearch/model/BoardCreator.h"
#include "games/wordsearch/model/BoardInvariants.h"
#include "games/wordsearch/model/FrameSlicedBoardCreator.h"

namespace zintaro::wordsearch {
namespace {

using engine::GameObject;

// Polls like the main loop does, one call per "frame", until a delivery.
int pollUntilDelivered(engine::AsyncTaskRunner& runner) {
    // The successful poll counts as well: two polls without a result and a third that delivers
    // return 3. There is no upper limit, so a runner with nothing to deliver would keep this loop
    // going.
    int frames = 1;
    while (!runner.poll()) {
        std::this_thread::yield();
        ++frames;
    }
    return frames;
}

// Gives each test its own runtime and a way to step it. GoogleTest calls TearDown before the
// fixture's members are destroyed, so the workers are joined while rt still exists.
class BoardCreatorScene : public ::testing::Test {
protected:
    void TearDown() override { engine::Workers::joinAll(); }

    // Steps frames until `done` holds; returns the number of frames.
    template <class Done>
    int stepUntil(Done done) {
        // The condition is tested before the first step, so 0 comes back if it already holds. A
        // condition that stays false loops without end.
        int frames = 0;
        while (!done()) {
            rt.step(1.0f / 60.0f);
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }

    engine::Runtime rt;
};

TEST_F(BoardCreatorScene, ThreadedBoardArrivesOnceOnTheMainThreadAndItsObjectGoes) {
    BoardConfig config;
    config.rowSize = config.columnSize = 9;
    config.words = {"pingüino", "coração", "熊猫", "tiger"};
    config.filterWords = {"bad"};
    const BoardConfig original = config;
    int calls = 0;
    std::optional<Board> got;
    std::thread::id thread;
    BoardCreator::createBoard(config, [&](std::optional<Board> board) {
        ++calls;
        // Records where the callback ran, to be compared with the test's own thread, which is the
        // one that steps the runtime.
        thread = std::this_thread::get_id();
        got = std::move(board);
    });
    // The task object must be there as soon as createBoard returns, before any frame has been
    // stepped.
    ASSERT_NE(GameObject::findGlobal("AsyncTask"), nullptr);
    ASSERT_NE(GameObject::findGlobal("AsyncTask")->getComponent<engine::AsyncTask>()->taskInfo(), nullptr);
    stepUntil([&] { return calls > 0; });
    EXPECT_EQ(GameObject::findGlobal("AsyncTask"), nullptr); // gone at the end of the delivering frame
    // One more frame after the delivery, so that a second callback would show up in calls.
    rt.step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->usedWords.size(), 4u);
    testing::expectSoundBoard(*got, original);
}

TEST_F(BoardCreatorScene, LeavingTheSceneStopsALongGeneration) {
    bool called = false;
    rt.registerScene("Game2_WordSearch", [&] {
        BoardConfig config;
        config.rowSize = config.columnSize = 6;
        config.words = {"cat", "abcdefghijklmnop"}; // never all placed: would use the whole minute
        config.algoTimeoutInMilliseconds = 60000;
        BoardCreator::createBoard(config, [&](std::optional<Board>) { called = true; });
    });
    rt.registerScene("MainMenu", [] {});
    rt.loadSceneNow("Game2_WordSearch");
    rt.step(1.0f / 60.0f);
    // Switching scenes is what has to stop the worker. If it did not, the join below would wait
    // for the rest of the 60-second budget, since the 16-letter word cannot fit on a 6 by 6 board.
    rt.loadSceneNow("MainMenu");
    engine::Workers::joinAll(); // returns once the worker saw the stop
    // A frame after the join gives a result that was already queued the chance to be delivered,
    // which must not happen.
    rt.step(1.0f / 60.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine::Workers::running(), 0);
}

TEST_F(BoardCreatorScene, FrameSlicedBoardArrivesInTheFrameAfterItsLastPlacement) {
    // An empty list and a list of three words must keep the same timing: nothing after the first
    // frame, the board after the second.
    for (const auto& words : {std::vector<std::string>{}, std::vector<std::string>{"niño", "coração", "owl"}}) {
        BoardConfig config;
        config.rowSize = config.columnSize = 8;
        config.words = words;
        int calls = 0;
        std::optional<Board> got;
        FrameSlicedBoardCreator::createBoard(config, [&](std::optional<Board> board) {
            ++calls;
            got = std::move(board);
        });
        rt.step(1.0f / 60.0f); // every word placed
        EXPECT_EQ(calls, 0);
        rt.step(1.0f / 60.0f); // filled and delivered
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(GameObject::findGlobal("FrameSlicedBoardCreator"), nullptr);
        rt.step(1.0f / 60.0f);
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->usedWords.size(), words.size());
        testing::expectSoundBoard(*got, config);
    }
}

TEST_F(BoardCreatorScene, FrameSlicedCreatorDestroyedFirstDeliversNothing) {
    BoardConfig config;
    config.rowSize = config.columnSize = 8;
    config.words = {"cat"};
    bool called = false;
    FrameSlicedBoardCreator::createBoard(config, [&](std::optional<Board>) { called = true; });
    // Destroyed before any frame has run. Five steps are more than the two that a delivery takes
    // in the test above.
    GameObject::destroy(GameObject::findGlobal("FrameSlicedBoardCreator"));
    for (int i = 0; i < 5; ++i) rt.step(1.0f / 60.0f);
    EXPECT_FALSE(called);
}

// Starts workers that would run for a long time, then quits the process.
[[noreturn]] void QuitWhileWorkersRun() {
    // A generation that can never place all its words would run for its whole
    // budget of a minute; quitting asks it to stop.
    static engine::AsyncTaskRunner runner;
    BoardConfig config;
    config.rowSize = config.columnSize = 6;
    config.words = {"cat", "abcdefghijklmnop"};
    config.algoTimeoutInMilliseconds = 60000;
    // The runner is static because std::exit does not destroy locals but does destroy statics, so
    // the shutdown of a runner with a busy worker is part of what is tested.
    BoardCreator::createBoard(config, [](std::optional<Board>) {}, runner, 1);
    // A task that ends only when asked to; its runner outlives the exit's join.
    static engine::AsyncTaskRunner spinner;
    spinner.run({}, [](std::any, const engine::AsyncTaskRunner::StopRequested& stop) -> std::any {
        while (!stop()) std::this_thread::yield();
        return {};
    }, nullptr);
    // Leaves both workers time to start, so that the exit meets running work and not tasks still
    // waiting to begin.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::exit(0);
}

TEST(BoardCreatorDeathTest, QuittingWhileAWorkerRunsNeitherCrashesNorHangs) {
    // In this style the child process runs the test program afresh up to the death test instead of
    // continuing from a bare fork, which suits code that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only a normal exit with code 0 passes; a crash ends the child by a signal and fails the
    // check.
    EXPECT_EXIT(QuitWhileWorkersRun(), ::testing::ExitedWithCode(0), "");
}

TEST(BoardCreator, DeliversAFinishedBoardThroughTheRunner) {
    BoardConfig config;
    config.rowSize = config.columnSize = 10;
    config.words = {"coração", "niño", "熊猫", "giraffe", "owl"};
    config.filterWords = {"bad"};
    const BoardConfig original = config;
    engine::AsyncTaskRunner runner;
    int calls = 0;
    std::optional<Board> result;
    BoardCreator::createBoard(config, [&](std::optional<Board> board) {
        ++calls;
        result = std::move(board);
    }, runner, 11);
    pollUntilDelivered(runner);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->usedWords.size(), 5u);
    testing::expectSoundBoard(*result, original);
    EXPECT_EQ(config.words, original.words); // the caller's list is left as it was
}

TEST(BoardCreator, FailureAndForeignOutputDeliverNoBoard) {
    engine::AsyncTaskRunner runner;
    BoardConfig config;
    config.rowSize = config.columnSize = 4;
    config.algoTimeoutInMilliseconds = 0;
    // The outer optional tells whether the callback ran, the inner one whether it brought a board.
    // A plain optional could not tell a delivered failure from no delivery.
    std::optional<std::optional<Board>> got;
    BoardCreator::createBoard(config, [&](std::optional<Board> board) { got = std::move(board); }, runner, 1);
    pollUntilDelivered(runner);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());

    // Cleared so that the check below cannot be met by the first delivery.
    got.reset();
    // Calls the delivery function directly with an int in the std::any. Output that is not a board
    // must reach the callback as an empty optional, not as an exception.
    BoardCreator::delivery([&](std::optional<Board> board) { got = std::move(board); })(std::any(42));
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
}

TEST(BoardCreator, IndependentGenerationsEachDeliverTheirOwnBoard) {
    engine::AsyncTaskRunner first, second;
    std::optional<Board> a, b;
    BoardConfig small;
    small.rowSize = small.columnSize = 5;
    small.words = {"cat"};
    BoardConfig large = small;
    large.rowSize = large.columnSize = 9;
    large.words = {"horse"};
    BoardCreator::createBoard(small, [&](std::optional<Board> board) { a = std::move(board); }, first, 1);
    BoardCreator::createBoard(large, [&](std::optional<Board> board) { b = std::move(board); }, second, 2);
    // Polled in the opposite order to the starts: each runner delivers its own result without
    // waiting for the other.
    pollUntilDelivered(second);
    pollUntilDelivered(first);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->usedWords, std::vector<std::string>{"cat"});
    EXPECT_EQ(b->usedWords, std::vector<std::string>{"horse"});
    EXPECT_EQ(b->rowSize, 9);
}

} // namespace
} // namespace zintaro::wordsearch
