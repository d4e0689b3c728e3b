#include "engine/render/TurnedQuad.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace engine {
namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool near(Vec2 a, Vec2 b, float tolerance) { return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance; }

} // namespace

std::optional<TurnedQuad> TurnedQuad::of(const Vec2 corners[4], const Vec2 uv[4], Rgba tint) {
    const Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    // Thinner than half a pixel across either pair of sides: the renderer's own triangles do.
    const float area = std::fabs(cross(e1, e2));
    if (area < 0.5f * std::max(std::hypot(e1.x, e1.y), std::hypot(e2.x, e2.y))) return std::nullopt;
    if (!near(corners[2], corners[0] + e1 + e2, 0.01f)) return std::nullopt;
    if (!near(uv[2], uv[0] + (uv[1] - uv[0]) + (uv[3] - uv[0]), 1e-4f)) return std::nullopt;
    TurnedQuad q;
    std::copy(corners, corners + 4, q.corners);
    std::copy(uv, uv + 4, q.uv);
    q.tint = tint;
    return q;
}

TurnedQuad TurnedQuad::within(float u0, float v0, float u1, float v1) const {
    const Vec2 du = uv[1] - uv[0], dv = uv[3] - uv[0];
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    // Where `start + step * k` stays in lo..hi, for k within a..b.
    const auto keep = [](float start, float step, float lo, float hi, float& a, float& b) {
        float p = (lo - start) / step, q = (hi - start) / step;
        if (p > q) std::swap(p, q);
        a = std::max(a, p);
        b = std::min(b, q);
    };
    if (du.y == 0 && dv.x == 0 && du.x != 0 && dv.y != 0) {
        keep(uv[0].x, du.x, u0, u1, s0, s1);
        keep(uv[0].y, dv.y, v0, v1, t0, t1);
    } else if (du.x == 0 && dv.y == 0 && du.y != 0 && dv.x != 0) {
        keep(uv[0].y, du.y, v0, v1, s0, s1);
        keep(uv[0].x, dv.x, u0, u1, t0, t1);
    } else {
        return *this;
    }
    if (s1 <= s0 || t1 <= t0) return *this;
    const Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    const auto at = [&](float s, float t) { return corners[0] + e1 * s + e2 * t; };
    const auto uvAt = [&](float s, float t) { return uv[0] + du * s + dv * t; };
    TurnedQuad q = *this;
    const float ss[4] = {s0, s1, s1, s0}, ts[4] = {t0, t0, t1, t1};
    for (int k = 0; k < 4; ++k) {
        q.corners[k] = at(ss[k], ts[k]);
        q.uv[k] = uvAt(ss[k], ts[k]);
    }
    return q;
}

namespace {

// Texel coordinates and distances to the edges in fixed point: 24 bits below the point.
constexpr int kFrac = 24;
constexpr int64_t kOne = int64_t{1} << kFrac, kHalf = kOne / 2;

// A quantity affine over the output pixels, exact in integers: at pixel (x, y) it is
// at + (x - ox) * dx + (y - oy) * dy, so stepping along a row by dx gives the same value at every
// pixel wherever the row is begun.
struct Affine {
    int64_t at = 0, dx = 0, dy = 0;
    double perDx = 0; // 1 / dx, or 0 for none: for estimates only
};

struct Sampler {
    const uint8_t* texels = nullptr;
    std::size_t stride = 0;
    // From a texel to the next one right and down; 0 in a picture one texel across.
    std::size_t right = 0, down = 0;
    // The quad's part of the picture, in texels, kept short of the last column and row so
    // that the next ones are there (weighed 1/256 at most).
    int64_t fxLo = 0, fxHi = 0, fyLo = 0, fyHi = 0;
    uint32_t ta = 256; // the tint's alpha, 256 for full
    // Each tinted channel by its value, in its place in an ARGB word.
    uint32_t tinted[3][256];
};

uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v; // R, G, B, A from the low byte up
}
static_assert(std::endian::native == std::endian::little, "a texel's bytes are read as one word");

// A texel's channels in 16-bit lanes: R, B, G, A from the low lane up.
uint64_t spread(uint32_t q) { return (q & 0x00FF00FFu) | static_cast<uint64_t>(q & 0xFF00FF00u) << 24; }

// Straight colour and alpha (0..255), tinted, alpha times the coverage (0..256), as ARGB.
template <bool Tinted>
uint32_t finish(const Sampler& s, uint32_t a, uint32_t r, uint32_t g, uint32_t b, uint32_t cover) {
    if constexpr (Tinted) {
        a = (a * s.ta * cover + 32768) >> 16;
        return a << 24 | s.tinted[0][r] | s.tinted[1][g] | s.tinted[2][b];
    } else {
        a = (a * cover + 128) >> 8;
        return a << 24 | r << 16 | g << 8 | b;
    }
}

// The picture filtered at (fx, fy) (texels, fixed point), 0 where all four texels are clear.
// Unclamped only where the clamp is known to change nothing.
template <bool Tinted, bool Clamped>
uint32_t sample(const Sampler& s, int64_t fx, int64_t fy, uint32_t cover) {
    if constexpr (Clamped) {
        fx = std::clamp(fx, s.fxLo, s.fxHi);
        fy = std::clamp(fy, s.fyLo, s.fyHi);
    }
    const uint8_t* p = s.texels + static_cast<std::size_t>(fy >> kFrac) * s.stride + static_cast<std::size_t>(fx >> kFrac) * 4;
    const uint32_t q0 = load(p), q1 = load(p + s.right), q2 = load(p + s.down), q3 = load(p + s.down + s.right);
    if (((q0 | q1 | q2 | q3) >> 24) == 0) return 0;
    // Inside a flat colour (most of a figure) all four are the same: nothing to filter.
    if (q0 == q1 && q0 == q2 && q0 == q3)
        return finish<Tinted>(s, q0 >> 24, q0 & 0xFF, (q0 >> 8) & 0xFF, (q0 >> 16) & 0xFF, cover);
    // Bilinear weights of 256 in all: each at most a rounding off the product of the fractions.
    const uint32_t ax = static_cast<uint32_t>(fx >> (kFrac - 8)) & 0xFF, ay = static_cast<uint32_t>(fy >> (kFrac - 8)) & 0xFF;
    const uint32_t w3 = (ax * ay + 128) >> 8, w1 = ax - w3, w2 = ay - w3, w0 = 256 - ax - ay + w3;
    if (((q0 & q1 & q2 & q3) >> 24) == 0xFF) {
        // All opaque: the colours filtered as they are, no division; no lane carries into the next.
        constexpr uint64_t round = 0x0000008000800080u, lanes = 0x000000FF00FF00FFu;
        const uint64_t v = ((spread(q0) * w0 + spread(q1) * w1 + spread(q2) * w2 + spread(q3) * w3 + round) >> 8) & lanes;
        return finish<Tinted>(s, 255, static_cast<uint32_t>(v) & 0xFF, static_cast<uint32_t>(v >> 32),
                              static_cast<uint32_t>(v >> 16) & 0xFF, cover);
    }
    // Filtered in premultiplied alpha, so transparent texels do not darken the edge.
    const uint32_t k0 = w0 * (q0 >> 24), k1 = w1 * (q1 >> 24), k2 = w2 * (q2 >> 24), k3 = w3 * (q3 >> 24);
    const uint32_t a = k0 + k1 + k2 + k3; // at most 255 << 8
    if (a == 0) return 0;
    // Each sum is below 1 << 24, exact as a float.
    const auto sum = [&](int shift) {
        return k0 * ((q0 >> shift) & 0xFF) + k1 * ((q1 >> shift) & 0xFF) + k2 * ((q2 >> shift) & 0xFF) +
               k3 * ((q3 >> shift) & 0xFF);
    };
    const float inv = 1.0f / static_cast<float>(a);
    const auto straight = [inv](uint32_t v) { return std::min(static_cast<uint32_t>(static_cast<float>(v) * inv + 0.5f), 255u); };
    return finish<Tinted>(s, (a + 128) >> 8, straight(sum(0)), straight(sum(8)), straight(sum(16)), cover);
}

int64_t fixed(double v) { return static_cast<int64_t>(std::llround(v * kOne)); }

// The smallest and largest x and y of four points.
struct Bounds {
    float x0, y0, x1, y1;
};
Bounds boundsOf(const Vec2 (&p)[4]) {
    Bounds b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec2& c : p) b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
    return b;
}

// Reads the picture's part once in memory order, a byte a cache line: the turned walk below
// crosses its rows every few pixels and would wait on each line it meets cold (a board of
// figures painted in turn evicts each one's picture before its next step). The reads do not
// wait on one another, so they overlap.
void warm(const Sampler& s, const Bitmap& src) {
    constexpr std::size_t kLine = 64;
    const auto last = [](int64_t v, int size) { return std::min(static_cast<std::size_t>(v >> kFrac) + 1, static_cast<std::size_t>(size - 1)); };
    const std::size_t y0 = static_cast<std::size_t>(s.fyLo >> kFrac), y1 = last(s.fyHi, src.height);
    const std::size_t x0 = static_cast<std::size_t>(s.fxLo >> kFrac) * 4, x1 = last(s.fxHi, src.width) * 4;
    uint32_t sum = 0;
    for (std::size_t y = y0; y <= y1; ++y) {
        const uint8_t* row = s.texels + y * s.stride;
        for (std::size_t x = x0; x <= x1; x += kLine) sum += row[x];
        sum += row[x1];
    }
    [[maybe_unused]] static volatile uint32_t sink;
    sink = sum; // kept, so the reads are made
}

// Where lo <= at + k * f.dx <= hi, narrowing k's range a..b: an estimate, exact values decide.
void narrow(int64_t at, const Affine& f, double lo, double hi, double& a, double& b) {
    if (f.dx == 0) {
        if (static_cast<double>(at) < lo || static_cast<double>(at) > hi) b = a - 1;
        return;
    }
    double p = (lo - static_cast<double>(at)) * f.perDx, q = (hi - static_cast<double>(at)) * f.perDx;
    if (p > q) std::swap(p, q);
    a = std::max(a, p);
    b = std::min(b, q);
}

// One bound on a quantity along a row: lo <= at + k * f.dx <= hi.
struct Bound {
    const Affine& f;
    int64_t at, lo, hi;
    bool holds(int64_t k) const {
        const int64_t v = at + k * f.dx;
        return v >= lo && v <= hi;
    }
};

// The k in from..to (exclusive) where all the bounds hold, exactly: one run, as each quantity
// is affine in k. Estimated in double, then its ends moved by the exact values.
template <std::size_t N>
std::pair<int, int> holding(const Bound (&bounds)[N], int from, int to) {
    double a = from, b = to - 1;
    for (const Bound& c : bounds)
        narrow(c.at, c.f, static_cast<double>(c.lo), static_cast<double>(c.hi), a, b);
    if (b < a) return {to, to};
    const auto all = [&bounds](int k) { return std::all_of(std::begin(bounds), std::end(bounds), [k](const Bound& c) { return c.holds(k); }); };
    int lo = static_cast<int>(std::ceil(a)), hi = static_cast<int>(std::floor(b)) + 1;
    while (lo < hi && !all(lo)) ++lo;
    while (hi > lo && !all(hi - 1)) --hi;
    if (lo == hi) return {to, to};
    while (lo > from && all(lo - 1)) --lo;
    while (hi < to && all(hi)) ++hi;
    return {lo, hi};
}

// Where the quad's pixels are: the picture's texel under each pixel centre and the distances
// inwards from the s = 0 and t = 0 sides (pixels), each across lenA and lenB pixels.
struct Layout {
    int ox = 0, oy = 0;
    Affine fx, fy, da, db;
    int64_t lenA = 0, lenB = 0;
};

template <bool Tinted>
void paintRows(const Sampler& s, const Layout& g, int x0, int y0, int x1, int y1, TurnedPixels& out) {
    for (int y = y0; y < y1; ++y) {
        const int64_t ky = y - g.oy;
        const int64_t fxRow = g.fx.at + ky * g.fx.dy, fyRow = g.fy.at + ky * g.fy.dy;
        const int64_t daRow = g.da.at + ky * g.da.dy, dbRow = g.db.at + ky * g.db.dy;
        // The row's pixels the shape may touch (a pixel to spare: the coverage decides).
        double a = x0 - g.ox, b = x1 - 1 - g.ox;
        narrow(daRow, g.da, -static_cast<double>(kHalf), static_cast<double>(g.lenA + kHalf), a, b);
        narrow(dbRow, g.db, -static_cast<double>(kHalf), static_cast<double>(g.lenB + kHalf), a, b);
        if (b < a) continue;
        const int lo = std::max(x0, g.ox + static_cast<int>(std::floor(a)) - 1);
        const int hi = std::min(x1, g.ox + static_cast<int>(std::ceil(b)) + 2);
        // The pixels wholly inside (coverage 1) whose texels need no clamping: painted the
        // same as the rest would be, with less work.
        const Bound free[4] = {{g.da, daRow, kHalf, g.lenA - kHalf},
                               {g.db, dbRow, kHalf, g.lenB - kHalf},
                               {g.fx, fxRow, s.fxLo, s.fxHi},
                               {g.fy, fyRow, s.fyLo, s.fyHi}};
        const auto [kLo, kHi] = holding(free, lo - g.ox, hi - g.ox);
        const int flo = g.ox + kLo, fhi = g.ox + kHi;
        uint32_t* row = out.argb.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(out.w);
        {
            const int64_t k = flo - g.ox;
            int64_t fx = fxRow + k * g.fx.dx, fy = fyRow + k * g.fy.dx;
            for (int x = flo; x < fhi; ++x, fx += g.fx.dx, fy += g.fy.dx) row[x - x0] = sample<Tinted, false>(s, fx, fy, 256);
        }
        // The rest on either side, smoothed over a pixel: half a pixel either side of each side.
        const int ends[2][2] = {{lo, flo}, {fhi, hi}};
        for (const auto& [from, to] : ends) {
            const int64_t k = from - g.ox;
            int64_t fx = fxRow + k * g.fx.dx, fy = fyRow + k * g.fy.dx, da = daRow + k * g.da.dx, db = dbRow + k * g.db.dx;
            for (int x = from; x < to; ++x, fx += g.fx.dx, fy += g.fy.dx, da += g.da.dx, db += g.db.dx) {
                const int64_t ma = std::clamp(std::min(da, g.lenA - da) + kHalf, int64_t{0}, kOne);
                const int64_t mb = std::clamp(std::min(db, g.lenB - db) + kHalf, int64_t{0}, kOne);
                const uint32_t cover = (static_cast<uint32_t>(ma >> (kFrac - 8)) * static_cast<uint32_t>(mb >> (kFrac - 8)) + 128) >> 8;
                if (cover != 0) row[x - x0] = sample<Tinted, true>(s, fx, fy, cover);
            }
        }
    }
}

} // namespace

bool paintTurned(const Bitmap& src, const TurnedQuad& quad, int clipX, int clipY, int clipW, int clipH,
                 TurnedPixels& out) {
    if (src.empty() || src.released()) return false;
    const auto [minX, minY, maxX, maxY] = boundsOf(quad.corners);
    // Half a pixel of smoothing beyond each edge.
    const int x0 = std::max(clipX, static_cast<int>(std::floor(minX - 0.5f)));
    const int y0 = std::max(clipY, static_cast<int>(std::floor(minY - 0.5f)));
    const int x1 = std::min(clipX + clipW, static_cast<int>(std::ceil(maxX + 0.5f)));
    const int y1 = std::min(clipY + clipH, static_cast<int>(std::ceil(maxY + 0.5f)));
    if (x1 <= x0 || y1 <= y0) return false;

    // Each pixel's place across the shape: p = corner0 + s * e1 + t * e2, with s and t in 0..1.
    // Everything below is worked out from the quad alone, in double, then held in fixed point
    // from the pixel (ox, oy): no value depends on where the painted part begins.
    const Vec2 c0 = quad.corners[0], e1 = quad.corners[1] - c0, e2 = quad.corners[3] - c0;
    const double det = static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x;
    if (!std::isfinite(det) || det == 0) return false;
    const double sx = e2.y / det, sy = -e2.x / det, tx = -e1.y / det, ty = e1.x / det;
    Layout g;
    g.ox = static_cast<int>(std::floor(c0.x));
    g.oy = static_cast<int>(std::floor(c0.y));
    const double bx = g.ox + 0.5 - c0.x, by = g.oy + 0.5 - c0.y; // pixel (ox, oy)'s centre from corner 0
    // Far enough from overflow over the quad's bounds (a pixel and more to spare).
    const double spanX = maxX - minX + 4, spanY = maxY - minY + 4, most = 0x1p60;
    bool fits = true;
    const auto affine = [&](double at, double dx, double dy) {
        at += bx * dx + by * dy;
        fits = fits && std::fabs(at) * kOne + (std::fabs(dx) * spanX + std::fabs(dy) * spanY) * kOne < most;
        if (!fits) return Affine{};
        const int64_t step = fixed(dx);
        return Affine{fixed(at), step, fixed(dy), step != 0 ? 1.0 / static_cast<double>(step) : 0};
    };
    const double acrossS = std::fabs(det) / std::hypot(e2.x, e2.y), acrossT = std::fabs(det) / std::hypot(e1.x, e1.y);
    g.da = affine(0, sx * acrossS, sy * acrossS);
    g.db = affine(0, tx * acrossT, ty * acrossT);
    const Vec2 du = quad.uv[1] - quad.uv[0], dv = quad.uv[3] - quad.uv[0];
    const double w = src.width, h = src.height;
    g.fx = affine(quad.uv[0].x * w - 0.5, (sx * du.x + tx * dv.x) * w, (sy * du.x + ty * dv.x) * w);
    g.fy = affine(quad.uv[0].y * h - 0.5, (sx * du.y + tx * dv.y) * h, (sy * du.y + ty * dv.y) * h);
    if (!fits) return false;
    g.lenA = fixed(acrossS);
    g.lenB = fixed(acrossT);

    Sampler s;
    s.texels = src.pixels.data();
    s.stride = src.stride();
    s.right = src.width > 1 ? 4 : 0;
    s.down = src.height > 1 ? s.stride : 0;
    // Texel coordinates are kept to the quad's part of the picture (clamping s and t to 0..1
    // where the picture's axes run along the quad's sides), and to the picture.
    const auto [uLo, vLo, uHi, vHi] = boundsOf(quad.uv);
    const auto texelAt = [](double at, double size) {
        const int64_t last = size > 1 ? fixed(size - 1) - 1 : 0;
        return std::min(fixed(std::clamp(at * size - 0.5, 0.0, size - 1)), last);
    };
    s.fxLo = texelAt(uLo, w);
    s.fxHi = texelAt(uHi, w);
    s.fyLo = texelAt(vLo, h);
    s.fyHi = texelAt(vHi, h);
    // 0..255 to 0..256, so full is exact.
    const auto tint = [](uint8_t v) { return static_cast<uint32_t>(v + (v >> 7)); };
    s.ta = tint(quad.tint.a);
    const uint32_t tr = tint(quad.tint.r), tg = tint(quad.tint.g), tb = tint(quad.tint.b);
    const bool tinted = quad.tint != Rgba{255, 255, 255, 255};
    for (uint32_t v = 0; tinted && v < 256; ++v) {
        s.tinted[0][v] = ((v * tr + 128) >> 8) << 16;
        s.tinted[1][v] = ((v * tg + 128) >> 8) << 8;
        s.tinted[2][v] = (v * tb + 128) >> 8;
    }

    out.x = x0;
    out.y = y0;
    out.w = x1 - x0;
    out.h = y1 - y0;
    out.argb.assign(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h), 0);
    warm(s, src);
    if (tinted) paintRows<true>(s, g, x0, y0, x1, y1, out);
    else paintRows<false>(s, g, x0, y0, x1, y1, out);
    return true;
}

} // namespace engine
