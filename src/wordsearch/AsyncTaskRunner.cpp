#include "wordsearch/AsyncTaskRunner.h"

#include <atomic>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace zintaro {
namespace {

// Owns every worker thread. Finished workers are joined when the next one is
// added; the rest are asked to stop and joined by StopAndJoinAll, which also
// runs when the process exits. The registry is made on first use, after the
// log it may still write through, so it goes before the log does at exit.
class WorkerRegistry {
public:
    static WorkerRegistry& Instance() {
        static WorkerRegistry registry;
        return registry;
    }

    void Add(std::jthread thread, std::shared_ptr<std::atomic<bool>> finished) {
        std::vector<Entry> done;
        {
            std::lock_guard lock(mutex_);
            for (auto it = entries_.begin(); it != entries_.end();) {
                if (it->finished->load()) {
                    done.push_back(std::move(*it));
                    it = entries_.erase(it);
                } else {
                    ++it;
                }
            }
            entries_.push_back(Entry{std::move(thread), std::move(finished)});
        }
        // `done` joins its threads here, outside the lock; they have already returned.
    }

    void StopAndJoinAll() {
        std::vector<Entry> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(entries_);
        }
        for (auto& e : all) e.thread.request_stop();
        // Each jthread joins when `all` goes.
    }

    int Live() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& e : entries_) n += e.finished->load() ? 0 : 1;
        return n;
    }

    ~WorkerRegistry() { StopAndJoinAll(); }

private:
    struct Entry {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

} // namespace

AsyncTaskRunner::~AsyncTaskRunner() { Abandon(); }

void AsyncTaskRunner::Abandon() {
    if (stop_.stop_possible()) stop_.request_stop();
    stop_ = std::stop_source(std::nostopstate);
    taskInfo_.reset();
    onFinishedCallback_ = nullptr;
}

void AsyncTaskRunner::Run(std::any data, Task task, Callback onFinishedCallback) {
    Abandon();
    onFinishedCallback_ = std::move(onFinishedCallback);
    auto info = std::make_shared<TaskInfo>();
    taskInfo_ = info;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        std::jthread worker([info, finished, task = std::move(task), data = std::move(data)](
                                std::stop_token stop) mutable {
            std::any out;
            try {
                if (task) out = task(std::move(data), stop);
            } catch (const std::exception& e) {
                engine::Log::error(std::string("[AsyncTask] The task failed: ") + e.what());
                out.reset();
            } catch (...) {
                engine::Log::error("[AsyncTask] The task failed.");
                out.reset();
            }
            info->OutData = std::move(out);
            info->SetIsDone(true);
            finished->store(true);
        });
        stop_ = worker.get_stop_source();
        WorkerRegistry::Instance().Add(std::move(worker), std::move(finished));
    } catch (const std::system_error& e) {
        // No thread: the run still ends, with an empty result, in the next frame.
        engine::Log::error(std::string("[AsyncTask] Could not start a worker thread: ") + e.what());
        info->SetIsDone(true);
    }
}

bool AsyncTaskRunner::Poll() {
    if (!taskInfo_ || !taskInfo_->IsDone()) return false;
    // Take everything out first: the callback may start a new run or end this one.
    std::any out = std::move(taskInfo_->OutData);
    Callback callback = std::move(onFinishedCallback_);
    taskInfo_.reset();
    onFinishedCallback_ = nullptr;
    stop_ = std::stop_source(std::nostopstate);
    if (callback) callback(std::move(out));
    return true;
}

void AsyncTaskRunner::StopAndJoinAllWorkers() { WorkerRegistry::Instance().StopAndJoinAll(); }

int AsyncTaskRunner::LiveWorkers() { return WorkerRegistry::Instance().Live(); }

} // namespace zintaro
