#include "engine/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 fitWindowToScreen(Vec2 wanted, Vec2 usable, Vec2 smallest) {
    if (wanted.x <= 0 || wanted.y <= 0) return smallest;
    // A window that fits the usable area opens as asked (a screen of just its size included).
    if (wanted.x <= usable.x && wanted.y <= usable.y) return {std::max(wanted.x, smallest.x), std::max(wanted.y, smallest.y)};
    const Vec2 room{usable.x - kWindowFrameRoom.x, usable.y - kWindowFrameRoom.y};
    // An unknown or tiny screen: the size asked for, as before.
    if (room.x <= 0 || room.y <= 0) return {std::max(wanted.x, smallest.x), std::max(wanted.y, smallest.y)};
    const float k = std::min({1.0f, room.x / wanted.x, room.y / wanted.y});
    return {std::max(std::floor(wanted.x * k), smallest.x), std::max(std::floor(wanted.y * k), smallest.y)};
}

} // namespace engine
