#pragma once
// The physics overlay (--physics-debug, F3 in the window): every shape's outline over the scene.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

bool physicsDebugEnabled();
void setPhysicsDebug(bool on);

// Hands every edge of every shape's outline, in canvas units, to the sink: solid shapes green,
// trigger areas yellow, shapes of a sleeping body grey.
using OutlineSink = std::function<void(Vec2 from, Vec2 to, Color color)>;
void drawPhysicsDebug(const OutlineSink& edge);

} // namespace engine
