/*
 * Runs tasks on worker threads through a runner and checks how their results come back. A task
 * gets its input and a stop query, and its result waits until the test polls, which runs the
 * callback on the polling thread. Tests that depend on timing hold the worker on a promise, so the
 * order of events is fixed rather than left to luck.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "engine/core/AsyncTaskRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Worker.h"

namespace engine {
namespace {

// Polls like the main loop does, one call per "frame", until a delivery.
int pollUntilDelivered(AsyncTaskRunner& runner) {
    // There is no limit on the loop, so a held worker must be released before this is called or
    // the test hangs.
    int frames = 1;
    while (!runner.poll()) {
        std::this_thread::yield();
        ++frames;
    }
    return frames;
}

TEST(AsyncTaskRunner, DeliversTheResultOnceOnThePollingThread) {
    std::promise<void> release;
    // A shared future can be copied into the task's capture; a plain one can only be moved.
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
    // Further polls must find nothing, or the count below would pass 1.
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(runner.poll());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_FALSE(runner.pending());
}

TEST(AsyncTaskRunner, DestroyedRunnerDeliversNothingAndItsWorkerStillFinishesSafely) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto stopSeen = std::make_shared<std::atomic<bool>>(false);
    bool called = false;
    std::shared_ptr<AsyncTaskRunner::TaskInfo> info;
    {
        // The promise is still unset when this scope closes, so a destructor that waited for the
        // worker would hang here.
        AsyncTaskRunner runner;
        runner.run(
            {},
            [released, stopSeen](std::any, const AsyncTaskRunner::StopRequested& stop) -> std::any {
                released.wait();
                stopSeen->store(stop());
                return std::vector<int>(1000, 7); // written after the runner is gone
            },
            [&](std::any) { called = true; });
        // Keeps the task's state reachable once the runner is gone, for the isDone check.
        info = runner.info();
    }
    release.set_value();
    // Joining first makes the checks below final: the task has asked stop() and returned by then.
    Workers::joinAll();
    EXPECT_FALSE(called);
    EXPECT_TRUE(stopSeen->load());
    EXPECT_TRUE(info->isDone());
    EXPECT_EQ(Workers::running(), 0);
}

TEST(AsyncTaskRunner, TaskThatThrowsDeliversAnEmptyResult) {
    LogCapture log;
    AsyncTaskRunner runner;
    // Starts false, so the test passes only if the callback really ran with an empty value.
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
    runner.run(1, task, [&](std::any out) {
        got.push_back(std::any_cast<int>(out));
        runner.run(5, task, [&](std::any again) { got.push_back(std::any_cast<int>(again)); });
    });
    // Two deliveries need two loops: the first turns 1 into 2 and starts the second run from
    // inside its callback, the second turns 5 into 10.
    pollUntilDelivered(runner);
    pollUntilDelivered(runner);
    EXPECT_EQ(got, (std::vector<int>{2, 10}));
}

} // namespace
} // namespace engine
