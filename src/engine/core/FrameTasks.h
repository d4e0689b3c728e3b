#pragma once
// Work that runs on a thread of its own where there are threads, cut into steps and run
// between frames on the loop's thread where there are none (the browser build). A task is a
// step that returns true while it has more to do; the loop gives the tasks a few
// milliseconds after each frame, one step at a time in turn, so no frame waits for long.
//
// Loop thread only.
#include <functional>

namespace engine {

class FrameTasks {
public:
    using Step = std::function<bool()>;

    static void post(Step step);
    // Runs steps, taking the tasks in turn, until none is left or `seconds` have passed; at
    // least one step when there is a task, so work always moves on.
    static void run(double seconds);
    // Runs every task to its end (a wait for work, shutting down).
    static void runAll();
    static bool pending();
    static int count();
};

} // namespace engine
