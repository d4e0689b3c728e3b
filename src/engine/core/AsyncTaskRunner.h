#pragma once
// Runs one task on a worker thread and hands its result back to the main thread.
//
// The main thread calls poll() once per frame; in the first frame after the
// worker finished, poll() calls the finishing callback with the task's output,
// exactly once. The worker and the runner share the task's state through a
// shared pointer, so destroying the runner first never frees what the worker
// still writes; a destroyed runner asks its worker to stop and delivers nothing.
// Workers run on the engine's worker threads, which are asked to stop and
// joined when the program shuts down, so quitting while one runs neither
// crashes nor hangs.
#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class AsyncTaskRunner {
public:
    // True once the result is no longer wanted (the runner went, or the
    // program is shutting down); a long task should look at it now and then.
    using StopRequested = std::function<bool()>;
    // Runs on the worker thread: input to output.
    using Task = std::function<std::any(std::any input, const StopRequested& stopRequested)>;
    // Runs on the main thread with the task's output.
    using Callback = std::function<void(std::any output)>;

    class TaskInfo {
    public:
        // Read and written under the lock. The worker writes outData before it
        // sets isDone, and the main thread reads outData only after it has seen
        // isDone, so the lock orders the two.
        bool isDone() const {
            std::lock_guard lock(isDoneLock_);
            return isDone_;
        }
        void setDone(bool done) {
            std::lock_guard lock(isDoneLock_);
            isDone_ = done;
        }

        std::any outData;

    private:
        mutable std::mutex isDoneLock_;
        bool isDone_ = false;
    };

    AsyncTaskRunner() = default;
    ~AsyncTaskRunner();
    AsyncTaskRunner(const AsyncTaskRunner&) = delete;
    AsyncTaskRunner& operator=(const AsyncTaskRunner&) = delete;

    // Stores the callback, makes a new TaskInfo and starts a worker thread that
    // computes task(data), stores it in outData and sets isDone. Returns at once.
    // A task that throws yields an empty output. A previous run that has not
    // been delivered is abandoned (its worker is asked to stop).
    void run(std::any data, Task task, Callback onFinishedCallback);

    // Main thread, once per frame. Delivers the result when the worker is done:
    // calls the callback once and returns true; false in every other frame.
    bool poll();

    // Gives up the run under way: its worker is asked to stop and nothing is delivered.
    void cancel() { abandon(); }

    // True from run() until the result has been delivered.
    bool pending() const { return taskInfo_ != nullptr; }
    const std::shared_ptr<TaskInfo>& info() const { return taskInfo_; }

private:
    void abandon();

    std::shared_ptr<TaskInfo> taskInfo_;
    std::shared_ptr<std::atomic<bool>> abandoned_;
    Callback onFinishedCallback_;
};

} // namespace engine
