/*
 * Turns closed polygons into per-pixel coverage and composites colour through it. mask does the
 * core work: it takes the polygons' edges from top to bottom, samples several rows within each
 * pixel row, and turns the spans whose winding sum is not zero into coverage. fillGradient clips
 * the polygons' bounding box to the target, runs mask on that box alone and blends the covered
 * pixels; fill is the same with one colour at both ends. stroke yields boxes meant for one such
 * call, and blurred softens a finished mask that paint can lay down. Nothing is kept between
 * calls.
 */
#include "engine/gfx/PolygonRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One edge, its upper point first, so that an edge shared by two polygons gives the very same
// crossings in both whichever way each of them runs along it.
struct Edge {
    // The upper point has the smaller y. edgesOf drops level edges, so y0 < y1 holds and the slope
    // never divides by zero.
    float x0, y0, x1, y1;
    float slope; // dx / dy
    int winding; // +1 downwards, -1 upwards
};

struct Crossing {
    float x;
    int winding;
};

// Level edges are left out because a sample row has no single crossing with them, and their
// neighbours already bound the area. The modulo joins the last point back to the first.
std::vector<Edge> edgesOf(const std::vector<Polygon>& polygons, Vec2 offset) {
    std::vector<Edge> edges;
    for (const Polygon& polygon : polygons) {
        const size_t n = polygon.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = polygon[i] + offset, b = polygon[(i + 1) % n] + offset;
            if (a.y == b.y || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
                continue;
            int winding = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                winding = -1;
            }
            edges.push_back({a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), winding});
        }
    }
    // mask takes edges in through one index that only moves forward, which needs them ordered by
    // their upper end.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
    return edges;
}

// Adds weight × the covered share of each pixel of the span [xa, xb) of one sub-row: the end
// pixels directly, the whole pixels between through a running difference.
void addSpan(float xa, float xb, float weight, int width, std::vector<float>& partial, std::vector<float>& runs) {
    // Example: the span 1.25 to 3.5 with weight 1 adds 0.75 to partial[1] and 0.5 to partial[3],
    // and puts +1 in runs[2] and -1 in runs[3], so the running sum covers pixel 2 alone.
    xa = std::clamp(xa, 0.0f, static_cast<float>(width));
    xb = std::clamp(xb, 0.0f, static_cast<float>(width));
    if (xb <= xa) return;
    const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) {
        partial[ia] += (xb - xa) * weight;
        return;
    }
    partial[ia] += (static_cast<float>(ia + 1) - xa) * weight;
    runs[ia + 1] += weight;
    runs[ib] -= weight;
    // A span reaching the right border has ib == width: there is no end pixel to fill, and the
    // runs entry above lands in the extra slot that mask allocates.
    if (ib < width) partial[ib] += (xb - static_cast<float>(ib)) * weight;
}

Rgba scaledAlpha(Rgba c, float coverage) {
    return c.withAlpha(static_cast<uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * c.a)));
}

Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// One pass of a box blur along rows (step 1) or columns (step width).
void boxPass(const std::vector<float>& in, std::vector<float>& out, int count, int length, int stride, int step,
             int radius) {
    // The divisor stays the full window even where the window hangs over the border and reads
    // zeros, so coverage fades towards the border.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < count; ++line) {
        const size_t base = static_cast<size_t>(line) * stride;
        auto value = [&](int i) { return i < 0 || i >= length ? 0.0f : in[base + static_cast<size_t>(i) * step]; };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += value(i);
        for (int i = 0; i < length; ++i) {
            out[base + static_cast<size_t>(i) * step] = sum * scale;
            // Slides the window one place without summing it again. The value leaving it is read
            // from in after out was written at that place, so the two must be different buffers.
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

} // namespace

double AlphaMask::area() const {
    double sum = 0;
    for (float a : alpha) sum += a;
    return sum;
}

AlphaMask PolygonRaster::mask(int width, int height, const std::vector<Polygon>& polygons, Vec2 offset) {
    AlphaMask out(width, height);
    if (out.empty()) return out;
    const std::vector<Edge> edges = edgesOf(polygons, offset);
    std::vector<float> partial(static_cast<size_t>(width) + 1), runs(static_cast<size_t>(width) + 1);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    constexpr float weight = 1.0f / kSubRows;
    for (int y = 0; y < height; ++y) {
        bool touched = false;
        for (int s = 0; s < kSubRows; ++s) {
            // Sample rows sit in the middle of their strips: with 8 per pixel, row 0 is sampled at
            // 0.0625, 0.1875 and so on up to 0.9375.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(&edges[next++]);
            // An edge counts for y0 <= sy < y1. With the lower end left out, a corner lying
            // exactly on a sample row is counted for one of its two edges, not both.
            std::erase_if(active, [sy](const Edge* e) { return e->y1 <= sy; });
            if (active.empty()) continue;
            crossings.clear();
            for (const Edge* e : active)
                if (e->y0 <= sy) crossings.push_back({e->x0 + (sy - e->y0) * e->slope, e->winding});
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // Polygons are closed, so the sum returns to zero past the last crossing. Overlaps
                // of the same turning sense reach 2 or more and still count as one span.
                winding += crossings[i].winding;
                if (winding != 0) addSpan(crossings[i].x, crossings[i + 1].x, weight, width, partial, runs);
            }
            touched = true;
        }
        // The row stays at zero, and both buffers are still clear from the last row that used
        // them.
        if (!touched) continue;
        float run = 0;
        float* row = out.alpha.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            run += runs[x];
            // Float rounding over the summed sub-rows can pass 1 slightly.
            row[x] = std::min(1.0f, partial[x] + run);
        }
        std::fill(partial.begin(), partial.end(), 0.0f);
        std::fill(runs.begin(), runs.end(), 0.0f);
    }
    return out;
}

void PolygonRaster::fill(Bitmap& target, const std::vector<Polygon>& polygons, Rgba color) {
    fillGradient(target, polygons, color, color, 0, 0);
}

void PolygonRaster::fillGradient(Bitmap& target, const std::vector<Polygon>& polygons, Rgba top, Rgba bottom, float y0,
                                 float y1) {
    // Only the box the polygons span is rasterised.
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    for (const Polygon& polygon : polygons)
        for (const Vec2& p : polygon) {
            lx = std::min(lx, p.x), ly = std::min(ly, p.y);
            hx = std::max(hx, p.x), hy = std::max(hy, p.y);
        }
    // Without a single point the limits keep their starting values, lx stays above hx, and nothing
    // is drawn.
    if (!(lx <= hx && ly <= hy)) return;
    const int bx = std::max(0, static_cast<int>(std::floor(lx)));
    const int by = std::max(0, static_cast<int>(std::floor(ly)));
    const int ex = std::min(target.width, static_cast<int>(std::ceil(hx)) + 1);
    const int ey = std::min(target.height, static_cast<int>(std::ceil(hy)) + 1);
    if (ex <= bx || ey <= by) return;
    // The shift is by whole pixels, so edges keep their fractions and the coverage equals that of
    // a mask over the full target.
    const AlphaMask m = mask(ex - bx, ey - by, polygons, {-static_cast<float>(bx), -static_cast<float>(by)});
    for (int y = 0; y < m.height; ++y) {
        const float row = static_cast<float>(by + y) + 0.5f;
        // Taken at the pixel row's centre: from y0 = 10 to y1 = 20, row 14 gives 0.45. When y1 is
        // not below y0 the top colour is used throughout, which is what fill relies on.
        const float t = y1 > y0 ? std::clamp((row - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        const Rgba c = mix(top, bottom, t);
        for (int x = 0; x < m.width; ++x)
            if (const float a = m.alpha[static_cast<size_t>(y) * m.width + x]; a > 0)
                target.blend(bx + x, by + y, scaledAlpha(c, a));
    }
}

void PolygonRaster::paint(Bitmap& target, const AlphaMask& m, Rgba color, int x, int y) {
    for (int my = 0; my < m.height; ++my)
        for (int mx = 0; mx < m.width; ++mx)
            if (const float a = m.alpha[static_cast<size_t>(my) * m.width + mx]; a > 0)
                target.blend(x + mx, y + my, scaledAlpha(color, a));
}

std::vector<Polygon> PolygonRaster::stroke(const Polygon& line, float width, bool closed) {
    std::vector<Polygon> boxes;
    const size_t n = line.size();
    if (n < 2 || width <= 0) return boxes;
    const float h = width / 2;
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = line[i], b = line[(i + 1) % n];
        const Vec2 d = b - a;
        const float len = d.length();
        // A repeated point has no direction and would divide by zero below.
        if (len <= 0) continue;
        // u runs along the segment and v across it, both half the width long. From (0, 0) to (10,
        // 0) at width 4 the box spans x -2 to 12 and y -2 to 2.
        const Vec2 u = d / len * h, v{-u.y, u.x};
        // The same turning sense for every box, so overlapping boxes add up rather than cancel.
        boxes.push_back({a - u - v, b + u - v, b + u + v, a - u + v});
    }
    return boxes;
}

AlphaMask PolygonRaster::blurred(const AlphaMask& m, int radius) {
    if (radius <= 0 || m.empty()) return m;
    AlphaMask out = m;
    std::vector<float> tmp(out.alpha.size());
    // Each round blurs rows into tmp and columns back into out, so the result ends in out.
    // Coverage spreads up to 3 × radius pixels each way.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(out.alpha, tmp, m.height, m.width, m.width, 1, radius);
        boxPass(tmp, out.alpha, m.width, m.height, 1, m.width, radius);
    }
    return out;
}

} // namespace engine
