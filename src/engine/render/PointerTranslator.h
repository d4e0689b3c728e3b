#pragma once
// Turns the platform's mouse and touch events into engine input, so that one tap is handled
// once: the mouse is finger 0 (left button only); fingers of a touch screen are numbered from
// 0 as they go down, reusing the numbers of lifted ones, 0 being the mouse's while its button
// is down; mouse events that the platform made up from touches are dropped, since the touches
// arrive themselves. Positions come as fractions of the window (origin top-left, y down) and
// go out in canvas units (origin bottom-left, y up).
#include <map>

#include "engine/core/Math.h"

namespace engine {

struct PlatformPointer {
    enum Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp } kind = MouseDown;
    Vec2 normal;              // 0..1 across and down the window
    int button = 1;           // mouse button: 1 left, 2 middle, 3 right
    bool fromTouch = false;   // a mouse event made up from a touch
    long long finger = 0;     // the platform's finger id
};

class PointerTranslator {
public:
    void setCanvasSize(Vec2 size) { canvas_ = size; }
    // Feeds engine::Input; false when the event was dropped.
    bool handle(const PlatformPointer& e);
    // Cancels every pointer that is down (the window lost its focus, say).
    void cancelAll();

    bool mouseDown() const { return mouseDown_; }
    int fingersDown() const { return static_cast<int>(fingers_.size()); }
    Vec2 toCanvas(Vec2 normal) const { return {normal.x * canvas_.x, (1.0f - normal.y) * canvas_.y}; }

private:
    bool inUse(int id) const;
    int lowestFree() const;

    Vec2 canvas_{1280, 720};
    bool mouseDown_ = false;
    std::map<long long, int> fingers_; // platform id to engine finger id
};

} // namespace engine
