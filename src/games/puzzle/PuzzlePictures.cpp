/*
 * Paints the puzzle's pictures from code at whatever pixel size is asked for. PuzzlePictures::draw
 * finds a scene by name in kPictures, makes a square bitmap and hands the scene a ScenePainter
 * bound to it. Scenes work in picture units, which the painter scales to pixels before it passes
 * shapes to PolygonRaster or draws small bitmaps. Painting runs from back to front, so the order
 * of calls within a scene decides what covers what. Scattered dots come from generators with fixed
 * seeds, so a scene looks the same each time it is painted.
 */
#include "games/puzzle/PuzzlePictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gfx/Picture.h"

namespace zintaro::puzzle {

using engine::Polygon;
using engine::PolygonRaster;
using engine::Rgba;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

Rgba rgb(uint32_t hex) { return Rgba::hex(hex); }

} // namespace

ScenePainter::ScenePainter(engine::Bitmap& target) : target_(target), size_(std::max(1, target.width)) {}

// The corners are scaled by at, the gradient's limits by hand. Both use y0 and y1, so the top
// colour falls on the upper edge and the bottom colour on the lower one.
void ScenePainter::band(float y0, float y1, Rgba top, Rgba bottom) {
    PolygonRaster::fillGradient(target_, {{at(0, y0), at(1, y0), at(1, y1), at(0, y1)}}, top, bottom, y0 * size_,
                                y1 * size_);
}

void ScenePainter::rect(float x0, float y0, float x1, float y1, Rgba color) {
    PolygonRaster::fill(target_, {{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}}, color);
}

// The radius is cut to half the shorter side, so the corner arcs can't cross. Corner c sweeps a
// quarter turn from (c - 1) × 90°; as y grows downwards, the order upper right, lower right, lower
// left, upper left walks the outline once, and the straight edges are the joins between arcs.
// Reordering the corners without the angles would twist the outline.
void ScenePainter::roundRect(float x0, float y0, float x1, float y1, float radius, Rgba color) {
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    Polygon p;
    const Vec2 corners[4] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius}, {x0 + radius, y1 - radius},
                             {x0 + radius, y0 + radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 6; ++i) {
            const float a = (static_cast<float>(c) - 1 + static_cast<float>(i) / 6) * kPi / 2;
            p.push_back(at(corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)));
        }
    PolygonRaster::fill(target_, {p}, color);
}

Polygon ScenePainter::ellipsePoints(float cx, float cy, float rx, float ry) const {
    const int n = std::clamp(static_cast<int>(std::max(rx, ry) * size_ * 0.8f), 16, 128);
    Polygon p;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back(at(cx + rx * std::cos(a), cy + ry * std::sin(a)));
    }
    return p;
}

void ScenePainter::ellipse(float cx, float cy, float rx, float ry, Rgba color) {
    PolygonRaster::fill(target_, {ellipsePoints(cx, cy, rx, ry)}, color);
}

void ScenePainter::polygon(const Polygon& points, Rgba color) {
    Polygon p;
    for (const Vec2& q : points) p.push_back(at(q.x, q.y));
    PolygonRaster::fill(target_, {p}, color);
}

// Samples the upper edge at 65 points from left to right, then closes the shape along a flat
// bottom. The phase counts in waves, and a positive sine lifts the edge because y grows downwards.
// With y 0.5, swing 0.035, waves 1.3 and phase 0.1 the left end lies at 0.5 - 0.035 × 0.59 =
// 0.479.
void ScenePainter::hill(float y, float swing, float waves, float phase, Rgba top, Rgba bottom, float depth) {
    Polygon p;
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
        const float x = static_cast<float>(i) / kSteps;
        p.push_back(at(x, y - swing * std::sin((x * waves + phase) * 2 * kPi)));
    }
    // The bottom stops at 1.02, just past the picture's edge. A small depth leaves a strip: the
    // sea's surface at 0.13 with depth 0.03 ends at 0.16.
    const float end = std::min(y + depth, 1.02f);
    p.push_back(at(1, end));
    p.push_back(at(0, end));
    PolygonRaster::fillGradient(target_, {p}, top, bottom, (y - swing) * size_, end * size_);
}

// The width is scaled here because stroke receives points already in pixels; a line thus keeps its
// share of the picture at any size.
void ScenePainter::line(const Polygon& points, float width, Rgba color, bool closed) {
    Polygon p;
    for (const Vec2& q : points) p.push_back(at(q.x, q.y));
    PolygonRaster::fill(target_, PolygonRaster::stroke(p, width * size_, closed), color);
}

// Ten corners 36° apart alternate between the full radius and 0.45 of it. The first is at -90°,
// which points up because y grows downwards.
void ScenePainter::star(float cx, float cy, float r, Rgba color) {
    Polygon p;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float d = i % 2 ? r * 0.45f : r;
        p.push_back(at(cx + d * std::cos(a), cy + d * std::sin(a)));
    }
    PolygonRaster::fill(target_, {p}, color);
}

// The puffs reach 0.52 w to each side of cx, about 0.31 w above cy and 0.23 w below. A cloud of
// width 0.2 therefore needs its centre 0.062 below the top edge to stay whole.
void ScenePainter::cloud(float cx, float cy, float w, Rgba color) {
    // The puffs as one call, so where they overlap the cloud is not denser.
    const float h = w * 0.22f;
    PolygonRaster::fill(target_,
                        {ellipsePoints(cx - w * 0.28f, cy + h * 0.25f, w * 0.24f, h * 0.75f),
                         ellipsePoints(cx, cy - h * 0.2f, w * 0.3f, h * 1.2f),
                         ellipsePoints(cx + w * 0.28f, cy + h * 0.2f, w * 0.24f, h * 0.8f),
                         ellipsePoints(cx, cy + h * 0.5f, w * 0.48f, h * 0.55f)},
                        color);
}

// The offsets use the bitmap's own width and height, so it stays centred on (cx, cy) even if these
// differ from px. At size 1000 the farm's sun, 0.17 wide around 0.1, is asked for at 170 pixels
// and its left edge lands on 100 - 85 = 15.
void ScenePainter::picture(const std::string& name, float cx, float cy, float size, bool flip) {
    const int px = std::max(1, static_cast<int>(std::lround(size * size_)));
    engine::Bitmap b = engine::Pictures::bitmapAt(name, px);
    // Mirrors each row in place, swapping pixels of four bytes from the outside in. Going past
    // half the width would swap them back; the middle column of an odd width stays put.
    if (flip)
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width / 2; ++x) {
                uint8_t* l = b.data(x, y);
                uint8_t* r = b.data(b.width - 1 - x, y);
                for (int k = 0; k < 4; ++k) std::swap(l[k], r[k]);
            }
    target_.draw(b, static_cast<int>(std::lround(cx * size_ - b.width / 2.0f)),
                 static_cast<int>(std::lround(cy * size_ - b.height / 2.0f)));
}

void ScenePainter::pictures(const std::vector<Placed>& placed) {
    for (const Placed& q : placed) picture(q.name, q.x, q.y, q.size, q.flip);
}

// The seed puts the dots in the same places at each redraw, whatever the bitmap's size. Each dot
// takes four numbers in a fixed order: x, y, radius (0.6 to 1.4 of r) and colour. One more draw,
// or another order, would rearrange the dots in the scenes.
void ScenePainter::sprinkle(float x0, float y0, float x1, float y1, int count, float r, const std::vector<Rgba>& colors,
                            unsigned seed) {
    if (colors.empty()) return;
    engine::RandomGenerator generator(seed);
    auto next = [&generator] { return generator.range(0.0f, 1.0f); };
    std::vector<std::vector<Polygon>> byColour(colors.size());
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * next(), y = y0 + (y1 - y0) * next();
        const float radius = r * (0.6f + 0.8f * next());
        // The remainder guards the index should next() give exactly 1: with 4 colours, 4 % 4 = 0
        // rather than one past the end.
        byColour[static_cast<size_t>(next() * static_cast<float>(colors.size())) % colors.size()].push_back(
            ellipsePoints(x, y, radius, radius));
    }
    // One fill per colour keeps translucent dots of that colour from getting denser where they
    // overlap, and later colours lie over earlier ones.
    for (size_t c = 0; c < colors.size(); ++c) PolygonRaster::fill(target_, byColour[c], colors[c]);
}

namespace {

// ---- The scenes -----------------------------------------------------------------------------
// Picture units: (0, 0) top left, (1, 1) bottom right. Each scene puts something into every
// fifth of the picture both ways, so that every piece of the 5 × 5 puzzle has its own detail.

void farm(ScenePainter& p) {
    // The sky reaches 0.62, past the far hill's wavy edge between 0.465 and 0.535, so no bare
    // background shows along it.
    p.band(0, 0.62f, rgb(0x74c0fc), rgb(0xd0ebff));
    p.picture("sun", 0.1f, 0.1f, 0.17f);
    p.cloud(0.34f, 0.1f, 0.22f);
    p.picture("bird", 0.55f, 0.07f, 0.07f);
    p.cloud(0.78f, 0.13f, 0.25f);
    p.picture("bird", 0.93f, 0.05f, 0.06f, true);
    p.hill(0.5f, 0.035f, 1.3f, 0.1f, rgb(0x8ce99a), rgb(0x69db7c));
    p.hill(0.62f, 0.015f, 2.0f, 0.4f, rgb(0x51cf66), rgb(0x2f9e44));
    p.sprinkle(0, 0.66f, 1, 1, 160, 0.006f, {rgb(0xfff3bf), rgb(0xffa8a8), rgb(0xffffff), rgb(0x2b8a3e)}, 1);
    // The barn, its roof and its doors, and the silo beside it.
    p.rect(0.45f, 0.34f, 0.78f, 0.6f, rgb(0xe03131));
    // The roof's base lies 0.01 below the wall's top and hides that edge, so it has to be painted
    // after the wall.
    p.polygon({{0.42f, 0.35f}, {0.615f, 0.2f}, {0.81f, 0.35f}}, rgb(0x862e2e));
    p.rect(0.56f, 0.44f, 0.67f, 0.6f, rgb(0xfff5f5));
    p.line({{0.56f, 0.44f}, {0.67f, 0.6f}}, 0.012f, rgb(0xe03131));
    p.line({{0.67f, 0.44f}, {0.56f, 0.6f}}, 0.012f, rgb(0xe03131));
    p.rect(0.585f, 0.27f, 0.645f, 0.32f, rgb(0xffe066));
    p.rect(0.82f, 0.3f, 0.95f, 0.6f, rgb(0xadb5bd));
    // Centred on the silo's top edge with half the silo's width, 0.065, as its radius, so the
    // upper half stands out as a dome.
    p.ellipse(0.885f, 0.3f, 0.065f, 0.05f, rgb(0x868e96));
    p.line({{0.82f, 0.4f}, {0.95f, 0.4f}}, 0.008f, rgb(0x868e96));
    p.line({{0.82f, 0.5f}, {0.95f, 0.5f}}, 0.008f, rgb(0x868e96));
    p.pictures({
        {"tree", 0.1f, 0.42f, 0.22f},
        {"tree", 0.3f, 0.47f, 0.15f},
        {"butterfly", 0.3f, 0.28f, 0.08f},
    });
    // The fence across the field.
    for (int i = 0; i < 12; ++i) {
        // Posts start every 0.088; the twelfth, at 0.988, runs past the right edge, so the fence
        // seems to go on. The rails follow and cross in front.
        const float x = 0.02f + static_cast<float>(i) * 0.088f;
        p.rect(x, 0.6f, x + 0.018f, 0.7f, rgb(0xa0522d));
    }
    p.rect(0, 0.625f, 1, 0.64f, rgb(0xc47a4a));
    p.rect(0, 0.665f, 1, 0.68f, rgb(0xc47a4a));
    p.pictures({
        {"cow", 0.2f, 0.76f, 0.22f},
        {"chicken", 0.48f, 0.74f, 0.12f},
        {"pig", 0.68f, 0.77f, 0.16f, true},
        {"tractor", 0.9f, 0.72f, 0.17f, true},
        {"tulip", 0.07f, 0.92f, 0.09f},
        {"sheep", 0.3f, 0.9f, 0.15f},
        {"chick", 0.5f, 0.91f, 0.08f},
    });
    p.ellipse(0.72f, 0.93f, 0.1f, 0.04f, rgb(0x4dabf7));
    p.pictures({
        {"duck", 0.72f, 0.9f, 0.09f},
        {"rabbit", 0.91f, 0.9f, 0.11f},
    });
}

// Works down from the sky to the sand. Light, weed and bubbles are painted before the animals,
// which therefore swim in front of them.
void sea(ScenePainter& p) {
    p.band(0, 0.14f, rgb(0xffd8a8), rgb(0xfff4e6));
    p.picture("sun", 0.12f, 0.07f, 0.11f);
    // Starts 0.02 above the end of the sky, so the bands overlap. The surface strip painted next
    // crests at 0.12, the water's upper edge, and ends in the water's own top colour.
    p.band(0.12f, 1, rgb(0x66d9e8), rgb(0x1864ab));
    p.hill(0.13f, 0.01f, 6, 0, rgb(0x99e9f2), rgb(0x66d9e8), 0.03f);
    p.picture("sailboat", 0.55f, 0.08f, 0.13f);
    p.cloud(0.85f, 0.06f, 0.18f);
    // Light from above.
    for (int i = 0; i < 4; ++i) {
        // Each ray widens from 0.06 at the surface to 0.12 at 0.7, and alpha 28 gives the water no
        // more than a tint.
        const float x = 0.15f + static_cast<float>(i) * 0.25f;
        p.polygon({{x, 0.14f}, {x + 0.06f, 0.14f}, {x + 0.16f, 0.7f}, {x + 0.04f, 0.7f}}, Rgba{255, 255, 255, 28});
    }
    p.hill(0.86f, 0.025f, 1.6f, 0.2f, rgb(0xffe8a1), rgb(0xf2c57c));
    p.sprinkle(0, 0.86f, 1, 1, 90, 0.005f, {rgb(0xe9b872), rgb(0xfff3bf)}, 2);
    // Seaweed.
    for (float x : {0.06f, 0.4f, 0.95f}) {
        Polygon weed;
        // Eleven points climb from 0.95 in the sand to 0.65, swaying up to 0.025 to either side of
        // x.
        for (int i = 0; i <= 10; ++i) weed.push_back({x + 0.025f * std::sin(static_cast<float>(i) * 1.1f), 0.95f - 0.03f * i});
        p.line(weed, 0.022f, rgb(0x2f9e44));
    }
    p.sprinkle(0.02f, 0.18f, 0.98f, 0.8f, 40, 0.008f, {Rgba{255, 255, 255, 120}}, 3);
    p.pictures({
        {"dolphin", 0.27f, 0.3f, 0.2f},
        {"whale", 0.74f, 0.3f, 0.27f, true},
        {"tropical_fish", 0.52f, 0.5f, 0.12f},
        {"fish", 0.1f, 0.52f, 0.12f},
        {"fish", 0.88f, 0.58f, 0.11f, true},
        {"octopus", 0.3f, 0.7f, 0.18f},
        {"turtle", 0.66f, 0.69f, 0.16f, true},
        {"tropical_fish", 0.5f, 0.33f, 0.07f, true},
        {"fish", 0.1f, 0.33f, 0.09f, true},
        {"tropical_fish", 0.3f, 0.5f, 0.09f, true},
        {"fish", 0.7f, 0.49f, 0.08f},
    });
    p.star(0.1f, 0.88f, 0.045f, rgb(0xff922b));
    p.ellipse(0.27f, 0.92f, 0.06f, 0.035f, rgb(0x868e96));
    p.pictures({
        {"shell", 0.5f, 0.92f, 0.09f},
        {"crab", 0.74f, 0.9f, 0.13f},
    });
    p.star(0.86f, 0.94f, 0.03f, rgb(0xf06595));
}

// The far hill carries the row of firs, and the near hill, flowers and path follow. The path comes
// after the sprinkle so that it covers the flowers lying on it.
void forest(ScenePainter& p) {
    p.band(0, 0.5f, rgb(0xc5f6fa), rgb(0xebfbee));
    p.cloud(0.12f, 0.1f, 0.2f);
    p.pictures({
        {"sun", 0.88f, 0.1f, 0.15f},
        {"bird", 0.52f, 0.08f, 0.07f},
    });
    p.hill(0.4f, 0.05f, 1.5f, 0.3f, rgb(0x96c99b), rgb(0x7bb380));
    for (int i = 0; i < 7; ++i) p.picture("fir_tree", 0.05f + static_cast<float>(i) * 0.15f, 0.33f + 0.03f * (i % 2), 0.17f);
    p.hill(0.55f, 0.02f, 1.2f, 0.0f, rgb(0x74b816), rgb(0x37b24d));
    p.sprinkle(0, 0.58f, 1, 1, 140, 0.006f, {rgb(0x2b8a3e), rgb(0xffec99), rgb(0xfcc2d7)}, 4);
    // A path winding down to the front.
    p.polygon({{0.44f, 0.56f}, {0.52f, 0.56f}, {0.62f, 0.72f}, {0.56f, 1.0f}, {0.34f, 1.0f}, {0.46f, 0.74f}},
              rgb(0xd9a066));
    // The owl and the squirrel perch on the far firs: the owl's square ends at 0.255, and the fir
    // at x 0.35 begins at 0.245. If the firs move, these two must move with them.
    p.pictures({
        {"tree", 0.14f, 0.55f, 0.26f},
        {"tree", 0.83f, 0.55f, 0.26f},
        {"owl", 0.36f, 0.2f, 0.11f},
        {"squirrel", 0.67f, 0.22f, 0.1f},
        {"butterfly", 0.5f, 0.42f, 0.08f},
        {"fox", 0.3f, 0.72f, 0.16f},
        {"bear", 0.75f, 0.76f, 0.2f},
        {"mushroom", 0.08f, 0.82f, 0.11f},
        {"hedgehog", 0.18f, 0.92f, 0.11f},
        {"rabbit", 0.46f, 0.88f, 0.1f},
        {"snail", 0.62f, 0.94f, 0.08f},
        {"mushroom", 0.92f, 0.92f, 0.09f},
        {"maple_leaf", 0.55f, 0.63f, 0.06f},
    });
}

void street(ScenePainter& p) {
    p.band(0, 0.55f, rgb(0x91a7ff), rgb(0xdbe4ff));
    p.cloud(0.5f, 0.07f, 0.2f);
    p.pictures({
        {"sun", 0.9f, 0.07f, 0.11f},
        {"airplane", 0.18f, 0.07f, 0.1f},
        {"helicopter", 0.7f, 0.09f, 0.1f},
    });
    // The houses, each with its roof, windows and door.
    struct House { float x0, x1, top; uint32_t wall, roof; };
    // Windows are set at fixed distances from x0, and both columns together reach 0.165, so a wall
    // must be at least that wide.
    const House houses[] = {{0.0f, 0.2f, 0.22f, 0xffd43b, 0xe8590c}, {0.21f, 0.4f, 0.3f, 0x74c0fc, 0x364fc7},
                            {0.41f, 0.6f, 0.18f, 0xffa8a8, 0xc2255c}, {0.61f, 0.8f, 0.28f, 0xb2f2bb, 0x2b8a3e},
                            {0.81f, 1.0f, 0.2f, 0xe5dbff, 0x7048e8}};
    for (const House& h : houses) {
        p.rect(h.x0, h.top, h.x1, 0.56f, rgb(h.wall));
        p.polygon({{h.x0 - 0.01f, h.top + 0.005f}, {(h.x0 + h.x1) / 2, h.top - 0.08f}, {h.x1 + 0.01f, h.top + 0.005f}},
                  rgb(h.roof));
        // Rows start 0.04 below the wall's top and repeat every 0.09 while they begin above 0.44:
        // a top of 0.3 gives rows at 0.34 and 0.43, a top of 0.18 gives three. The door starts at
        // 0.48 and is painted over any window that reaches it.
        for (float wy = h.top + 0.04f; wy < 0.44f; wy += 0.09f)
            for (int c = 0; c < 2; ++c) {
                const float wx = h.x0 + 0.03f + 0.08f * c;
                p.rect(wx, wy, wx + 0.055f, wy + 0.05f, rgb(0xfff9db));
                p.line({{wx + 0.0275f, wy}, {wx + 0.0275f, wy + 0.05f}}, 0.005f, rgb(h.roof));
            }
        p.rect((h.x0 + h.x1) / 2 - 0.025f, 0.48f, (h.x0 + h.x1) / 2 + 0.025f, 0.56f, rgb(0x8d5524));
    }
    // The walls end at 0.56, where this strip begins, and the road and the near pavement share the
    // edges 0.63 and 0.86. Moving one edge means moving its neighbour's too.
    p.rect(0, 0.56f, 1, 0.63f, rgb(0xced4da));
    p.rect(0, 0.63f, 1, 0.86f, rgb(0x495057));
    for (int i = 0; i < 7; ++i) {
        const float x = 0.02f + static_cast<float>(i) * 0.15f;
        p.rect(x, 0.74f, x + 0.08f, 0.755f, rgb(0xf8f9fa));
    }
    p.rect(0, 0.86f, 1, 1, rgb(0xdee2e6));
    for (int i = 0; i < 10; ++i) p.line({{0.1f * i, 0.86f}, {0.1f * i, 1.0f}}, 0.004f, rgb(0xadb5bd));
    // Vehicles near 0.67 are in the upper lane and drawn as they are; those at 0.8 are in the
    // lower lane and mirrored.
    p.pictures({
        {"police_car", 0.12f, 0.68f, 0.14f},
        {"bus", 0.42f, 0.67f, 0.2f},
        {"fire_engine", 0.78f, 0.8f, 0.19f, true},
        {"taxi", 0.2f, 0.8f, 0.14f, true},
        {"car", 0.6f, 0.8f, 0.13f, true},
        {"bicycle", 0.9f, 0.66f, 0.11f},
        {"dog", 0.1f, 0.93f, 0.1f},
        {"tree", 0.3f, 0.9f, 0.12f},
        {"scooter", 0.5f, 0.93f, 0.09f},
        {"cat", 0.7f, 0.93f, 0.09f},
        {"balloon", 0.9f, 0.91f, 0.1f},
    });
}

void space(ScenePainter& p) {
    p.band(0, 1, rgb(0x1b1f5e), rgb(0x5f3dc4));
    p.sprinkle(0, 0, 1, 1, 260, 0.003f, {rgb(0xffffff), rgb(0xfff3bf), rgb(0xd0bfff)}, 5);
    // Steps of 0.37 and 0.61 wrapped at 1 spread the stars without a generator: star 3 has x 1.18,
    // which becomes 0.18, and y 1.88, which becomes 0.88.
    for (int i = 0; i < 14; ++i) {
        const float x = std::fmod(0.07f + 0.37f * i, 1.0f), y = std::fmod(0.05f + 0.61f * i, 1.0f);
        p.star(x, y, 0.018f, rgb(0xffe066));
    }
    p.pictures({
        {"moon", 0.82f, 0.16f, 0.2f},
        {"shining_star", 0.14f, 0.12f, 0.1f},
        {"shining_star", 0.46f, 0.1f, 0.07f},
    });
    // A ringed planet.
    p.ellipse(0.82f, 0.76f, 0.17f, 0.05f, rgb(0xffc078));
    // The planet covers the middle of the full ring painted just before, and the ring's near half
    // is then drawn over the planet. The ring appears to go around it only in this order.
    p.circle(0.82f, 0.74f, 0.1f, rgb(0xff922b));
    // The stripe lies at the planet's centre height and is as wide as its diameter; farther up or
    // down it would stick out at the sides.
    p.rect(0.72f, 0.74f, 0.92f, 0.75f, rgb(0xe8590c));
    Polygon front; // the ring's near half, passing in front of the planet
    // Angles from 0 to π have a positive sine, which is downwards here, so these points form the
    // lower half of the ring.
    for (int i = 0; i <= 24; ++i) {
        const float a = kPi * static_cast<float>(i) / 24;
        front.push_back({0.82f + 0.155f * std::cos(a), 0.765f + 0.04f * std::sin(a)});
    }
    p.line(front, 0.018f, rgb(0xffd8a8));
    p.circle(0.15f, 0.45f, 0.06f, rgb(0x63e6be));
    p.circle(0.13f, 0.44f, 0.015f, rgb(0x38d9a9));
    p.picture("earth", 0.27f, 0.74f, 0.3f);
    // The rocket with its trail of flame.
    // Puffs of smoke behind the rocket.
    p.circle(0.44f, 0.63f, 0.03f, Rgba{255, 224, 180, 220});
    p.circle(0.39f, 0.69f, 0.024f, Rgba{255, 236, 210, 190});
    p.circle(0.35f, 0.74f, 0.018f, Rgba{255, 245, 230, 160});
    p.pictures({
        {"rocket", 0.55f, 0.5f, 0.24f},
        {"sun", 0.62f, 0.2f, 0.12f},
        {"shining_star", 0.92f, 0.45f, 0.08f},
    });
    // A comet with its tail.
    p.line({{0.27f, 0.22f}, {0.38f, 0.3f}}, 0.012f, Rgba{190, 235, 255, 150});
    p.circle(0.39f, 0.31f, 0.018f, rgb(0xe3fafc));
    p.circle(0.6f, 0.92f, 0.035f, rgb(0xf783ac));
    p.circle(0.93f, 0.94f, 0.025f, rgb(0x74c0fc));
    p.picture("shining_star", 0.06f, 0.92f, 0.07f);
    p.line({{0.62f, 0.82f}, {0.72f, 0.9f}}, 0.008f, Rgba{255, 255, 255, 140});
}

void beach(ScenePainter& p) {
    p.band(0, 0.42f, rgb(0x4dabf7), rgb(0xe7f5ff));
    p.picture("sun", 0.86f, 0.12f, 0.18f);
    p.cloud(0.25f, 0.1f, 0.22f);
    p.cloud(0.58f, 0.17f, 0.16f);
    p.pictures({
        {"bird", 0.45f, 0.06f, 0.06f},
        {"bird", 0.12f, 0.25f, 0.05f, true},
    });
    // Begins exactly where the sky ends. The island and the sailboat come after it because their
    // squares cross that line.
    p.band(0.42f, 0.62f, rgb(0x1c7ed6), rgb(0x3bc9db));
    p.pictures({
        {"island", 0.88f, 0.4f, 0.16f},
        {"sailboat", 0.58f, 0.4f, 0.15f},
        {"dolphin", 0.35f, 0.5f, 0.1f},
    });
    p.hill(0.6f, 0.012f, 5, 0, rgb(0xe7f5ff), rgb(0x99e9f2), 0.025f);
    p.hill(0.64f, 0.01f, 2, 0.3f, rgb(0xffe8a1), rgb(0xfab005));
    p.sprinkle(0, 0.65f, 1, 1, 150, 0.005f, {rgb(0xf59f00), rgb(0xfff9db)}, 6);
    p.pictures({
        {"palm_tree", 0.12f, 0.55f, 0.34f},
        {"umbrella", 0.42f, 0.72f, 0.2f},
    });
    p.rect(0.38f, 0.8f, 0.6f, 0.86f, rgb(0xf06595));
    p.rect(0.38f, 0.8f, 0.42f, 0.86f, rgb(0xfff0f6));
    p.rect(0.46f, 0.8f, 0.5f, 0.86f, rgb(0xfff0f6));
    p.rect(0.54f, 0.8f, 0.58f, 0.86f, rgb(0xfff0f6));
    p.pictures({
        {"ball", 0.68f, 0.76f, 0.1f},
        {"crab", 0.88f, 0.78f, 0.12f},
        {"bucket", 0.1f, 0.88f, 0.11f},
    });
    // A sandcastle.
    p.rect(0.22f, 0.86f, 0.32f, 0.96f, rgb(0xe0a030));
    // The towers overlap the wall by 0.02 on each side, so no gap shows, and rise 0.02 above it.
    p.rect(0.2f, 0.84f, 0.24f, 0.96f, rgb(0xd9902a));
    p.rect(0.3f, 0.84f, 0.34f, 0.96f, rgb(0xd9902a));
    p.polygon({{0.26f, 0.78f}, {0.26f, 0.84f}, {0.3f, 0.81f}}, rgb(0xf03e3e));
    p.pictures({
        {"shell", 0.56f, 0.92f, 0.08f},
        {"ice_cream", 0.72f, 0.92f, 0.1f},
    });
    p.star(0.9f, 0.93f, 0.04f, rgb(0xff6b6b));
}

void safari(ScenePainter& p) {
    p.band(0, 0.55f, rgb(0xff922b), rgb(0xffe8cc));
    p.circle(0.5f, 0.3f, 0.14f, rgb(0xfff3bf));
    p.pictures({
        {"bird", 0.2f, 0.1f, 0.06f},
        {"bird", 0.3f, 0.15f, 0.05f},
        {"bird", 0.75f, 0.08f, 0.06f, true},
    });
    p.cloud(0.12f, 0.28f, 0.16f, Rgba{255, 255, 255, 190});
    p.cloud(0.85f, 0.22f, 0.2f, Rgba{255, 255, 255, 190});
    p.picture("mountain", 0.9f, 0.45f, 0.22f);
    // The ground comes after the mountain to hide its foot: the mountain's square reaches 0.56,
    // while the ground's edge there lies near 0.53.
    p.hill(0.52f, 0.02f, 1.5f, 0.2f, rgb(0xd8c35a), rgb(0xc9a227));
    p.sprinkle(0, 0.56f, 1, 1, 150, 0.006f, {rgb(0x94d82d), rgb(0xa9770a), rgb(0xf5e08a)}, 7);
    // An acacia: a thin trunk under a flat crown.
    p.line({{0.22f, 0.62f}, {0.24f, 0.42f}, {0.2f, 0.34f}}, 0.02f, rgb(0x6b4226));
    // This branch starts on the trunk. The crown is painted next and hides the upper ends of both
    // lines, at (0.2, 0.34) and (0.3, 0.36).
    p.line({{0.24f, 0.46f}, {0.3f, 0.36f}}, 0.014f, rgb(0x6b4226));
    p.ellipse(0.24f, 0.33f, 0.17f, 0.045f, rgb(0x5c940d));
    p.ellipse(0.2f, 0.3f, 0.1f, 0.035f, rgb(0x74b816));
    p.pictures({
        {"monkey", 0.34f, 0.4f, 0.09f},
        {"giraffe", 0.65f, 0.45f, 0.3f},
        {"elephant", 0.1f, 0.68f, 0.22f},
        {"lion", 0.44f, 0.7f, 0.2f},
        {"zebra", 0.85f, 0.7f, 0.2f, true},
    });
    p.ellipse(0.3f, 0.92f, 0.16f, 0.05f, rgb(0x4dabf7));
    p.pictures({
        {"hippo", 0.3f, 0.88f, 0.13f},
        {"turtle", 0.6f, 0.92f, 0.09f},
        {"cactus", 0.05f, 0.92f, 0.09f},
        {"camel", 0.82f, 0.9f, 0.13f},
    });
}

void winter(ScenePainter& p) {
    p.band(0, 0.6f, rgb(0x364fc7), rgb(0xa5d8ff));
    p.picture("moon", 0.14f, 0.12f, 0.14f);
    // The flakes belong to the sky: the mountain and the hills come later and cover those behind
    // them.
    p.sprinkle(0, 0, 1, 0.55f, 120, 0.004f, {rgb(0xffffff)}, 8);
    p.pictures({
        {"snowflake", 0.4f, 0.08f, 0.07f},
        {"snowflake", 0.7f, 0.14f, 0.06f},
        {"shining_star", 0.9f, 0.06f, 0.06f},
        {"snowflake", 0.3f, 0.3f, 0.05f},
        {"mountain", 0.78f, 0.36f, 0.3f},
    });
    p.hill(0.48f, 0.04f, 1.2f, 0.6f, rgb(0xe7f5ff), rgb(0xd0ebff));
    p.hill(0.62f, 0.02f, 2.2f, 0.1f, rgb(0xffffff), rgb(0xe3fafc));
    // These specks are pale blue and grey, since white ones would vanish on the snow.
    p.sprinkle(0, 0.64f, 1, 1, 90, 0.005f, {rgb(0xa5d8ff), rgb(0xdee2e6)}, 9);
    p.pictures({
        {"fir_tree", 0.08f, 0.45f, 0.2f},
        {"fir_tree", 0.24f, 0.5f, 0.16f},
        {"house", 0.45f, 0.47f, 0.2f},
        {"fir_tree", 0.95f, 0.55f, 0.16f},
        {"snowman", 0.2f, 0.74f, 0.22f},
        {"penguin", 0.5f, 0.72f, 0.14f},
        {"penguin", 0.58f, 0.76f, 0.1f, true},
    });
    p.ellipse(0.82f, 0.82f, 0.17f, 0.05f, rgb(0x74c0fc));
    p.pictures({
        {"seal", 0.82f, 0.78f, 0.15f},
        {"snowflake", 0.08f, 0.92f, 0.07f},
        {"scarf", 0.38f, 0.92f, 0.1f},
        {"gift", 0.6f, 0.92f, 0.1f},
        {"fish", 0.84f, 0.94f, 0.07f},
    });
}

void garden(ScenePainter& p) {
    p.band(0, 0.6f, rgb(0x99e9f2), rgb(0xf3f0ff));
    // A rainbow, its arcs from the outside in.
    const uint32_t bows[] = {0xff6b6b, 0xffa94d, 0xffe066, 0x8ce99a, 0x74c0fc, 0xb197fc};
    // The radii fall from 0.42 to 0.27 in steps of 0.03, which is also the line's width, so
    // neighbouring arcs touch without gaps. Change one and the other must follow.
    for (int i = 0; i < 6; ++i) {
        Polygon arc;
        const float r = 0.42f - 0.03f * i;
        for (int k = 0; k <= 40; ++k) {
            // From π to 2π the sine is negative, which is upwards here, so each arc is the upper
            // half of its circle. The feet end at 0.56, level with the top of the fence rail.
            const float a = kPi + kPi * static_cast<float>(k) / 40;
            arc.push_back({0.5f + r * std::cos(a), 0.56f + r * std::sin(a)});
        }
        p.line(arc, 0.03f, rgb(bows[i]));
    }
    p.cloud(0.1f, 0.1f, 0.18f);
    p.cloud(0.9f, 0.5f, 0.2f);
    p.pictures({
        {"sun", 0.88f, 0.1f, 0.14f},
        {"bee", 0.5f, 0.08f, 0.07f},
        {"butterfly", 0.3f, 0.3f, 0.09f},
        {"butterfly", 0.72f, 0.3f, 0.08f, true},
        {"bird", 0.12f, 0.4f, 0.07f},
    });
    p.hill(0.58f, 0.015f, 2, 0, rgb(0x8ce99a), rgb(0x40c057));
    // The white fence.
    for (int i = 0; i < 14; ++i) {
        // Fourteen pickets, each 0.04 wide, stand every 0.072, the last ending at 0.986. The rail
        // is painted after them and crosses in front.
        const float x = 0.01f + static_cast<float>(i) * 0.072f;
        p.polygon({{x, 0.52f}, {x + 0.02f, 0.49f}, {x + 0.04f, 0.52f}, {x + 0.04f, 0.66f}, {x, 0.66f}}, rgb(0xfffaf0));
    }
    p.rect(0, 0.56f, 1, 0.575f, rgb(0xf1e4d3));
    p.sprinkle(0, 0.68f, 1, 1, 130, 0.006f, {rgb(0xfcc2d7), rgb(0xfff3bf), rgb(0x2b8a3e)}, 10);
    p.pictures({
        {"sunflower", 0.1f, 0.62f, 0.2f},
        {"tulip", 0.3f, 0.68f, 0.14f},
        {"rose", 0.5f, 0.66f, 0.14f},
        {"hibiscus", 0.7f, 0.68f, 0.14f},
        {"cherry_blossom", 0.9f, 0.66f, 0.12f},
        {"ladybug", 0.12f, 0.88f, 0.09f},
        {"snail", 0.32f, 0.9f, 0.1f},
        {"seedling", 0.5f, 0.9f, 0.1f},
        {"mushroom", 0.68f, 0.92f, 0.08f},
        {"frog", 0.88f, 0.88f, 0.11f},
    });
}

// Listed in kPictures as "sky", the name draw looks for. Things in the air are painted before the
// two hills, which hide whatever reaches below their edges.
void skyward(ScenePainter& p) {
    p.band(0, 0.75f, rgb(0x339af0), rgb(0xd0ebff));
    p.picture("sun", 0.1f, 0.1f, 0.15f);
    p.cloud(0.45f, 0.12f, 0.24f);
    p.cloud(0.85f, 0.32f, 0.22f);
    p.cloud(0.2f, 0.5f, 0.2f);
    p.pictures({
        {"airplane", 0.75f, 0.1f, 0.16f},
        {"helicopter", 0.3f, 0.3f, 0.14f},
    });
    // Hot-air balloons.
    struct Balloon { float x, y, r; uint32_t a, b; };
    // Each part is measured in the balloon's radius, so a new entry needs just a centre, a radius
    // and two colours. The basket ends 1.85 radii below the centre: for the first balloon at 0.34
    // + 1.85 × 0.075, about 0.479.
    for (const Balloon& b : {Balloon{0.58f, 0.34f, 0.075f, 0xff6b6b, 0xffe066}, Balloon{0.9f, 0.58f, 0.06f, 0x845ef7, 0x63e6be}}) {
        p.circle(b.x, b.y, b.r, rgb(b.a));
        p.ellipse(b.x, b.y, b.r * 0.4f, b.r, rgb(b.b));
        p.line({{b.x - b.r * 0.5f, b.y + b.r * 0.8f}, {b.x - b.r * 0.2f, b.y + b.r * 1.5f}}, 0.004f, rgb(0x5c3d2e));
        p.line({{b.x + b.r * 0.5f, b.y + b.r * 0.8f}, {b.x + b.r * 0.2f, b.y + b.r * 1.5f}}, 0.004f, rgb(0x5c3d2e));
        p.rect(b.x - b.r * 0.25f, b.y + b.r * 1.5f, b.x + b.r * 0.25f, b.y + b.r * 1.85f, rgb(0x8d5524));
    }
    p.picture("kite", 0.45f, 0.55f, 0.13f);
    // The string runs on to 0.82, below the far hill's edge; the hill is painted later and hides
    // its lower end.
    p.line({{0.45f, 0.6f}, {0.52f, 0.7f}, {0.6f, 0.82f}}, 0.004f, rgb(0x495057));
    p.pictures({
        {"bird", 0.08f, 0.3f, 0.06f},
        {"bird", 0.7f, 0.5f, 0.06f, true},
        {"rainbow", 0.12f, 0.66f, 0.14f},
    });
    p.hill(0.74f, 0.04f, 1.3f, 0.2f, rgb(0x94d82d), rgb(0x5c940d));
    p.hill(0.86f, 0.02f, 2, 0.7f, rgb(0x69db7c), rgb(0x2b8a3e));
    p.sprinkle(0, 0.78f, 1, 1, 100, 0.005f, {rgb(0xffffff), rgb(0xffe066)}, 11);
    p.pictures({
        {"house", 0.3f, 0.8f, 0.15f},
        {"tree", 0.1f, 0.86f, 0.14f},
        {"horse", 0.62f, 0.88f, 0.13f},
        {"train", 0.88f, 0.84f, 0.14f},
        {"balloon", 0.45f, 0.9f, 0.08f},
    });
}

void party(ScenePainter& p) {
    p.band(0, 0.7f, rgb(0xfcc2d7), rgb(0xfff0f6));
    // Wallpaper dots and the bunting.
    p.sprinkle(0, 0, 1, 0.7f, 90, 0.006f, {rgb(0xfaa2c1), rgb(0xffffff)}, 12);
    const uint32_t flags[] = {0xff6b6b, 0xffd43b, 0x69db7c, 0x4dabf7, 0xb197fc};
    p.line({{0, 0.04f}, {0.25f, 0.09f}, {0.5f, 0.05f}, {0.75f, 0.09f}, {1, 0.04f}}, 0.005f, rgb(0x868e96));
    // The flags alternate between 0.06 and 0.08 to follow the sagging string, and i % 5 runs
    // through the five colours twice.
    for (int i = 0; i < 10; ++i) {
        const float x = 0.02f + static_cast<float>(i) * 0.1f, y = 0.06f + 0.02f * (i % 2);
        p.polygon({{x, y}, {x + 0.07f, y}, {x + 0.035f, y + 0.07f}}, rgb(flags[i % 5]));
    }
    p.pictures({
        {"balloon", 0.1f, 0.28f, 0.16f},
        {"balloon", 0.9f, 0.3f, 0.15f, true},
        {"crown", 0.5f, 0.22f, 0.1f},
    });
    // The window with the sky behind it.
    p.rect(0.3f, 0.2f, 0.44f, 0.42f, rgb(0xffffff));
    p.rect(0.31f, 0.21f, 0.43f, 0.41f, rgb(0x74c0fc));
    p.picture("cloud", 0.37f, 0.29f, 0.07f);
    p.rect(0.56f, 0.2f, 0.7f, 0.42f, rgb(0xffffff));
    p.rect(0.57f, 0.21f, 0.69f, 0.41f, rgb(0x74c0fc));
    p.picture("sun", 0.63f, 0.3f, 0.07f);
    p.rect(0, 0.7f, 1, 1, rgb(0xd9a066));
    for (int i = 1; i < 5; ++i) p.line({{0, 0.7f + 0.06f * i}, {1, 0.7f + 0.06f * i}}, 0.004f, rgb(0xb07a45));
    // The table with the cake.
    p.roundRect(0.2f, 0.58f, 0.8f, 0.64f, 0.01f, rgb(0xffffff));
    p.rect(0.25f, 0.64f, 0.28f, 0.86f, rgb(0x8d5524));
    p.rect(0.72f, 0.64f, 0.75f, 0.86f, rgb(0x8d5524));
    // Things on the table are placed by their lower edge: the cake's square, 0.17 high around 0.5,
    // ends at 0.585, just over the table top at 0.58.
    p.pictures({
        {"birthday_cake", 0.5f, 0.5f, 0.17f},
        {"cupcake", 0.3f, 0.52f, 0.1f},
        {"lollipop", 0.69f, 0.52f, 0.09f},
        {"gift", 0.1f, 0.62f, 0.14f},
        {"teddy_bear", 0.9f, 0.62f, 0.15f},
    });
    p.sprinkle(0.02f, 0.72f, 0.98f, 0.98f, 60, 0.007f, {rgb(0xff6b6b), rgb(0x4dabf7), rgb(0xffd43b), rgb(0x69db7c)}, 13);
    p.pictures({
        {"gift", 0.5f, 0.8f, 0.1f},
        {"candy", 0.12f, 0.9f, 0.09f},
        {"drum", 0.38f, 0.92f, 0.1f},
        {"doughnut", 0.62f, 0.92f, 0.08f},
        {"cat", 0.88f, 0.9f, 0.12f},
    });
}

void toys(ScenePainter& p) {
    p.band(0, 0.62f, rgb(0xfff3bf), rgb(0xffec99));
    p.sprinkle(0, 0, 1, 0.6f, 60, 0.008f, {rgb(0xffe066)}, 14);
    // Two shelves on the wall.
    p.rect(0.04f, 0.24f, 0.46f, 0.26f, rgb(0x8d5524));
    p.rect(0.54f, 0.3f, 0.96f, 0.32f, rgb(0x8d5524));
    // A thing on a shelf gets the shelf's top minus about 0.01 minus half its size as y. The bear,
    // 0.14 high on the shelf at 0.24, gets 0.24 - 0.01 - 0.07 = 0.16, so a new size needs a new y.
    p.pictures({
        {"book", 0.1f, 0.18f, 0.1f},
        {"teddy_bear", 0.25f, 0.16f, 0.14f},
        {"alarm_clock", 0.4f, 0.19f, 0.08f},
        {"rocket", 0.62f, 0.22f, 0.13f},
        {"guitar", 0.78f, 0.22f, 0.14f},
        {"yo_yo", 0.92f, 0.25f, 0.07f},
        {"kite", 0.88f, 0.08f, 0.11f},
        {"light_bulb", 0.5f, 0.06f, 0.08f},
        {"star", 0.12f, 0.05f, 0.06f},
        {"balloon", 0.3f, 0.42f, 0.12f},
        {"drum", 0.7f, 0.45f, 0.12f},
        {"trumpet", 0.1f, 0.42f, 0.1f},
        {"star_purple", 0.5f, 0.4f, 0.07f},
        {"violin", 0.9f, 0.48f, 0.12f},
    });
    p.rect(0, 0.62f, 1, 1, rgb(0xc0793b));
    // The joints are 0.17 apart at the wall and 0.2 apart at the front, so the floor seems to come
    // towards the viewer.
    for (int i = 0; i < 6; ++i) p.line({{0.17f * i + 0.05f, 0.62f}, {0.2f * i - 0.02f, 1.0f}}, 0.004f, rgb(0x9c5a2a));
    // A round rug with building blocks on it.
    p.ellipse(0.5f, 0.84f, 0.4f, 0.12f, rgb(0x4dabf7));
    p.ellipse(0.5f, 0.84f, 0.3f, 0.08f, rgb(0x74c0fc));
    const uint32_t blocks[] = {0xff6b6b, 0xffd43b, 0x69db7c};
    // The three blocks stand 0.07 apart. The fourth, after the loop, rests on the first two with
    // its middle at 0.125, over the gap between them.
    for (int i = 0; i < 3; ++i) {
        const float x = 0.06f + 0.07f * i;
        p.roundRect(x, 0.68f, x + 0.06f, 0.74f, 0.008f, rgb(blocks[i]));
    }
    p.roundRect(0.095f, 0.62f, 0.155f, 0.68f, 0.008f, rgb(0xb197fc));
    p.pictures({
        {"train", 0.4f, 0.7f, 0.16f},
        {"racing_car", 0.7f, 0.7f, 0.12f, true},
        {"ball", 0.9f, 0.74f, 0.11f},
        {"puzzle_piece", 0.1f, 0.88f, 0.09f},
        {"dinosaur", 0.32f, 0.86f, 0.12f},
        {"basketball", 0.52f, 0.92f, 0.08f},
        {"crayon", 0.68f, 0.9f, 0.08f},
        {"gift", 0.88f, 0.9f, 0.1f},
    });
}

void pond(ScenePainter& p) {
    p.band(0, 0.42f, rgb(0xa5d8ff), rgb(0xf8f9fa));
    p.picture("sun", 0.5f, 0.1f, 0.13f);
    p.cloud(0.18f, 0.12f, 0.22f);
    p.cloud(0.82f, 0.15f, 0.2f);
    p.picture("bird", 0.34f, 0.22f, 0.06f);
    p.hill(0.36f, 0.03f, 1.4f, 0.5f, rgb(0x8ce99a), rgb(0x51cf66));
    p.pictures({
        {"tree", 0.08f, 0.32f, 0.18f},
        {"house", 0.72f, 0.33f, 0.13f},
        {"fir_tree", 0.92f, 0.34f, 0.15f},
        {"cow", 0.34f, 0.4f, 0.1f},
    });
    // The pond fills the middle, with reeds and lily pads.
    p.ellipse(0.5f, 0.7f, 0.52f, 0.26f, rgb(0x1c7ed6));
    p.ellipse(0.5f, 0.68f, 0.46f, 0.2f, rgb(0x339af0));
    // Each reed leans 0.01 to the right from 0.7 up to 0.5. The two brown heads sit on the tops at
    // 0.05 and 0.94 and have to move with them.
    for (float x : {0.04f, 0.07f, 0.93f, 0.96f}) p.line({{x, 0.7f}, {x + 0.01f, 0.5f}}, 0.008f, rgb(0x2b8a3e));
    p.ellipse(0.055f, 0.5f, 0.01f, 0.03f, rgb(0x8d5524));
    p.ellipse(0.945f, 0.5f, 0.01f, 0.03f, rgb(0x8d5524));
    for (const Vec2 pad : {Vec2{0.22f, 0.62f}, Vec2{0.62f, 0.56f}, Vec2{0.78f, 0.76f}, Vec2{0.4f, 0.82f}})
        p.ellipse(pad.x, pad.y, 0.06f, 0.025f, rgb(0x37b24d));
    // The frog and the blossom sit on lily pads painted just before: the frog at (0.22, 0.59) on
    // the pad at (0.22, 0.62), the blossom on the one at (0.78, 0.76). Each pair moves together.
    p.pictures({
        {"swan", 0.42f, 0.58f, 0.16f},
        {"duck", 0.75f, 0.62f, 0.11f, true},
        {"frog", 0.22f, 0.59f, 0.09f},
        {"fish", 0.6f, 0.76f, 0.08f},
        {"turtle", 0.25f, 0.76f, 0.1f},
        {"blossom", 0.79f, 0.74f, 0.06f},
    });
    // The front bank crests at 0.91 and covers the pond's lower edge, which reaches 0.96.
    p.hill(0.92f, 0.01f, 3, 0, rgb(0x69db7c), rgb(0x40c057));
    p.pictures({
        {"tulip", 0.06f, 0.9f, 0.1f},
        {"snail", 0.3f, 0.95f, 0.07f},
        {"chick", 0.55f, 0.94f, 0.07f},
        {"ladybug", 0.75f, 0.95f, 0.06f},
        {"rose", 0.93f, 0.9f, 0.09f},
    });
}

// The order here is the order all and names return. The name is a key of its own and need not
// match the function. The table is filled when the program starts, so another file's static
// initialiser must not count on it being ready.
const std::vector<PuzzlePicture> kPictures = {
    {"farm", &farm},     {"sea", &sea},       {"forest", &forest}, {"street", &street},
    {"space", &space},   {"beach", &beach},   {"safari", &safari}, {"winter", &winter},
    {"garden", &garden}, {"sky", &skyward},   {"party", &party},   {"toys", &toys},
    {"pond", &pond},
};

} // namespace

const std::vector<PuzzlePicture>& PuzzlePictures::all() { return kPictures; }

std::vector<std::string> PuzzlePictures::names() {
    std::vector<std::string> out;
    for (const PuzzlePicture& p : kPictures) out.push_back(p.name);
    return out;
}

// Returns a square bitmap at least one pixel wide, filled with light grey before the scene is
// painted. An unknown name gives a warning and the blank square rather than a failure, so a caller
// that must tell the two apart has to check the name first.
engine::Bitmap PuzzlePictures::draw(const std::string& name, int pixels) {
    engine::Bitmap bitmap(std::max(1, pixels), std::max(1, pixels), rgb(0xf1f3f5));
    const auto it = std::find_if(kPictures.begin(), kPictures.end(), [&](const PuzzlePicture& p) { return p.name == name; });
    if (it == kPictures.end()) {
        engine::Log::warning(engine::Log::cat("Game8_Puzzle: there is no puzzle picture named '", name, "'"));
        return bitmap;
    }
    ScenePainter painter(bitmap);
    it->paint(painter);
    return bitmap;
}

} // namespace zintaro::puzzle
