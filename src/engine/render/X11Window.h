#pragma once
// What SDL does not tell about a window on an X11 desktop: whether a window manager runs (one
// that would carry out a fullscreen request), the window's real size on the X server, and
// whether its X server lets GL reach a graphics card. On other video drivers, and in builds
// without X11, all answer "unknown".
#include <optional>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine::x11 {

// True or false on X11; nothing elsewhere.
std::optional<bool> windowManagerRunning(SDL_Window* window);
// The window's size in pixels as the X server has it; nothing when it cannot be asked.
std::optional<Vec2> realSize(SDL_Window* window);
// Whether the window's X server offers direct rendering to a graphics card (DRI3, DRI2 or the
// vendor's own GL extension): without it every GL there draws on the processor.
std::optional<bool> directRendering(SDL_Window* window);

} // namespace engine::x11
