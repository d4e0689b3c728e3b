#pragma once
// What the frame loop does, printed once a second (the program's --loop-stats): frames stepped
// and presented, the process's CPU time as a share of one core, the time spent waiting for
// input or a timed change; and for every scene change, how long after the start of the frame
// that asked for it (the tap) the new scene's first frame was on screen.
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/MainLoop.h"

namespace engine {

class Runtime;

class LoopStats {
public:
    explicit LoopStats(const Runtime& runtime, std::FILE* out = stdout);
    void frame(const LoopFrame& f);

private:
    void report(double now);
    const Runtime& runtime_;
    std::FILE* out_;
    std::string scene_;
    double periodStart_ = 0, waited_ = 0;
    std::clock_t cpuStart_;
    long long steps_ = 0, presents_ = 0;
    double sceneAskedAt_ = -1; // start of the frame that loaded the scene not yet on screen
    bool firstShown_ = false;
};

} // namespace engine
