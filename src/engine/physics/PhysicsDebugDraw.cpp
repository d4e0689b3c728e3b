#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {
bool g_enabled = false;
} // namespace

bool physicsDebugEnabled() { return g_enabled; }
void setPhysicsDebug(bool on) { g_enabled = on; }

void drawPhysicsDebug(const OutlineSink& edge) {
    const PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return;
    const Camera* camera = Camera::main();
    for (const Shape* s : world->shapes()) {
        // Under a screen canvas world units are canvas units; elsewhere the camera maps them.
        const Canvas* canvas = Canvas::rootCanvasOf(s->gameObject());
        const bool onScreenCanvas = canvas && !canvas->worldSpace;
        if (!onScreenCanvas && !camera) continue;
        const Body* body = s->attachedBody();
        const Color color = body && body->sleeping() ? Color::grey()
                            : s->isTrigger          ? Color::rgba8(255, 220, 0)
                                                    : Color::rgba8(0, 230, 90);
        std::vector<Vec2> points = s->outline();
        if (!onScreenCanvas)
            for (Vec2& p : points) p = camera->worldToCanvas({p.x, p.y, 0});
        for (std::size_t i = 0; i < points.size(); ++i) edge(points[i], points[(i + 1) % points.size()], color);
    }
}

} // namespace engine
