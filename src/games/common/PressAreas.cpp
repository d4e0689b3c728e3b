#include "games/common/PressAreas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace zintaro::common {

using namespace engine;

void PressRouter::onPointerDown(const PointerEvent& event) {
    // A UI catcher's world space is the canvas, so the press point is already in world units.
    pressAt(event.position);
}

Shape* PressRouter::areaAt(Vec2 world) const {
    auto* physics = gameObject().runtime().services().find<PhysicsWorld>();
    if (!physics) return nullptr;
    Shape* nearest = nullptr;
    float nearestZ = 0;
    for (Shape* shape : physics->shapesAt(world)) {
        if (!shape->isActiveAndEnabled()) continue;
        const float z = shape->transform().position().z;
        if (!nearest || z <= nearestZ) {
            nearest = shape;
            nearestZ = z;
        }
    }
    return nearest;
}

bool PressRouter::pressAt(Vec2 world) {
    Shape* area = areaAt(world);
    if (!area) return false;
    // The Pressable sits on the area's object or on the nearest object above it.
    for (GameObject* o = &area->gameObject(); o; o = o->parent())
        if (auto* target = o->getComponent<Pressable>()) {
            target->onPress();
            return true;
        }
    return false;
}

} // namespace zintaro::common
