#pragma once
// The size a window opens at when the caller asked for none: the default size where the
// screen's usable area holds it, else shrunk (its shape kept) to that area less room for the
// window's frame; never below the smallest window. Plain arithmetic, no SDL.
#include "engine/core/Math.h"

namespace engine {

// Room left around a fitted window for its title bar and borders, in screen points.
inline constexpr Vec2 kWindowFrameRoom{16, 48};

Vec2 fitWindowToScreen(Vec2 wanted, Vec2 usable, Vec2 smallest);

} // namespace engine
