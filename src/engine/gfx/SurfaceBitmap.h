#pragma once
// Copies an SDL surface into a Bitmap (for the engine's .cpp files that hold SDL surfaces).
#include "engine/gfx/Bitmap.h"

struct SDL_Surface;

namespace engine {

// Any pixel format in, straight RGBA bytes out; an empty bitmap when the surface cannot be
// converted. The surface stays the caller's.
Bitmap bitmapFromSurface(SDL_Surface* surface);

} // namespace engine
