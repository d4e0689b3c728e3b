#include "engine/core/Worker.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/FrameTasks.h"

namespace engine {
namespace {
struct Registry {
    std::mutex mutex;
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::vector<Entry> threads;
    std::atomic<bool> cancelled{false};
    std::atomic<int> running{0};
    ~Registry() { join(); }
    void join() {
        cancelled = true;
        // The list is swapped out so the joins happen without the mutex; a job that calls run
        // would otherwise wait for it forever.
        std::vector<Entry> all;
        {
            std::lock_guard lock(mutex);
            all.swap(threads);
        }
        for (auto& e : all)
            if (e.thread.joinable()) e.thread.join();
        // Lowered again so that jobs started later do not begin cancelled.
        cancelled = false;
    }
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

void Workers::run(std::function<void(const std::atomic<bool>&)> job) {
    Registry& r = registry();
#ifdef __EMSCRIPTEN__
    // No threads in the browser: the job runs between frames, on the loop's thread.
    ++r.running;
    FrameTasks::post([&r, job = std::move(job)] {
        job(r.cancelled);
        --r.running;
        return false;
    });
    return;
#endif
    std::lock_guard lock(r.mutex);
    // Reap finished threads so the list stays short.
    std::erase_if(r.threads, [](Registry::Entry& e) {
        if (!e.finished->load()) return false;
        e.thread.join();
        return true;
    });
    ++r.running;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread t([&r, finished, job = std::move(job)] {
            job(r.cancelled);
            --r.running;
            finished->store(true);
        });
        r.threads.push_back({std::move(t), std::move(finished)});
    } catch (...) {
        // The system would not start a thread: the caller hears of it, the count stays true.
        --r.running;
        throw;
    }
}

void Workers::joinAll() {
#ifdef __EMSCRIPTEN__
    // The jobs still queued run now and see that the program is shutting down.
    registry().cancelled = true;
    FrameTasks::runAll();
#endif
    registry().join();
}

int Workers::running() { return registry().running.load(); }

bool Workers::threaded() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

} // namespace engine
