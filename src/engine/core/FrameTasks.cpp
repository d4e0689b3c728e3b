#include "engine/core/FrameTasks.h"

#include <chrono>
#include <deque>
#include <utility>

namespace engine {
namespace {
std::deque<FrameTasks::Step>& tasks() {
    static std::deque<FrameTasks::Step> queue;
    return queue;
}

// One step of the front task; a task with more to do goes to the back of the line.
void stepFront() {
    FrameTasks::Step step = std::move(tasks().front());
    tasks().pop_front();
    // A step may post further tasks; they queue behind this one.
    if (step && step()) tasks().push_back(std::move(step));
}
} // namespace

void FrameTasks::post(Step step) {
    if (step) tasks().push_back(std::move(step));
}

void FrameTasks::run(double seconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    do {
        if (tasks().empty()) return;
        stepFront();
    } while (std::chrono::duration<double>(clock::now() - start).count() < seconds);
}

void FrameTasks::runAll() {
    while (!tasks().empty()) stepFront();
}

bool FrameTasks::pending() { return !tasks().empty(); }

int FrameTasks::count() { return static_cast<int>(tasks().size()); }

} // namespace engine
