#pragma once
// The root of a UI tree: its rectangle is the whole canvas (720 units high, as wide as the
// window's aspect makes it), origin at the bottom-left. Canvases draw over the world, in sortOrder.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/Drawable.h"

namespace engine {

class Canvas : public Behaviour<Canvas>, public Drawable {
public:
    int sortOrder = 0;
    // World-space canvases are placed by their transform and drawn with the world sprites.
    bool worldSpace = false;

    // The canvas space (CanvasSpace), as UI code names it.
    static constexpr float kHeight = CanvasSpace::kHeight;
    static Vec2 size() { return CanvasSpace::size(); }
    static void setWindowSize(Vec2 pixels) { CanvasSpace::setWindowSize(pixels); }
    static Vec2 windowSize() { return CanvasSpace::windowSize(); }
    static float pixelScale() { return CanvasSpace::pixelScale(); }

    // A canvas object with its rectangle, at the root of the scene.
    static GameObject* create(const std::string& name, int sortOrder = 0);

    // The outermost canvas above an object (itself included), or null when it is not UI.
    static Canvas* rootCanvasOf(const GameObject& o);
    // No canvas above this one: it starts a drawing layer of its own.
    bool isRoot() const;

    // A screen canvas is a layer drawn after the world, by sortOrder; a world-space one is
    // drawn with the world. Either draws its own tree: UI objects in tree order, later on top.
    DrawPass scenePass() const override { return worldSpace ? DrawPass::WorldLayer : DrawPass::ScreenLayer; }
    int drawOrder() const override { return worldSpace ? 0 : sortOrder; }
    void draw(DrawContext& context) const override;
};

} // namespace engine
