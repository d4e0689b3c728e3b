/*
 * Passes a result from a worker to the polling thread through two shared objects, the TaskInfo and
 * a stop flag. run() drops any earlier run and gives the worker its own references to both; poll()
 * later empties the runner and calls the callback.
 */
#include "engine/core/AsyncTaskRunner.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Worker.h"

namespace engine {

AsyncTaskRunner::~AsyncTaskRunner() { abandon(); }

void AsyncTaskRunner::abandon() {
    // Each run has its own flag, so stopping an old worker leaves a newer run alone.
    if (abandoned_) abandoned_->store(true);
    abandoned_.reset();
    taskInfo_.reset();
    onFinishedCallback_ = nullptr;
}

void AsyncTaskRunner::run(std::any data, Task task, Callback onFinishedCallback) {
    abandon();
    onFinishedCallback_ = std::move(onFinishedCallback);
    auto info = std::make_shared<TaskInfo>();
    auto abandoned = std::make_shared<std::atomic<bool>>(false);
    taskInfo_ = info;
    abandoned_ = abandoned;
    try {
        // The closure is mutable so that data can be moved into the task; in a const closure it
        // would be copied.
        Workers::run([info, abandoned, task = std::move(task), data = std::move(data)](
                                 const std::atomic<bool>& shuttingDown) mutable {
            // Refers to the closure's own variables, so a task must not keep it after returning.
            const StopRequested stopRequested = [&] { return abandoned->load() || shuttingDown.load(); };
            std::any out;
            try {
                if (task) out = task(std::move(data), stopRequested);
            } catch (const std::exception& e) {
                Log::error(std::string("[AsyncTask] The task failed: ") + e.what());
                out.reset();
            } catch (...) {
                Log::error("[AsyncTask] The task failed.");
                out.reset();
            }
            info->outData = std::move(out);
            info->setDone(true);
        });
    } catch (const std::system_error& e) {
        // No thread: the run still ends, with an empty result, in the next frame.
        Log::error(std::string("[AsyncTask] Could not start a worker thread: ") + e.what());
        info->setDone(true);
    }
}

bool AsyncTaskRunner::poll() {
    if (!taskInfo_ || !taskInfo_->isDone()) return false;
    // Take everything out first: the callback may start a new run or end this one.
    std::any out = std::move(taskInfo_->outData);
    Callback callback = std::move(onFinishedCallback_);
    taskInfo_.reset();
    abandoned_.reset();
    // Clearing after the callback instead would wipe out a run it had just started.
    onFinishedCallback_ = nullptr;
    if (callback) callback(std::move(out));
    return true;
}

} // namespace engine
