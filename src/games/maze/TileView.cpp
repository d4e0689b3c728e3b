/*
 * Computes each piece's rectangle around the tile's centre from cellSize, then draws the pieces
 * whose objects are active. Walls come after the trail, so they cover it where the two overlap.
 */
#include "games/maze/TileView.h"

#include "engine/gfx/Picture.h"

namespace zintaro::maze {

using namespace engine;

Rect TileView::wallRect(int wall) const {
    // Each wall is centred on the tile's edge and runs 5 units past both corners: at cellSize 100,
    // t is 8 and North spans y 46 to 54 and x -55 to 55.
    const float s = cellSize, t = wallThickness(s), l = s + 10;
    switch (wall) {
    case North: return {-l / 2, s / 2 - t / 2, l, t};
    case South: return {-l / 2, -s / 2 - t / 2, l, t};
    case East: return {s / 2 - t / 2, -l / 2, t, l};
    default: return {-s / 2 - t / 2, -l / 2, t, l};
    }
}

Rect TileView::markRect(int mark) const {
    // Connectors run from the centre to the edge, so those of two neighbouring tiles meet there.
    const float s = cellSize, band = 0.22f * s, dot = 1.6f * band;
    switch (mark) {
    case Centre: return {-dot / 2, -dot / 2, dot, dot};
    case Up: return {-band / 2, 0, band, s / 2};
    case Down: return {-band / 2, -s / 2, band, s / 2};
    case Left: return {-s / 2, -band / 2, s / 2, band};
    default: return {0, -band / 2, s / 2, band};
    }
}

void TileView::draw(DrawContext& context) const {
    static const PictureRef dot = Pictures::get("ui:circle");
    const Affine2& m = context.matrix();
    Color trail = trailColor * stateTint;
    trail.a *= context.alpha();
    Color wall = wallColor * stateTint;
    wall.a *= context.alpha();
    constexpr Rect kUv{0, 0, 1, 1};
    for (int i = 0; i < 5; ++i)
        if (const GameObject* o = marks[static_cast<std::size_t>(i)].get(); o && o->activeSelf())
            context.quad(m, markRect(i), i == Centre && dot ? dot->bitmap : context.white(), kUv, trail, &gameObject());
    for (int i = 0; i < 4; ++i)
        if (const GameObject* o = walls[static_cast<std::size_t>(i)].get(); o && o->activeSelf())
            context.quad(m, wallRect(i), context.white(), kUv, wall, &gameObject());
}

} // namespace zintaro::maze
