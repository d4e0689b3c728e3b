#pragma once
// The engine's worker threads: every piece of background work runs on one of these (see
// AsyncTaskRunner, which hands a task's result back to the main thread), so all of them are
// asked to stop and joined when the program shuts down.
#include <atomic>
#include <functional>

namespace engine {

class Workers {
public:
    // Runs job on a new thread; cancelled turns true when the program is shutting down.
    static void run(std::function<void(const std::atomic<bool>& cancelled)> job);
    // Asks running workers to stop and waits for them (called at shutdown).
    static void joinAll();
    static int running();
    // False where the program has one thread only (the browser build): jobs then run between
    // frames, so a long job should be cut into frame-sized steps by its caller.
    static bool threaded();
};

} // namespace engine
