#pragma once
// The UI's part of every frame. Before the components' update: the frame's input, the layout,
// and the pointer events (down, up, click, enter, exit, drag) for the UI objects under the
// pointers. After the update: the layout again, so that what is drawn is up to date.
//
// Drawing order, which is also hit order: canvases that start a layer of their own (no canvas
// above them) go by sortOrder, world-space ones first, ties in tree order; inside a canvas,
// tree order, a later object on top of an earlier one.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Input.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class UiSystem : public FrameSystem {
public:
    // Movement from the press, in canvas units, before a press becomes a drag.
    float dragThreshold = 5.0f;

    void beforeUpdate(float dt) override;
    void afterUpdate(float dt) override;
    void sceneUnloaded() override;

    // Where the canvas size comes from each frame (the backend's window); none keeps it.
    void setWindowSizeSource(std::function<Vec2()> source) { windowSize_ = std::move(source); }

    // Places every shown UI rectangle, parents before children, running layout groups.
    void layout();

    struct Hit {
        Graphic* graphic = nullptr;
        bool interactable = false; // false: it blocks what lies under it but takes no events
        explicit operator bool() const { return graphic != nullptr; }
    };
    // The topmost graphic that takes pointer hits at a canvas point.
    Hit raycast(Vec2 canvasPoint) const;

    // Canvases that start a layer of their own, in drawing order (shown ones only).
    static std::vector<Canvas*> canvasesInDrawOrder();

    // The object that took the press of a pointer that is down, or null.
    GameObject* pressedObject(int pointerId) const;
    // Delivers one pointer action at once; beforeUpdate does this for the frame's actions.
    void deliver(const Input::PointerAction& action);

private:
    struct Pointer {
        bool down = false;
        bool hovers = false; // moved while up: a mouse, which keeps hovering after a release
        bool dragging = false;
        Vec2 pressPosition, lastPosition;
        WeakRef<GameObject> press, click, drag;
        std::vector<WeakRef<GameObject>> hovered; // from the hit object up to the root
    };
    void pointerDown(Pointer& p, int id, Vec2 at);
    void pointerMove(Pointer& p, int id, Vec2 at);
    void pointerUp(Pointer& p, int id, Vec2 at, bool cancelled);
    void updateHover(Pointer& p, int id, Vec2 at, GameObject* over);

    std::map<int, Pointer> pointers_;
    std::function<Vec2()> windowSize_;
};

} // namespace engine
