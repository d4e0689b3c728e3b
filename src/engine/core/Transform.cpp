/*
 * Turns local placements into world placements and back by walking up the chain of parents. World
 * values are not cached: each query recomputes them, so a parent's change shows at once in its
 * children. Position goes through matrices, while rotation and scale are plain sums and products
 * along the chain.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

Affine2 Affine2::inverse() const {
    const float det = a * d - b * c;
    // A zero scale on one axis makes det 0, which cannot be divided by; only the offset is undone
    // then.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty, -tz};
    const float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0, -tz};
    // The offset is undone after scaling: with scale 2 and tx 10, a is 0.5 and tx is -5, so 14
    // maps back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::compose(Vec3 p, float rotationDeg, Vec3 s) {
    // Most objects are not turned; physics asks for thousands of placements every tick.
    if (rotationDeg == 0) return {s.x, 0, 0, s.y, p.x, p.y, p.z};
    const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
}

Affine2 Transform::parentWorldMatrix() const {
    const GameObject* parent = owner_.parent();
    return parent ? parent->transform().worldMatrix() : Affine2{};
}

Affine2 Transform::worldMatrix() const { return parentWorldMatrix() * localMatrix(); }

Vec3 Transform::position() const {
    const Affine2 m = worldMatrix();
    return {m.tx, m.ty, m.tz};
}

void Transform::setPosition(Vec3 world) {
    const Affine2 inv = parentWorldMatrix().inverse();
    const Vec2 p = inv.apply(world.xy());
    localPosition_ = {p.x, p.y, world.z + inv.tz};
}

float Transform::rotation() const {
    float r = localRotation_;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation();
    return r;
}

void Transform::setRotation(float worldDegrees) {
    const GameObject* parent = owner_.parent();
    localRotation_ = worldDegrees - (parent ? parent->transform().rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        const Vec3 ps = p->transform().localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

} // namespace engine
