/*
 * Asks the main camera on each call; nothing is cached here.
 */
#include "engine/tween/Utilities.h"

#include "engine/world/Camera.h"

namespace engine::utilities {

float worldWidth() {
    const Camera* cam = Camera::main();
    return cam ? cam->viewSize().x : 0.0f;
}

} // namespace engine::utilities
