/*
 * Turns the physics shapes into coloured outline edges in canvas units and hands them to a sink.
 * The overlay's own sink draws each edge as a thin quad, while another caller can pass a sink that
 * just collects them.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace engine {
bool physicsDebugEnabled() { return FrameOverlay::shown(); }
void setPhysicsDebug(bool on) { FrameOverlay::setShown(on); }

void drawPhysicsDebug(const PhysicsWorld& world, const OutlineSink& edge) {
    const Camera* camera = Camera::main();
    for (const Shape* s : world.shapes()) {
        // Under a screen canvas world units are canvas units; elsewhere the camera maps them.
        const Canvas* canvas = Canvas::rootCanvasOf(s->gameObject());
        const bool onScreenCanvas = canvas && !canvas->worldSpace;
        // Shapes outside a screen canvas can't be placed without a camera, so they are left out.
        if (!onScreenCanvas && !camera) continue;
        const Body* body = s->attachedBody();
        // Sleep is tested first, so a trigger area on a sleeping body shows grey, not yellow.
        const Color color = body && body->sleeping() ? Color::grey()
                            : s->isTrigger          ? Color::rgba8(255, 220, 0)
                                                    : Color::rgba8(0, 230, 90);
        std::vector<Vec2> points = s->outline();
        if (!onScreenCanvas)
            for (Vec2& p : points) p = camera->worldToCanvas({p.x, p.y, 0});
        // The modulo closes the outline: with four corners the last edge runs from point 3 back to
        // point 0.
        for (std::size_t i = 0; i < points.size(); ++i) edge(points[i], points[(i + 1) % points.size()], color);
    }
}

void PhysicsOverlay::drawOverlay(DrawContext& context) const {
    drawPhysicsDebug(world_, [&context](Vec2 a, Vec2 b, Color color) {
        const Vec2 d = b - a;
        const float len = d.length();
        // An edge of no length has no direction, and the next line would divide by zero.
        if (len <= 0) return;
        const Vec2 n = Vec2{-d.y, d.x} * (1.0f / (len * context.pixelScale())); // one pixel to each side
        const Vec2 c[4] = {a - n, a + n, b + n, b - n};
        context.list().addQuad(context.white(), c, Rect{0, 0, 1, 1}, color, nullptr);
    });
}

} // namespace engine
