#pragma once
// What SDL does not tell about a window on an X11 desktop: whether a window manager runs (one
// that would carry out a fullscreen request) and the window's real size on the X server. On
// other video drivers, and in builds without X11, both answer "unknown".
#include <optional>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine::x11 {

// True or false on X11; nothing elsewhere.
std::optional<bool> windowManagerRunning(SDL_Window* window);
// The window's size in pixels as the X server has it; nothing when it cannot be asked.
std::optional<Vec2> realSize(SDL_Window* window);

} // namespace engine::x11
