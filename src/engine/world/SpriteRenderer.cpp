/*
 * Hands pictures and texts to the draw context in the object's local units, placed by the
 * context's matrix, and measures a sprite's world rectangle from its own transform.
 */
#include "engine/world/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/TextRaster.h"

namespace engine {

Rect SpriteRenderer::worldBounds() const {
    const Affine2 m = transform().worldMatrix();
    const Vec2 h = size / 2;
    const Vec2 corners[4] = {m.apply({-h.x, -h.y}), m.apply({-h.x, h.y}), m.apply({h.x, h.y}), m.apply({h.x, -h.y})};
    // Rotation can make any corner the extreme one, so all four are compared: a 1 by 1 sprite
    // turned 45 degrees measures about 1.41 by 1.41.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::draw(DrawContext& context) const {
    const Rect r{-size.x / 2, -size.y / 2, size.x, size.y};
    Rect uv{0, 0, 1, 1};
    // Starting at 1 with width -1 runs the picture from right to left, mirroring it while the quad
    // stays put.
    if (flipX) uv = {1, 0, -1, 1};
    context.quad(context.matrix(), r, context.pictureTexture(picture.get(), context.matrix(), r), uv, color, &gameObject());
}

void TextMesh::draw(DrawContext& context) const {
    TextStyle style;
    style.size = fontSize;
    style.bold = bold;
    style.align = horizontalOf(anchor);
    context.text(context.matrix(), Rect{0, 0, 0, 0}, text, style, verticalOf(anchor), color, &gameObject());
}

} // namespace engine
