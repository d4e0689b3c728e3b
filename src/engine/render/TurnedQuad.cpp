#include "engine/render/TurnedQuad.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

bool paintTurned(const Bitmap& src, const TurnedQuad& quad, int clipX, int clipY, int clipW, int clipH,
                 TurnedPixels& out) {
    if (src.empty() || src.released()) return false;
    float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
    for (const Vec2& c : quad.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Half a pixel of smoothing beyond each edge.
    const int x0 = std::max(clipX, static_cast<int>(std::floor(minX - 0.5f)));
    const int y0 = std::max(clipY, static_cast<int>(std::floor(minY - 0.5f)));
    const int x1 = std::min(clipX + clipW, static_cast<int>(std::ceil(maxX + 0.5f)));
    const int y1 = std::min(clipY + clipH, static_cast<int>(std::ceil(maxY + 0.5f)));
    if (x1 <= x0 || y1 <= y0) return false;
    out.x = x0;
    out.y = y0;
    out.w = x1 - x0;
    out.h = y1 - y0;
    out.argb.assign(static_cast<std::size_t>(out.w) * out.h, 0);

    // Each pixel's place across the shape: p = corner0 + s * e1 + t * e2, with s and t in 0..1.
    const Vec2 e1 = quad.corners[1] - quad.corners[0], e2 = quad.corners[3] - quad.corners[0];
    const float det = cross(e1, e2);
    const float dsdx = e2.y / det, dtdx = -e1.y / det; // along a row
    // The shape's width across each pair of edges, in pixels, for the smoothing.
    const float acrossS = std::fabs(det) / std::hypot(e2.x, e2.y), acrossT = std::fabs(det) / std::hypot(e1.x, e1.y);
    const Vec2 du = quad.uv[1] - quad.uv[0], dv = quad.uv[3] - quad.uv[0];
    const int w = src.width, h = src.height;
    const float tr = quad.tint.r / 255.0f, tg = quad.tint.g / 255.0f, tb = quad.tint.b / 255.0f;
    const float ta = quad.tint.a / 255.0f;
    // A pixel is touched while s and t are within half a pixel of 0..1.
    const float marginS = 0.5f / acrossS, marginT = 0.5f / acrossT;
    const uint8_t* texels = src.pixels.data();
    const auto texel = [texels, w](int x, int y) {
        uint32_t v;
        std::memcpy(&v, texels + (static_cast<std::size_t>(y) * w + x) * 4, 4);
        return v; // R, G, B, A from the low byte up
    };
    static_assert(std::endian::native == std::endian::little, "a texel's bytes are read as one word");
    const auto channel = [](float v) { return static_cast<uint32_t>(std::min(v + 0.5f, 255.0f)); };
    for (int y = y0; y < y1; ++y) {
        // s and t are worked out afresh at each pixel (not stepped along the row), so a pixel
        // gets the same colour wherever the painted part begins.
        const float dy = static_cast<float>(y) + 0.5f - quad.corners[0].y;
        const float rowS = -dy * e2.x / det, rowT = dy * e1.x / det;
        // The row's pixels the shape may touch: where s, then t, are in range.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        const auto within = [&](float at0, float step, float margin) {
            // at0 + step * dx in (-margin, 1 + margin), dx = x + 0.5 - corner0.x
            const float base = 0.5f - quad.corners[0].x;
            if (std::fabs(step) < 1e-12f) {
                if (at0 <= -margin || at0 >= 1 + margin) hi = lo;
                return;
            }
            float a0 = (-margin - at0) / step - base, a1 = (1 + margin - at0) / step - base;
            if (a0 > a1) std::swap(a0, a1);
            lo = std::max(lo, std::floor(a0));
            hi = std::min(hi, std::ceil(a1) + 1);
        };
        within(rowS, dsdx, marginS);
        within(rowT, dtdx, marginT);
        uint32_t* row = out.argb.data() + static_cast<std::size_t>(y - y0) * out.w;
        for (int x = static_cast<int>(lo); x < static_cast<int>(hi); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - quad.corners[0].x;
            const float s = rowS + dx * dsdx, t = rowT + dx * dtdx;
            const float coverS = std::clamp(std::min(s, 1 - s) * acrossS + 0.5f, 0.0f, 1.0f);
            const float coverT = std::clamp(std::min(t, 1 - t) * acrossT + 0.5f, 0.0f, 1.0f);
            const float cover = coverS * coverT;
            if (cover <= 0) continue;
            const float sc = std::clamp(s, 0.0f, 1.0f), tc = std::clamp(t, 0.0f, 1.0f);
            const float fx = (quad.uv[0].x + sc * du.x + tc * dv.x) * static_cast<float>(w) - 0.5f;
            const float fy = (quad.uv[0].y + sc * du.y + tc * dv.y) * static_cast<float>(h) - 0.5f;
            // fx, fy >= -0.5 here, so truncating after a shift is the floor.
            const int ix = static_cast<int>(fx + 1.0f) - 1, iy = static_cast<int>(fy + 1.0f) - 1;
            const float ax = fx - static_cast<float>(ix), ay = fy - static_cast<float>(iy);
            const int cx0 = std::clamp(ix, 0, w - 1), cx1 = std::min(ix + 1, w - 1);
            const int cy0 = std::clamp(iy, 0, h - 1), cy1 = std::min(iy + 1, h - 1);
            const uint32_t q[4] = {texel(cx0, cy0), texel(cx1, cy0), texel(cx0, cy1), texel(cx1, cy1)};
            if (((q[0] | q[1] | q[2] | q[3]) >> 24) == 0) continue; // all four clear
            const float k[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
            // Filtered in premultiplied alpha, so transparent texels do not darken the edge.
            float a = 0, r = 0, g = 0, b = 0;
            for (int n = 0; n < 4; ++n) {
                const float wa = k[n] * static_cast<float>(q[n] >> 24);
                a += wa;
                r += wa * static_cast<float>(q[n] & 0xFF);
                g += wa * static_cast<float>((q[n] >> 8) & 0xFF);
                b += wa * static_cast<float>((q[n] >> 16) & 0xFF);
            }
            if (a <= 0) continue;
            const float inv = 1.0f / a;
            row[x - x0] = channel(a * ta * cover) << 24 | channel(r * inv * tr) << 16 | channel(g * inv * tg) << 8 |
                          channel(b * inv * tb);
        }
    }
    return true;
}

} // namespace engine
