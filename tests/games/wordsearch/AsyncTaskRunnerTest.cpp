/*
 * Exercises running a task on a worker thread and handing its result back through poll(), first
 * with the runner alone and then with board generation on top of it. A typical test starts a run
 * with an input, a task and a callback, then polls from its own thread, which is where the
 * callback has to fire. Promises hold a worker at a known point, so a run can be observed, or lose
 * its runner, while it is certain to be unfinished. Callbacks write into the test's locals by
 * reference, so those are read only after polling has delivered or the workers are joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Worker.h"
#include "games/wordsearch/AsyncTaskRunner.h"
#include "games/wordsearch/BoardCreator.h"
#include "games/wordsearch/BoardInvariants.h"

namespace zintaro {
namespace {

// Polls like the main loop does, one call per "frame", until a delivery.
int pollUntilDelivered(AsyncTaskRunner& runner) {
    // The count includes the poll that delivers, so a result that is ready at once gives 1. The
    // loop has no frame limit and ends only on a delivery, so call it only with a run pending.
    int frames = 1;
    while (!runner.poll()) {
        std::this_thread::yield();
        ++frames;
    }
    return frames;
}

TEST(AsyncTaskRunner, DeliversTheResultOnceOnThePollingThread) {
    // The task blocks on this gate, so the fifty polls below are certain to find the run
    // unfinished. The future is shared so that the task can hold its own copy.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    AsyncTaskRunner runner;
    int calls = 0;
    std::thread::id callbackThread;
    std::thread::id workerThread;
    runner.run(
        std::any(20),
        [released, &workerThread](std::any in, const AsyncTaskRunner::StopRequested&) -> std::any {
            workerThread = std::this_thread::get_id();
            released.wait();
            return std::any_cast<int>(in) + 1;
        },
        [&](std::any out) {
            ++calls;
            callbackThread = std::this_thread::get_id();
            EXPECT_EQ(std::any_cast<int>(out), 21);
        });
    EXPECT_TRUE(runner.pending());
    for (int frame = 0; frame < 50; ++frame) EXPECT_FALSE(runner.poll()); // the worker is held back
    release.set_value();
    pollUntilDelivered(runner);
    // More polls after the delivery must find nothing; together with the count of 1 this shows
    // that a result is not handed out twice.
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(runner.poll());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_FALSE(runner.pending());
}

TEST(AsyncTaskRunner, DestroyedRunnerDeliversNothingAndItsWorkerStillFinishesSafely) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The task holds its own reference, so the flag stays valid however long the worker runs.
    auto stopSeen = std::make_shared<std::atomic<bool>>(false);
    bool called = false;
    // Kept outside the scope so the state of the run can still be asked for once its runner is
    // destroyed.
    std::shared_ptr<AsyncTaskRunner::TaskInfo> info;
    {
        // The gate is still shut when this scope ends, so the runner is destroyed in mid-task. Its
        // destructor must not wait for the worker, or the test would hang, since the gate opens
        // only afterwards.
        AsyncTaskRunner runner;
        runner.run(
            {},
            [released, stopSeen](std::any, const AsyncTaskRunner::StopRequested& stop) -> std::any {
                released.wait();
                stopSeen->store(stop());
                return std::vector<int>(1000, 7); // written after the runner is gone
            },
            [&](std::any) { called = true; });
        info = runner.info();
    }
    release.set_value();
    // The join has to come before the checks: only then has the task stored what stop() told it
    // and returned its vector.
    engine::Workers::joinAll();
    EXPECT_FALSE(called);
    EXPECT_TRUE(stopSeen->load());
    EXPECT_TRUE(info->isDone());
    EXPECT_EQ(engine::Workers::running(), 0);
}

TEST(AsyncTaskRunner, TaskThatThrowsDeliversAnEmptyResult) {
    // Created before the run so that it is in place when the worker logs the failure.
    engine::LogCapture log;
    AsyncTaskRunner runner;
    bool empty = false;
    runner.run(
        {}, [](std::any, const AsyncTaskRunner::StopRequested&) -> std::any { throw std::runtime_error("boom"); },
        [&](std::any out) { empty = !out.has_value(); });
    pollUntilDelivered(runner);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(log.contains("[AsyncTask] The task failed: boom"));
}

TEST(AsyncTaskRunner, CallbackMayStartTheNextRun) {
    AsyncTaskRunner runner;
    std::vector<int> got;
    const auto task = [](std::any in, const AsyncTaskRunner::StopRequested&) -> std::any { return std::any_cast<int>(in) * 2; };
    // The first run gives 1 * 2 = 2 and its callback starts the second, which gives 5 * 2 = 10.
    // The callback runs inside poll(), so the runner must accept a new run while that call is
    // still active. Each pollUntilDelivered below accounts for one of the two deliveries.
    runner.run(1, task, [&](std::any out) {
        got.push_back(std::any_cast<int>(out));
        runner.run(5, task, [&](std::any again) { got.push_back(std::any_cast<int>(again)); });
    });
    pollUntilDelivered(runner);
    pollUntilDelivered(runner);
    EXPECT_EQ(got, (std::vector<int>{2, 10}));
}

// Starts workers that would run for a long time, then quits the process.
[[noreturn]] void QuitWhileWorkersRun() {
    // A generation that can never place all its words would run for its whole
    // budget of a minute; quitting asks it to stop.
    static AsyncTaskRunner runner;
    BoardConfig config;
    config.rowSize = config.columnSize = 6;
    // The second word has 16 letters, while no straight line on a 6 x 6 board is longer than 6
    // cells.
    config.words = {"cat", "abcdefghijklmnop"};
    config.algoTimeoutInMilliseconds = 60000;
    BoardCreator::createBoard(config, [](std::optional<Board>) {}, runner, 1);
    // A task that ends only when asked to; its runner outlives the exit's join.
    static AsyncTaskRunner spinner;
    spinner.run({}, [](std::any, const AsyncTaskRunner::StopRequested& stop) -> std::any {
        while (!stop()) std::this_thread::yield();
        return {};
    }, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // std::exit destroys static objects but not the locals of the functions still on the stack, so
    // the static runners are torn down as part of quitting.
    std::exit(0);
}

TEST(AsyncTaskRunnerDeathTest, QuittingWhileAWorkerRunsNeitherCrashesNorHangs) {
    // This style starts the test binary afresh for the child process instead of carrying on from a
    // bare fork, which matters when threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(QuitWhileWorkersRun(), ::testing::ExitedWithCode(0), "");
}

TEST(BoardCreator, DeliversAFinishedBoardThroughTheRunner) {
    BoardConfig config;
    config.rowSize = config.columnSize = 10;
    config.words = {"coração", "niño", "熊猫", "giraffe", "owl"};
    config.filterWords = {"bad"};
    // Serves twice: as the request the board is checked against, and to show that the caller's
    // word list is unchanged.
    const BoardConfig original = config;
    AsyncTaskRunner runner;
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
    AsyncTaskRunner runner;
    BoardConfig config;
    config.rowSize = config.columnSize = 4;
    config.algoTimeoutInMilliseconds = 0;
    // The outer optional tells whether the callback ran at all, the inner one whether it was given
    // a board.
    std::optional<std::optional<Board>> got;
    BoardCreator::createBoard(config, [&](std::optional<Board> board) { got = std::move(board); }, runner, 1);
    pollUntilDelivered(runner);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());

    // Cleared so that the second half can't pass on the value left by the first. An int is no
    // board, so the wrapped callback must still be called, with an empty optional.
    got.reset();
    BoardCreator::delivery([&](std::optional<Board> board) { got = std::move(board); })(std::any(42));
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
}

TEST(BoardCreator, IndependentGenerationsEachDeliverTheirOwnBoard) {
    AsyncTaskRunner first, second;
    std::optional<Board> a, b;
    BoardConfig small;
    small.rowSize = small.columnSize = 5;
    small.words = {"cat"};
    BoardConfig large = small;
    large.rowSize = large.columnSize = 9;
    large.words = {"horse"};
    BoardCreator::createBoard(small, [&](std::optional<Board> board) { a = std::move(board); }, first, 1);
    BoardCreator::createBoard(large, [&](std::optional<Board> board) { b = std::move(board); }, second, 2);
    // Polled in the opposite order to the starts, so neither delivery may depend on the other. The
    // different sizes and words would show a board that reached the wrong callback.
    pollUntilDelivered(second);
    pollUntilDelivered(first);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->usedWords, std::vector<std::string>{"cat"});
    EXPECT_EQ(b->usedWords, std::vector<std::string>{"horse"});
    EXPECT_EQ(b->rowSize, 9);
}

} // namespace
} // namespace zintaro
