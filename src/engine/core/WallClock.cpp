/*
 * Gives the current time in milliseconds, from a replacement function when one is set and from the
 * system clock otherwise.
 */
#include <chrono>

#include "engine/core/Time.h"

namespace engine {
namespace {
std::function<double()>& source() {
    static std::function<double()> fn;
    return fn;
}
} // namespace

double WallClock::nowMs() {
    if (auto& fn = source()) return fn();
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

void WallClock::setSource(std::function<double()> fn) { source() = std::move(fn); }

} // namespace engine
