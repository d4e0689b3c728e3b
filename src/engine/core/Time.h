#pragma once
// Frame time of the running program. Game time is scaled by the app-wide time scale; the
// unscaled figures follow the real frame durations. The wall clock can be replaced in tests.
#include <functional>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();               // game seconds since start
    static double realtimeSinceStartup(); // unscaled seconds since start
    static long long frameCount();
};

// Milliseconds since 1970 as a double.
class WallClock {
public:
    static double nowMs();
    // Replaces the clock (an empty function restores the system clock).
    static void setSource(std::function<double()> source);
};

} // namespace engine
