#pragma once
// The root of a UI tree: its rectangle is the whole canvas (720 units high, as wide as the
// window's aspect makes it), origin at the bottom-left. Canvases draw over the world, in sortOrder.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Behaviour<Canvas> {
public:
    int sortOrder = 0;
    // World-space canvases are placed by their transform and drawn with the world sprites.
    bool worldSpace = false;

    static constexpr float kHeight = 720.0f;
    // The canvas size for the current window.
    static Vec2 size();
    static void setWindowSize(Vec2 pixels);
    static Vec2 windowSize();
    // Canvas units to window pixels.
    static float pixelScale();

    // A canvas object with its rectangle, at the root of the scene.
    static GameObject* create(const std::string& name, int sortOrder = 0);

    // The outermost canvas above an object (itself included), or null when it is not UI.
    static Canvas* rootCanvasOf(const GameObject& o);
    // No canvas above this one: it starts a drawing layer of its own.
    bool isRoot() const;
};

} // namespace engine
