#include "engine/world/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Rect SpriteRenderer::worldBounds() const {
    const Affine2 m = transform().worldMatrix();
    const Vec2 h = size / 2;
    const Vec2 corners[4] = {m.apply({-h.x, -h.y}), m.apply({-h.x, h.y}), m.apply({h.x, h.y}), m.apply({h.x, -h.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace engine
