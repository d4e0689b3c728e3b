#pragma once
// The physics overlay (--physics-debug, F3 in the window): every shape's outline over the scene.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class PhysicsWorld;

// Whether the overlay is shown (the renderer's debug overlay).
bool physicsDebugEnabled();
void setPhysicsDebug(bool on);

// Hands every edge of every shape's outline, in canvas units, to the sink: solid shapes green,
// trigger areas yellow, shapes of a sleeping body grey.
using OutlineSink = std::function<void(Vec2 from, Vec2 to, Color color)>;
void drawPhysicsDebug(const PhysicsWorld& world, const OutlineSink& edge);

// The world's outlines as the frame's debug overlay, one pixel wide.
class PhysicsOverlay : public FrameOverlay {
public:
    explicit PhysicsOverlay(const PhysicsWorld& world) : world_(world) {}
    void drawOverlay(DrawContext& context) const override;

private:
    const PhysicsWorld& world_;
};

} // namespace engine
