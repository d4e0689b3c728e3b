/*
 * Keeps a list of enabled cameras, whose front is the main one, and converts points between canvas
 * and world. Enabling or disabling a camera edits the list first and then publishes the new front
 * as the runtime's WorldView, null when none is left. Both conversions use one scale, world units
 * per canvas unit, around the camera's position.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/CanvasSpace.h"

namespace engine {
namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// The main camera is the world view the renderer draws through.
void publishMainView(Runtime& runtime) { runtime.services().provide<WorldView>(Camera::main()); }
} // namespace

float Camera::aspect() const {
    const Vec2 s = CanvasSpace::size();
    return s.x / s.y;
}

Vec2 Camera::viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

float Camera::worldUnitsPerCanvasUnit() const { return 2 * orthographicSize / CanvasSpace::kHeight; }

Vec3 Camera::canvasToWorld(Vec2 p) const {
    const Vec3 c = transform().position();
    const Vec2 half = CanvasSpace::size() / 2;
    const float k = worldUnitsPerCanvasUnit();
    // The canvas centre maps to the camera's x and y; the result lies on the plane z = 0 whatever
    // the camera's own z.
    return {c.x + (p.x - half.x) * k, c.y + (p.y - half.y) * k, 0};
}

Vec2 Camera::worldToCanvas(Vec3 w) const {
    const Vec3 c = transform().position();
    const Vec2 half = CanvasSpace::size() / 2;
    const float k = worldUnitsPerCanvasUnit();
    // A zero or negative orthographicSize gives no usable scale, so every point lands on the
    // canvas centre instead of being divided by it.
    if (k <= 0) return half;
    return {(w.x - c.x) / k + half.x, (w.y - c.y) / k + half.y};
}

Camera* Camera::main() {
    auto& cams = enabledCameras();
    return cams.empty() ? nullptr : cams.front();
}

// Enabling order decides which camera is main: one that is disabled and enabled again goes to the
// back of the list.
void Camera::onEnable() {
    auto& cams = enabledCameras();
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
    publishMainView(gameObject().runtime());
}

void Camera::onDisable() {
    std::erase(enabledCameras(), this);
    publishMainView(gameObject().runtime());
}

Affine2 Camera::worldToCanvasMatrix() const {
    // The camera is orthographic, so its map is affine: three points give it.
    const Vec2 o = worldToCanvas({0, 0, 0});
    const Vec2 x = worldToCanvas({1, 0, 0});
    const Vec2 y = worldToCanvas({0, 1, 0});
    // The images of the unit points less the origin's image are the two axes, and the origin's
    // image is the translation. At 0.01 world units per canvas unit the axes are (100, 0) and (0,
    // 100).
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y, 0};
}

} // namespace engine
