/*
 * Keeps the window's pixel size in one process-wide variable and derives the canvas from it:
 * 1920x1080 pixels gives a canvas of 1280x720 units at 1.5 pixels per unit.
 */
#include "engine/render/CanvasSpace.h"

namespace engine {
namespace {
Vec2 g_windowPixels{1280, 720};
} // namespace

Vec2 CanvasSpace::size() {
    const float aspect = g_windowPixels.y > 0 ? g_windowPixels.x / g_windowPixels.y : 16.0f / 9.0f;
    return {kHeight * aspect, kHeight};
}

void CanvasSpace::setWindowSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) g_windowPixels = pixels;
}

Vec2 CanvasSpace::windowSize() { return g_windowPixels; }

float CanvasSpace::pixelScale() { return g_windowPixels.y / kHeight; }

} // namespace engine
