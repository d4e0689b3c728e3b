/*
 * Draws shapes, their coloured picture variants, UI panels and particles into bitmaps from signed
 * distance functions. A kind's name is looked up in a table built on first use; its function is
 * evaluated at the centre of each pixel, and the distance, scaled to pixels, becomes the edge
 * coverage that is blended in. Kinds live in a unit space with y up, while panels, discs and rings
 * are measured directly in pixels with y down. An unknown name gives a placeholder and one
 * warning. The tables do not change once made, so pointers into them stay valid.
 */
#include "engine/gfx/ShapeRasterizer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <mutex>
#include <numbers>
#include <set>

namespace engine {
namespace {

// ---- Signed distances -------------------------------------------------------
// Shapes are described in "unit" space: x to the right, y up, the shape's box
// filling [-1, 1] along its longer side. Negative inside, positive outside.

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float length(V2 a) { return std::sqrt(dot(a, a)); }

float sdCircle(V2 p, float r) { return length(p) - r; }

// half is the full half extent with the corners included, and r must not exceed its smaller side.
// With half 0.88 and r 0.12, the point (0.88, 0) gives q = (0.12, -0.76), so the result is 0.12 +
// 0 - 0.12 = 0: on the edge.
float sdRoundBox(V2 p, V2 half, float r) {
    const V2 q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r};
    const V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Close to the true distance near the edge, which is all coverage needs.
float sdEllipse(V2 p, V2 r) {
    const float k0 = length({p.x / r.x, p.y / r.y});
    const float k1 = length({p.x / (r.x * r.x), p.y / (r.y * r.y)});
    // At the centre both lengths are 0 and the quotient below would be 0 / 0; the nearest edge
    // there is the shorter half axis away.
    if (k1 <= 0.0f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

// Exact distance to a simple polygon (convex or not).
float sdPolygon(V2 p, const std::vector<V2>& v) {
    // d stays a squared distance through the loop, so a single root at the end is enough. The
    // polygon needs at least one vertex, and neighbouring vertices must differ, as the projection
    // divides by the squared edge length.
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0f;
    const std::size_t n = v.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const V2 e = v[j] - v[i];
        const V2 w = p - v[i];
        const V2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        d = std::min(d, dot(b, b));
        // The sign flips for each edge that a ray from p to the right crosses, so an odd number of
        // crossings means inside, whichever way round the vertices run. One end of the height test
        // is inclusive and the other is not, so a vertex at exactly p's height is not counted
        // twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdSegment(V2 p, V2 a, V2 b) {
    const V2 pa = p - a, ba = b - a;
    const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return length(pa - ba * h);
}

float sdPolyline(V2 p, const std::vector<V2>& pts) {
    // With fewer than two points there is no segment and the result stays 1e9, far outside.
    float d = 1e9f;
    for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, sdSegment(p, pts[i - 1], pts[i]));
    return d;
}

// A polygon with rounded corners and the same edges: every edge is moved in
// by `round`, and the distance to that smaller polygon less `round` puts the
// edges back where they were, with its convex corners rounded. The result is
// then centred and scaled so its box fills [-1, 1] along its longer side.
struct RoundedPolygon {
    // The vertices already moved inward by round, still in the coordinates they were given in.
    std::vector<V2> verts;
    float round;
    V2 centre;
    float scale = 1.0f;
    RoundedPolygon(std::vector<V2> v, float r) : round(r) {
        const std::size_t n = v.size();
        float area = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const V2 a = v[i], b = v[(i + 1) % n];
            // Twice the signed area. Only its sign matters: it tells which way round the vertices
            // run, so they may be listed either way.
            area += a.x * b.y - b.x * a.y;
        }
        const float side = area > 0.0f ? 1.0f : -1.0f; // counter-clockwise: inside is to the left
        auto inward = [&](V2 a, V2 b) {
            const V2 e = b - a;
            const float l = length(e);
            return V2{-e.y / l * side, e.x / l * side};
        };
        verts.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const V2 prev = v[(i + n - 1) % n], cur = v[i], next = v[(i + 1) % n];
            // Moving the corner by r / (1 + n1·n2) along the sum of the normals puts it exactly r
            // from both edges. At a right angle the dot product is 0 and the corner moves r along
            // each normal; the sharper the corner, the further it moves, so round must stay small
            // for thin spikes.
            const V2 n1 = inward(prev, cur), n2 = inward(cur, next);
            // Where the two moved edges meet.
            verts[i] = cur + (n1 + n2) * (r / (1.0f + dot(n1, n2)));
        }
        V2 lo = verts[0], hi = verts[0];
        for (const V2& q : verts) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        centre = (lo + hi) * 0.5f;
        // verts lie round inside the final outline, so r is added back to the half size. A square
        // reaching 1 with r = 0.1 has its vertices at 0.9, and 0.9 + 0.1 gives a scale of 1.
        scale = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + r;
    }
    // p is taken from unit space back to the vertices' coordinates, and the distance found there
    // is divided by scale, so the result is again in unit lengths, as paint() needs to turn it
    // into pixels.
    float operator()(V2 p) const { return (local(p * scale + centre)) / scale; }
    // The same shape where its vertices were given, unscaled: for building figures of parts.
    float local(V2 p) const { return sdPolygon(p, verts) - round; }
};

// Corners run counter-clockwise from startDeg: 90 puts the first one at the top, 0 at the right.
std::vector<V2> regular(int n, float radius, float startDeg) {
    std::vector<V2> v;
    for (int i = 0; i < n; ++i) {
        const float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * std::numbers::pi_v<float> / 180.0f;
        v.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return v;
}

// Outer and inner corners take turns, starting with a tip at the top. Five points give ten
// vertices 36 degrees apart.
std::vector<V2> starPoints(int points, float outer, float inner) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * std::numbers::pi_v<float> / 180.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

float sdHeart(V2 p) {
    // A heart made of two round lobes and a pointed bottom; its natural box is
    // 1.207 wide and 1.104 high with the tip at the origin.
    constexpr float k = 1.6568542f; // 1 / 0.6035534: half width to 1
    // The right half stands for both. Dividing by k turns x = 1 into the natural half width
    // 0.6035534, and adding half the natural height puts the middle of the heart at y = 0, so it
    // reaches about 0.914 up and down.
    V2 q{std::fabs(p.x) / k, p.y / k + 0.5517767f};
    float d;
    // Beyond the line x + y = 1 the nearest edge is the round lobe, a circle about (0.25, 0.75).
    // Below it, the nearest is either the notch at (0, 1) or the straight side.
    if (q.y + q.x > 1.0f) {
        d = length(q - V2{0.25f, 0.75f}) - std::numbers::sqrt2_v<float> / 4.0f;
    } else {
        const V2 top = q - V2{0.0f, 1.0f};
        // (m, m) is the nearest point of the side x = y; holding m at 0 or more stops it at the
        // tip. The side also gives the sign: right of it is outside.
        const float m = 0.5f * std::max(q.x + q.y, 0.0f);
        const V2 diag = q - V2{m, m};
        d = std::sqrt(std::min(dot(top, top), dot(diag, diag))) * (q.x - q.y >= 0.0f ? 1.0f : -1.0f);
    }
    return d * k;
}

float sdCrescent(V2 p) {
    // A disc with a smaller disc bitten out of its right side, shifted so the
    // remaining sickle is centred; it opens to the right.
    const V2 q = p + V2{-0.236f, 0.0f};
    // In q the sickle runs from x = -1 to its horns, where the two circles meet at x = 1 - 0.85² +
    // 0.5² = 0.5275. The middle of that is about -0.236, which the shift above cancels.
    return std::max(sdCircle(q, 1.0f), -sdCircle(q - V2{0.5f, 0.0f}, 0.85f));
}

using Sdf = std::function<float(V2)>;

// ---- Figures ----------------------------------------------------------------
// Shapes made of parts (discs, boxes, polygons) in any coordinates; Fitted finds
// their box and centres and scales them to [-1, 1] along the longer side, like
// every other kind.

struct Fitted {
    Sdf raw;
    V2 centre;
    float scale = 1.0f;
    // Measures the figure once, when it is made, by calling it at 149 × 149 points; drawing later
    // costs just a scale and a shift on top of the figure's own function.
    explicit Fitted(Sdf figure) : raw(std::move(figure)) {
        // Sample points lie symmetrically about the origin, so a figure that is
        // symmetric there keeps its box symmetric too.
        constexpr int n = 149; // odd, so the samples miss the round numbers the figures use
        // The grid spans [-1.5, 1.5] in steps of 3 / 149, about 0.02. Whatever a figure has beyond
        // that does not count towards its box, so parts must be placed within it.
        constexpr float extent = 1.5f, h = 2.0f * extent / n;
        V2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const V2 q{-extent + (static_cast<float>(i) + 0.5f) * h, -extent + (static_cast<float>(j) + 0.5f) * h};
                // Only points inside widen the box. A figure needs at least one, or lo and hi keep
                // their starting values and the scale comes out negative.
                if (raw(q) >= 0.0f) continue;
                lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
            }
        // The edge lies less than a step beyond the last sample inside.
        lo = lo - V2{h, h};
        // A whole step is added though the edge is usually nearer, so a figure may end slightly
        // short of ±1.
        hi = hi + V2{h, h};
        centre = (lo + hi) * 0.5f;
        scale = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f;
    }
    float operator()(V2 p) const { return raw(p * scale + centre) / scale; }
};

// A rounded polygon where its vertices are given.
Sdf polygonAt(std::vector<V2> v, float round) {
    // Uses local(), not the fitted call: the fit would centre and scale this part by itself and
    // pull it out of place among the others.
    return [shape = RoundedPolygon(std::move(v), round)](V2 p) { return shape.local(p); };
}
Sdf discAt(V2 c, float r) {
    return [c, r](V2 p) { return sdCircle(p - c, r); };
}
Sdf boxAt(V2 c, V2 half, float r) {
    return [c, half, r](V2 p) { return sdRoundBox(p - c, half, r); };
}
Sdf unionOf(std::vector<Sdf> parts) {
    // The nearest part decides. Where parts overlap, the value inside may be closer to 0 than the
    // true depth, but its sign stays right. No parts at all gives 1e9, outside everywhere.
    return [parts = std::move(parts)](V2 p) {
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}
// The figure mirrored left to right onto itself: parts given for x >= 0 appear on both sides.
Sdf mirroredX(Sdf half) {
    // The half is asked about x >= 0 alone, so what a part has left of the axis is dropped and
    // replaced by the mirror image.
    return [half = std::move(half)](V2 p) { return half(V2{std::fabs(p.x), p.y}); };
}
Sdf minus(Sdf shape, Sdf hole) {
    // Negating the hole swaps its inside and outside, and the larger value keeps what is in the
    // shape and out of the hole.
    return [shape = std::move(shape), hole = std::move(hole)](V2 p) { return std::max(shape(p), -hole(p)); };
}

struct Kind {
    // Must not contain an underscore: picture names are cut at their first one, so such a kind
    // could not be found by drawPicture.
    std::string name;
    Sdf sdf;
    // Must name a palette entry, as drawPicture uses the colour it finds without a check. It is a
    // view, so the text has to outlive the table, as a literal does.
    std::string_view color; // the kind's own palette colour for drawPicture("kind")
};

// Figures a child knows, each told apart from every other kind by its outline alone, also when
// turned (the shapes game turns its cards): none is a turned or mirrored copy of another.
void addFigures(std::vector<Kind>& k) {
    // Each figure goes through Fitted here, so its parts may use any convenient scale and
    // position.
    auto fig = [&k](const char* name, Sdf raw, std::string_view color) { k.push_back({name, Fitted(std::move(raw)), color}); };
    fig("star4", polygonAt(starPoints(4, 1.0f, 0.36f), 0.05f), "blue");
    fig("star6", polygonAt(starPoints(6, 1.0f, 0.55f), 0.05f), "pink");
    fig("burst", polygonAt(starPoints(12, 1.0f, 0.76f), 0.03f), "orange");
    fig("puff", mirroredX(unionOf({discAt({0.0f, 0.22f}, 0.55f), discAt({0.62f, -0.05f}, 0.4f),
                                   boxAt({0.0f, -0.15f}, {0.95f, 0.3f}, 0.3f)})),
        "blue");
    {
        // A disc and the triangle of its two tangents from the tip.
        constexpr float r = 0.6f, tip = 1.5f;
        // The points where the tangents touch the disc: ty = 0.36 / 1.5 = 0.24 and tx = 0.6 ·
        // √0.84, about 0.55. Ending the triangle there lets its sides run into the circle without
        // a kink.
        const float ty = r * r / tip, tx = r * std::sqrt(1.0f - (r * r) / (tip * tip));
        fig("drop", unionOf({discAt({0, 0}, r), polygonAt({{0.0f, tip}, {-tx, ty}, {tx, ty}}, 0.02f)}), "teal");
    }
    {
        // A zigzag whose two halves are the same turned by half a turn.
        const std::vector<V2> half{{-0.3f, 1.0f}, {0.4f, 1.0f}, {0.1f, 0.2f}, {0.5f, 0.2f}};
        std::vector<V2> v = half;
        // Negating a point turns it by half a turn. Adding the four in the same order carries on
        // around the outline, so the sides do not cross.
        for (const V2& q : half) v.push_back(q * -1.0f);
        fig("bolt", polygonAt(v, 0.04f), "yellow");
    }
    // Two discs of radius 1 at x = ±0.6 overlap in a lens with tips at y = ±0.8. The stem's top is
    // at -0.73, within the lens, so the two join.
    fig("leaf",
        unionOf({[](V2 p) { return std::max(sdCircle(p - V2{0.6f, 0.0f}, 1.0f), sdCircle(p + V2{0.6f, 0.0f}, 1.0f)); },
                 boxAt({0.0f, -0.95f}, {0.06f, 0.22f}, 0.05f)}),
        "green");
    {
        // Five round petals with deep notches between them: nothing like a hexagon.
        std::vector<Sdf> parts{discAt({0, 0}, 0.42f)};
        for (int i = 0; i < 5; ++i) {
            // The petals are 72 degrees apart with the first at the top. Their centres are about
            // 0.71 from each other, less than two radii of 0.4, so neighbours overlap, and the
            // middle disc closes the gap they leave at the centre.
            const float a = (90.0f + 72.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
            parts.push_back(discAt({0.6f * std::cos(a), 0.6f * std::sin(a)}, 0.4f));
        }
        fig("flower", unionOf(std::move(parts)), "pink");
    }
    // The doorway reaches down to -1.05 while the wall ends at -1, so the door cuts through the
    // bottom edge and leaves no sill.
    fig("hut",
        minus(unionOf({boxAt({0.0f, -0.35f}, {0.62f, 0.65f}, 0.04f), polygonAt({{0.0f, 1.0f}, {-0.98f, 0.08f}, {0.98f, 0.08f}}, 0.05f)}),
              boxAt({0.0f, -0.75f}, {0.17f, 0.3f}, 0.06f)),
        "red");
    fig("minnow",
        unionOf({[](V2 p) { return sdEllipse(p - V2{0.2f, 0.0f}, {0.78f, 0.5f}); },
                 polygonAt({{-0.4f, 0.0f}, {-1.05f, -0.52f}, {-1.05f, 0.52f}}, 0.05f)}),
        "orange");
    fig("pine",
        unionOf({polygonAt({{0.0f, 1.0f}, {-0.5f, 0.35f}, {0.5f, 0.35f}}, 0.04f),
                 polygonAt({{0.0f, 0.62f}, {-0.72f, -0.15f}, {0.72f, -0.15f}}, 0.04f),
                 polygonAt({{0.0f, 0.2f}, {-0.95f, -0.65f}, {0.95f, -0.65f}}, 0.04f),
                 boxAt({0.0f, -0.8f}, {0.17f, 0.22f}, 0.03f)}),
        "green");
    // The second term keeps the part of the ellipse above y = 0.05, which gives the cap a flat
    // underside.
    fig("toadstool",
        unionOf({[](V2 p) { return std::max(sdEllipse(p - V2{0.0f, 0.05f}, {1.0f, 0.8f}), -(p.y - 0.05f)); },
                 boxAt({0.0f, -0.3f}, {0.3f, 0.6f}, 0.14f)}),
        "red");
    // Folding both axes lets one bar and one disc stand for the whole bone with its four knobs.
    fig("bone", [](V2 p) {
            const V2 q{std::fabs(p.x), std::fabs(p.y)};
            return std::min(sdRoundBox(q, {0.66f, 0.17f}, 0.05f), sdCircle(q - V2{0.7f, 0.19f}, 0.25f));
        },
        "brown");
    // The wedge's far corners lie at x = 2, well outside the disc, so just its two straight sides
    // show: a mouth of about 70 degrees.
    fig("pie",
        minus(discAt({0, 0}, 1.0f), polygonAt({{0.0f, 0.0f}, {2.0f, 1.4f}, {2.0f, -1.4f}}, 0.0f)), "yellow");
    fig("tee", unionOf({boxAt({0.0f, 0.72f}, {0.95f, 0.26f}, 0.08f), boxAt({0.0f, -0.2f}, {0.26f, 0.9f}, 0.08f)}),
        "purple");
    // The arch is the upper half of a band from radius 0.5 to 1. The leg spans the same 0.5 to 1
    // in x and rises to y = 0.1, overlapping the arch so that no gap opens.
    fig("horseshoe",
        mirroredX(unionOf({[](V2 p) { return std::max(std::fabs(length(p) - 0.75f) - 0.25f, -p.y); },
                           boxAt({0.75f, -0.35f}, {0.25f, 0.45f}, 0.06f)})),
        "brown");
    fig("chevron", polygonAt({{-1.0f, -0.3f}, {0.0f, 0.7f}, {1.0f, -0.3f}, {0.62f, -0.7f}, {0.0f, -0.3f}, {-0.62f, -0.7f}}, 0.05f),
        "lime");
    fig("hourglass",
        polygonAt({{-0.75f, 1.0f}, {0.75f, 1.0f}, {0.13f, 0.0f}, {0.75f, -1.0f}, {-0.75f, -1.0f}, {-0.13f, 0.0f}}, 0.06f), "teal");
    fig("boat",
        unionOf({polygonAt({{-1.0f, -0.35f}, {1.0f, -0.35f}, {0.62f, -0.85f}, {-0.62f, -0.85f}}, 0.05f),
                 polygonAt({{0.0f, 1.0f}, {0.62f, -0.2f}, {-0.62f, -0.2f}}, 0.04f), boxAt({0.0f, -0.3f}, {0.06f, 0.2f}, 0.0f)}),
        "blue");
    fig("pawn",
        unionOf({discAt({0.0f, 0.62f}, 0.33f), polygonAt({{-0.28f, 0.3f}, {0.28f, 0.3f}, {0.55f, -0.7f}, {-0.55f, -0.7f}}, 0.03f),
                 boxAt({0.0f, 0.27f}, {0.42f, 0.07f}, 0.05f), boxAt({0.0f, -0.82f}, {0.75f, 0.18f}, 0.08f)}),
        "purple");
    fig("kitty",
        mirroredX(unionOf({discAt({0.0f, -0.1f}, 0.8f), polygonAt({{0.22f, 0.55f}, {0.8f, 0.2f}, {0.74f, 1.0f}}, 0.06f)})),
        "orange");
    fig("frame", minus(boxAt({0, 0}, {1.0f, 1.0f}, 0.12f), boxAt({0, 0}, {0.55f, 0.55f}, 0.06f)), "lime");
    fig("lolly", unionOf({discAt({0.0f, 0.35f}, 0.65f), boxAt({0.0f, -0.6f}, {0.09f, 0.45f}, 0.05f)}), "pink");
}

const std::vector<Kind>& kindTable() {
    // Built on first use and kept. The order here is the order in which kinds() and pictureNames()
    // list them.
    static const std::vector<Kind> table = [] {
        std::vector<Kind> k;
        k.push_back({"circle", [](V2 p) { return sdCircle(p, 1.0f); }, "blue"});
        // Reaches 0.88, not 1, so at the same size the square is drawn narrower than the circle.
        k.push_back({"square", [](V2 p) { return sdRoundBox(p, {0.88f, 0.88f}, 0.12f); }, "green"});
        k.push_back({"triangle", RoundedPolygon({{0.0f, 0.866f}, {-1.0f, -0.866f}, {1.0f, -0.866f}}, 0.1f),
                     "orange"});
        k.push_back({"star", RoundedPolygon(starPoints(5, 1.0f, 0.5f), 0.06f), "yellow"});
        k.push_back({"heart", sdHeart, "red"});
        k.push_back({"hexagon", RoundedPolygon(regular(6, 1.0f, 0.0f), 0.08f), "purple"});
        k.push_back({"pentagon", RoundedPolygon(regular(5, 1.0f, 90.0f), 0.08f),
                     "teal"});
        k.push_back({"diamond", RoundedPolygon({{0.0f, 1.0f}, {-0.8f, 0.0f}, {0.0f, -1.0f}, {0.8f, 0.0f}}, 0.08f),
                     "pink"});
        k.push_back({"oval", [](V2 p) { return sdEllipse(p, {1.0f, 0.68f}); }, "lime"});
        k.push_back({"rectangle", [](V2 p) { return sdRoundBox(p, {1.0f, 0.6f}, 0.1f); }, "teal"});
        k.push_back({"crescent", sdCrescent, "yellow"});
        k.push_back({"cross",
                     [](V2 p) {
                         return std::min(sdRoundBox(p, {1.0f, 0.34f}, 0.1f), sdRoundBox(p, {0.34f, 1.0f}, 0.1f));
                     },
                     "red"});
        // The radius is 1 / cos 22.5°, so the flat sides lie 1 from the centre, and starting at
        // 22.5 degrees makes four of them level or upright.
        k.push_back({"octagon", RoundedPolygon(regular(8, 1.0823922f, 22.5f), 0.08f), "pink"});
        k.push_back({"arrow",
                     RoundedPolygon({{-1.0f, 0.3f},
                                     {0.12f, 0.3f},
                                     {0.12f, 0.8f},
                                     {1.0f, 0.0f},
                                     {0.12f, -0.8f},
                                     {0.12f, -0.3f},
                                     {-1.0f, -0.3f}},
                                    0.06f),
                     "green"});
        k.push_back({"trapezoid", RoundedPolygon({{-1.0f, -0.62f}, {1.0f, -0.62f}, {0.58f, 0.62f}, {-0.58f, 0.62f}}, 0.08f),
                     "brown"});
        // A band from 0.72 - 0.28 = 0.44 to 0.72 + 0.28 = 1.
        k.push_back({"ring", [](V2 p) { return std::fabs(length(p) - 0.72f) - 0.28f; }, "purple"});
        k.push_back({"semicircle",
                     [](V2 p) {
                         // Lowers the disc's centre to y = -0.5, so the upper half that is kept
                         // runs from -0.5 to 0.5 and sits in the middle.
                         const V2 q = p + V2{0.0f, 0.5f};
                         return std::max(sdCircle(q, 1.0f), -q.y);
                     },
                     "orange"});
        k.push_back({"parallelogram",
                     RoundedPolygon({{-1.0f, -0.6f}, {0.5f, -0.6f}, {1.0f, 0.6f}, {-0.5f, 0.6f}}, 0.06f),
                     "blue"});
        addFigures(k);
        return k;
    }();
    return table;
}

const Kind* findKind(std::string_view name) {
    for (const Kind& k : kindTable())
        if (k.name == name) return &k;
    return nullptr;
}

void warnOnce(const std::string& key, std::string_view line) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    {
        std::lock_guard lock(mutex);
        // The key is remembered for the rest of the run. Callers put "kind:" or "picture:" in
        // front, so the same bad name is reported once for each way of asking. Logging happens
        // after the lock is released.
        if (!seen.insert(key).second) return;
    }
    Log::warning(line);
}

// ---- Painting ---------------------------------------------------------------

float coverage(float signedPixels) { return std::clamp(0.5f - signedPixels, 0.0f, 1.0f); }

// e0 and e1 must differ; callers with computed limits keep them apart by holding them to at least
// 1 pixel.
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Clamped before the conversion, so a value outside 0 to 255 cannot wrap around.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Multiplies the colour's own alpha, so a translucent colour stays translucent: alpha 128 at half
// coverage gives 64.
Rgba scaled(Rgba c, float alpha) { return c.withAlpha(toByte(c.a * alpha)); }

Rgba mixColor(Rgba a, Rgba b, float t) {
    return {toByte(a.r + (b.r - a.r) * t), toByte(a.g + (b.g - a.g) * t), toByte(a.b + (b.b - a.b) * t),
            toByte(a.a + (b.a - a.a) * t)};
}

Rgba darker(Rgba c, float amount) {
    const float k = 1.0f - std::clamp(amount, 0.0f, 1.0f);
    return {toByte(c.r * k), toByte(c.g * k), toByte(c.b * k), c.a};
}

// Paints a unit-space shape into a size × size square.
Bitmap paint(int size, const ShapeStyle& style, const Sdf& sdf) {
    Bitmap out(size, size);
    if (size <= 0) return out;
    const float half = static_cast<float>(size) * 0.5f;
    const float shadowOffset = style.shadow ? std::max(1.0f, style.shadowOffset * static_cast<float>(size)) : 0.0f;
    const float shadowSoft = style.shadow ? std::max(1.0f, style.shadowSoftness * static_cast<float>(size)) : 0.0f;
    // Room on each side for the shadow and for the half pixel by which a soft edge spreads past
    // the outline. Turning the shadow on therefore makes the shape itself smaller.
    const float pad = 1.0f + shadowOffset + shadowSoft;
    // Pixels for one unit length. At size 128 without a shadow it is 64 - 1 = 63; at size 1 it
    // would be negative, so 0.5 is the least.
    const float unit = std::max(0.5f, half - pad);
    // A fully transparent outline counts as none, so the fill then reaches the shape's edge.
    const float outline = style.outline.a > 0 ? std::max(0.0f, style.outlineWidth) : 0.0f;

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre and turns y upward. At size 128 the last column's centre
            // is 63.5 from the middle, half a pixel beyond an edge at 63, which is where coverage
            // reaches 0.
            const V2 p{(static_cast<float>(x) + 0.5f - half) / unit, (half - (static_cast<float>(y) + 0.5f)) / unit};
            const float d = sdf(p) * unit; // pixels
            if (style.shadow) {
                // Looking up the shape higher than p makes the shadow appear lower by shadowOffset
                // pixels. It is blended first, so the shape covers it.
                const float ds = sdf(p + V2{0.0f, shadowOffset / unit}) * unit;
                const float a = 1.0f - smoothstep(-shadowSoft, shadowSoft, ds);
                if (a > 0.0f) out.blend(x, y, scaled(style.shadowColor, a));
            }
            if (outline > 0.0f) {
                // The whole shape is laid down in the outline colour, then the fill goes on top,
                // shrunk by the outline's width. The outline therefore lies inside the shape's
                // edge, and no gap can show between the two.
                const float c = coverage(d);
                if (c > 0.0f) out.blend(x, y, scaled(style.outline, c));
            }
            // Coverage is 1 from half a pixel inside, 0.5 on the edge and 0 from half a pixel
            // outside. Adding outline moves that edge inward.
            const float c = coverage(d + outline);
            if (c > 0.0f) out.blend(x, y, scaled(style.fill, c));
        }
    }
    return out;
}

// Paints a pixel-space shape (x right, y down, pixel centres at +0.5).
template <class F>
void paintPixels(Bitmap& out, F&& sdfPixels, Rgba color) {
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const float c = coverage(sdfPixels(V2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
            if (c > 0.0f) out.blend(x, y, scaled(color, c));
        }
}

std::pair<std::string_view, std::string_view> splitPictureName(std::string_view name) {
    // "star_red" gives "star" and "red", and "star" gives an empty colour. Both parts are views
    // into name, which has to outlive them.
    const auto cut = name.find('_');
    if (cut == std::string_view::npos) return {name, {}};
    return {name.substr(0, cut), name.substr(cut + 1)};
}

const NamedColor* findColor(std::string_view name) {
    for (const NamedColor& c : ShapeRasterizer::palette())
        if (c.name == name) return &c;
    return nullptr;
}

} // namespace

const std::vector<std::string>& ShapeRasterizer::kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Kind& k : kindTable()) n.push_back(k.name);
        return n;
    }();
    return names;
}

bool ShapeRasterizer::hasKind(std::string_view kind) { return findKind(kind) != nullptr; }

Bitmap ShapeRasterizer::draw(std::string_view kind, int size, const ShapeStyle& style) {
    size = std::max(1, size);
    const Kind* k = findKind(kind);
    if (!k) {
        warnOnce("kind:" + std::string(kind), Log::cat("ShapeRasterizer: unknown shape '", kind, "', drawn as a placeholder"));
        return placeholder(size);
    }
    return paint(size, style, k->sdf);
}

Bitmap ShapeRasterizer::draw(std::string_view kind, int size, Rgba fill, Rgba outline, float outlineWidth) {
    // What is not set here, the shadow included, keeps the defaults of ShapeStyle.
    ShapeStyle style;
    style.fill = fill;
    style.outline = outline;
    style.outlineWidth = outlineWidth;
    return draw(kind, size, style);
}

const std::vector<NamedColor>& ShapeRasterizer::palette() {
    static const std::vector<NamedColor> colors = {
        {"red", Rgba::hex(0xE53935), Rgba::hex(0xB71C1C)},    {"orange", Rgba::hex(0xFB8C00), Rgba::hex(0xE65100)},
        {"yellow", Rgba::hex(0xFDD835), Rgba::hex(0xF29F05)}, {"lime", Rgba::hex(0x9CCC65), Rgba::hex(0x558B2F)},
        {"green", Rgba::hex(0x43A047), Rgba::hex(0x1B5E20)},  {"teal", Rgba::hex(0x26A69A), Rgba::hex(0x00695C)},
        {"blue", Rgba::hex(0x1E88E5), Rgba::hex(0x0D47A1)},   {"purple", Rgba::hex(0x8E24AA), Rgba::hex(0x4A148C)},
        {"pink", Rgba::hex(0xF06292), Rgba::hex(0xC2185B)},   {"brown", Rgba::hex(0x8D6E63), Rgba::hex(0x4E342E)},
    };
    return colors;
}

bool ShapeRasterizer::hasPicture(std::string_view name) {
    const auto [kind, color] = splitPictureName(name);
    // "star" and "star_" both split into an empty colour, so the underscore is looked for again:
    // the first is a picture, the second is not.
    return findKind(kind) && (color.empty() ? name.find('_') == std::string_view::npos : findColor(color) != nullptr);
}

std::string_view ShapeRasterizer::pictureOf(std::string_view name) {
    constexpr std::string_view prefix = "shape:";
    // "shape:star_red" becomes "star_red"; a name without the prefix comes back unchanged, so both
    // forms work. The result is a view into name.
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

Bitmap ShapeRasterizer::drawPicture(std::string_view name, int size) {
    size = std::max(1, size);
    if (!hasPicture(name)) {
        warnOnce("picture:" + std::string(name),
                 Log::cat("ShapeRasterizer: unknown shape picture '", name, "', drawn as a placeholder"));
        return placeholder(size);
    }
    const auto [kindName, colorName] = splitPictureName(name);
    // hasPicture has already found the kind and any colour given, so the lookups here need no
    // check.
    const Kind* kind = findKind(kindName);
    const NamedColor* color = findColor(colorName.empty() ? kind->color : colorName);
    ShapeStyle style;
    style.fill = color->color;
    style.outline = color->outline;
    // Grows with the picture, 4.48 pixels at 128, and stays at 1 pixel or more so that small ones
    // keep a visible outline.
    style.outlineWidth = std::max(1.0f, static_cast<float>(size) * 0.035f);
    return paint(size, style, kind->sdf);
}

std::vector<std::string> ShapeRasterizer::pictureNames() {
    std::vector<std::string> out;
    for (const std::string& k : kinds()) {
        // The bare name comes first, then one for each colour: 11 names a kind with the ten
        // colours of the palette.
        out.push_back(k);
        for (const NamedColor& c : palette()) out.push_back(k + "_" + c.name);
    }
    return out;
}

Bitmap ShapeRasterizer::placeholder(int size) {
    size = std::max(1, size);
    Bitmap out(size, size);
    const Rgba magenta{230, 0, 230}, white{255, 255, 255};
    // Four cells across, 16 pixels each at size 64. Below size 4 the division gives 0, so 1 is the
    // least, as the cell is divided by next.
    const int cell = std::max(1, size / 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.set(x, y, ((x / cell + y / cell) % 2 == 0) ? magenta : white);

    // A question mark: a hook, a stem and a dot, dark on a white halo.
    std::vector<V2> hook;
    for (int i = 0; i <= 24; ++i) {
        // The hook runs clockwise from 160 to -90 degrees and ends at (0, 0.08), straight above
        // the stem's foot, so the point added after the loop draws an upright stem.
        const float deg = 160.0f - 250.0f * static_cast<float>(i) / 24.0f;
        const float a = deg * std::numbers::pi_v<float> / 180.0f;
        hook.push_back({0.3f * std::cos(a), 0.38f + 0.3f * std::sin(a)});
    }
    hook.push_back({0.0f, -0.16f});
    const float half = static_cast<float>(size) * 0.5f;
    const float unit = half * 0.9f;
    auto mark = [&](V2 p) {
        // Taking 0.11 off the distance to the line gives it thickness and round ends; the dot is a
        // disc of its own below the stem.
        return std::min(sdPolyline(p, hook) - 0.11f, sdCircle(p - V2{0.0f, -0.52f}, 0.12f));
    };
    const float halo = std::max(1.0f, static_cast<float>(size) * 0.04f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const V2 p{(static_cast<float>(x) + 0.5f - half) / unit, (half - (static_cast<float>(y) + 0.5f)) / unit};
            const float d = mark(p) * unit;
            // The same mark grown by halo pixels, blended in white before the dark mark, so it
            // stands out on either colour of the checks.
            const float h = coverage(d - halo);
            if (h > 0.0f) out.blend(x, y, scaled(white, h));
            const float c = coverage(d);
            if (c > 0.0f) out.blend(x, y, scaled(Rgba{40, 20, 50}, c));
        }
    return out;
}

Bitmap ShapeRasterizer::roundedRect(int width, int height, float radius, Rgba color) {
    Bitmap out(std::max(1, width), std::max(1, height));
    const V2 centre{static_cast<float>(out.width) * 0.5f, static_cast<float>(out.height) * 0.5f};
    const float r = std::clamp(radius, 0.0f, std::min(centre.x, centre.y));
    // The centre serves as the half extent too, so the box fills the bitmap. Along the straight
    // sides the outermost pixel centres lie 0.5 inside and are fully covered, which leaves no soft
    // rim there.
    paintPixels(out, [&](V2 p) { return sdRoundBox(p - centre, centre, r); }, color);
    return out;
}

NineSliceArt ShapeRasterizer::makeRoundedPanel(int width, int height, float radius, Rgba color, float shade) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The lip follows the corner radius: 28 gives 9.8, rounded to 10 pixels. Radii under 4 count
    // as 4 and give 1.
    const int lip = std::max(1, static_cast<int>(std::lround(std::max(radius, 4.0f) * 0.35f)));
    const float r = std::clamp(radius, 0.0f, std::min(width, height - lip) * 0.5f);

    NineSliceArt art;
    art.bitmap = Bitmap(width, height);
    Bitmap& out = art.bitmap;
    // The lip: the whole panel in the shaded colour, showing below the face.
    const V2 full{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    paintPixels(out, [&](V2 p) { return sdRoundBox(p - full, full, r); }, darker(color, shade));
    // The face, lifted by the lip, with a soft highlight along its top edge.
    const V2 face{static_cast<float>(width) * 0.5f, static_cast<float>(height - lip) * 0.5f};
    // The highlight fades out over the height of the corners; at least 1 keeps the fade's two
    // limits apart when the corners are square.
    const float glow = std::max(1.0f, r);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float c = coverage(sdRoundBox(p - face, face, r));
            if (c <= 0.0f) continue;
            // With r = 28 the colour is mixed with up to 18% white at the top, 9% at y = 14 and
            // none from y = 28 down.
            const float light = 0.18f * (1.0f - smoothstep(0.0f, glow, p.y));
            // The white takes the colour's own alpha, so the mix lightens the face without
            // changing how opaque it is.
            out.blend(x, y, scaled(mixColor(color, Rgba{255, 255, 255, color.a}, light), c));
        }
    // Rounded up so that a corner falls wholly in the part that is not stretched. The bottom
    // border holds the lip as well: for a radius of 28 and a lip of 10 the borders are 28, and 38
    // below.
    const int border = static_cast<int>(std::ceil(r));
    art.left = art.right = art.top = border;
    art.bottom = border + lip;
    return art;
}

Bitmap ShapeRasterizer::circle(int size, Rgba color) {
    Bitmap out(std::max(1, size), std::max(1, size));
    const float h = static_cast<float>(out.width) * 0.5f;
    paintPixels(out, [&](V2 p) { return sdCircle(p - V2{h, h}, h); }, color);
    return out;
}

Bitmap ShapeRasterizer::ring(int size, float thickness, Rgba color) {
    Bitmap out(std::max(1, size), std::max(1, size));
    const float h = static_cast<float>(out.width) * 0.5f;
    const float t = std::clamp(thickness, 0.5f, h);
    // The band's middle is half the thickness in from the border: 256 across and 28 thick gives
    // 114 ± 14, from 100 to 128. A thickness of h closes the hole.
    paintPixels(out, [&](V2 p) { return std::fabs(length(p - V2{h, h}) - (h - t * 0.5f)) - t * 0.5f; }, color);
    return out;
}

Bitmap ShapeRasterizer::particleDot(int size, Rgba color) {
    Bitmap out(std::max(1, size), std::max(1, size));
    const float h = static_cast<float>(out.width) * 0.5f;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const float r = length(V2{static_cast<float>(x) + 0.5f - h, static_cast<float>(y) + 0.5f - h}) / h;
            // Full strength out to 0.45 of the half width and nothing from 0.95 on, so the dot
            // fades out before it reaches the bitmap's border.
            const float a = 1.0f - smoothstep(0.45f, 0.95f, r);
            if (a > 0.0f) out.set(x, y, scaled(color, a));
        }
    return out;
}

Bitmap ShapeRasterizer::particleStar(int size, Rgba color) {
    Bitmap out(std::max(1, size), std::max(1, size));
    // Fitting the star does not depend on size or colour, so one is made and shared by later
    // calls.
    static const RoundedPolygon star(starPoints(5, 1.0f, 0.45f), 0.08f);
    const float h = static_cast<float>(out.width) * 0.5f;
    const float unit = h * 0.82f;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f - h, h - (static_cast<float>(y) + 0.5f)};
            // The star expects unit lengths, so p is divided by unit and the distance is
            // multiplied back into pixels for coverage.
            const float body = coverage(star(p * (1.0f / unit)) * unit);
            const float g = 1.0f - smoothstep(0.0f, 1.0f, length(p) / h);
            // The larger of star and glow is taken, not the sum, so alpha stays within 1. The glow
            // is 0 at distance h; half way there g is 0.5 and it adds 0.4 · 0.25 = 0.1 outside the
            // star.
            const float a = std::max(body, 0.4f * g * g);
            if (a > 0.0f) out.set(x, y, scaled(color, a));
        }
    return out;
}

} // namespace engine
