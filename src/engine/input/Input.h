#pragma once
// Input of the current frame: touches by finger with their phases, and the raw pointer events
// that the event system turns into UI events. Backends (and tests, and the script player) feed
// it through the pointer and key calls; the mouse acts as one finger (id 0).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // canvas units
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, F11, Back, Other };

class Input {
public:
    // Feeding (positions in canvas units). Calls between two frames are gathered and take
    // effect in the next frame.
    static void pointerDown(Vec2 position, int fingerId = 0);
    static void pointerMove(Vec2 position, int fingerId = 0);
    static void pointerUp(Vec2 position, int fingerId = 0);
    static void pointerCancel(int fingerId = 0);
    static void keyDown(Key key);

    // Reading, during a frame.
    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();
    static bool keyPressedThisFrame(Key key);
    static bool anyPointerDown();

    struct PointerAction {
        enum Kind { Down, Move, Up, Cancel } kind;
        int fingerId;
        Vec2 position;
    };
    // The pointer actions of this frame, in order (for the event system).
    static const std::vector<PointerAction>& pointerActions();

    // Moves the gathered input into the frame that starts now (called by the input system).
    static void beginFrame();
    static void reset();
};

} // namespace engine
