#pragma once
// The space everything is drawn in: the canvas is 720 units high and as wide as the window's
// aspect makes it, origin at the bottom-left, y up. The window's size in pixels is set by the
// backend each frame; the UI's canvases and the world camera read the size from here.
#include "engine/core/Math.h"

namespace engine {

class CanvasSpace {
public:
    static constexpr float kHeight = 720.0f;
    // The canvas size for the current window.
    static Vec2 size();
    static void setWindowSize(Vec2 pixels);
    static Vec2 windowSize();
    // Canvas units to window pixels.
    static float pixelScale();
};

} // namespace engine
