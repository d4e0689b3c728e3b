#include "games/puzzle/JigsawCut.h"

#include <algorithm>
#include <array>

namespace zintaro::puzzle {
namespace {

// One tab along an edge from (0, 0) to (1, 0), bulging towards +v at its full size: a shoulder,
// a neck that narrows, a round head and the same back down, as six cubic curves.
struct Curve {
    CutPoint p0, c1, c2, p1;
};
constexpr std::array<Curve, 6> kTab{{
    {{0.00f, 0.00f}, {0.20f, 0.00f}, {0.38f, -0.02f}, {0.42f, 0.04f}},
    {{0.42f, 0.04f}, {0.45f, 0.085f}, {0.33f, 0.11f}, {0.35f, 0.17f}},
    {{0.35f, 0.17f}, {0.37f, 0.22f}, {0.42f, 0.24f}, {0.50f, 0.24f}},
    {{0.50f, 0.24f}, {0.58f, 0.24f}, {0.63f, 0.22f}, {0.65f, 0.17f}},
    {{0.65f, 0.17f}, {0.67f, 0.11f}, {0.55f, 0.085f}, {0.58f, 0.04f}},
    {{0.58f, 0.04f}, {0.62f, -0.02f}, {0.80f, 0.00f}, {1.00f, 0.00f}},
}};
// The tab's head reaches 0.24 cells at size 1; the largest size drawn (1.1) gives kTabHeight.

CutPoint bezier(const Curve& c, float t) {
    const float s = 1 - t;
    const float a = s * s * s, b = 3 * s * s * t, d = 3 * s * t * t, e = t * t * t;
    return {a * c.p0.x + b * c.c1.x + d * c.c2.x + e * c.p1.x, a * c.p0.y + b * c.c1.y + d * c.c2.y + e * c.p1.y};
}

// The tab's points in (u, v), u along the edge from 0 to 1.
const std::vector<CutPoint>& tabPoints() {
    static const std::vector<CutPoint> points = [] {
        std::vector<CutPoint> p{kTab[0].p0};
        for (const Curve& c : kTab)
            for (int i = 1; i <= JigsawCut::kPointsPerCurve; ++i)
                p.push_back(bezier(c, static_cast<float>(i) / JigsawCut::kPointsPerCurve));
        return p;
    }();
    return points;
}

} // namespace

JigsawCut::JigsawCut(int side, const engine::RandomDraw& draw) : side_(std::max(1, side)) {
    auto edge = [&draw] {
        Edge e;
        e.sign = draw(0, 2) == 0 ? 1 : -1;
        e.shift = static_cast<float>(draw(0, 11) - 5) * 0.01f;                  // -0.05 .. 0.05
        e.height = 0.92f + static_cast<float>(draw(0, 10)) * 0.02f;             // 0.92 .. 1.1
        return e;
    };
    for (int i = 0; i < side_ * (side_ - 1); ++i) right_.push_back(edge());
    for (int i = 0; i < side_ * (side_ - 1); ++i) bottom_.push_back(edge());
}

int JigsawCut::rightEdge(int row, int column) const {
    if (row < 0 || row >= side_ || column < 0 || column >= side_ - 1) return 0;
    return right_[static_cast<size_t>(row) * (side_ - 1) + column].sign;
}

int JigsawCut::bottomEdge(int row, int column) const {
    if (row < 0 || row >= side_ - 1 || column < 0 || column >= side_) return 0;
    return bottom_[static_cast<size_t>(row) * side_ + column].sign;
}

std::vector<CutPoint> JigsawCut::edgePoints(const Edge& e, bool vertical, float at, float from) const {
    std::vector<CutPoint> out;
    const std::vector<CutPoint>& tab = tabPoints();
    out.reserve(tab.size());
    for (const CutPoint& p : tab) {
        // The knob moves along the edge by shift; the corners stay where they are.
        const float u = p.x + e.shift * 4 * p.x * (1 - p.x);
        const float v = static_cast<float>(e.sign) * p.y * e.height;
        out.push_back(vertical ? CutPoint{at + v, from + u} : CutPoint{from + u, at + v});
    }
    return out;
}

void JigsawCut::appendReversed(std::vector<CutPoint>& out, const std::vector<CutPoint>& edge) {
    // Every edge but its last point: that is the next edge's first.
    for (size_t i = edge.size() - 1; i > 0; --i) out.push_back(edge[i]);
}

std::vector<CutPoint> JigsawCut::outline(int row, int column) const {
    row = std::clamp(row, 0, side_ - 1);
    column = std::clamp(column, 0, side_ - 1);
    const auto x = static_cast<float>(column), y = static_cast<float>(row);
    std::vector<CutPoint> out;
    // Top, left to right.
    if (row == 0) out.push_back({x, y});
    else {
        const auto e = edgePoints(bottom_[static_cast<size_t>(row - 1) * side_ + column], false, y, x);
        out.insert(out.end(), e.begin(), e.end() - 1);
    }
    // Right, downwards.
    if (column == side_ - 1) out.push_back({x + 1, y});
    else {
        const auto e = edgePoints(right_[static_cast<size_t>(row) * (side_ - 1) + column], true, x + 1, y);
        out.insert(out.end(), e.begin(), e.end() - 1);
    }
    // Bottom, right to left.
    if (row == side_ - 1) out.push_back({x + 1, y + 1});
    else appendReversed(out, edgePoints(bottom_[static_cast<size_t>(row) * side_ + column], false, y + 1, x));
    // Left, upwards.
    if (column == 0) out.push_back({x, y + 1});
    else appendReversed(out, edgePoints(right_[static_cast<size_t>(row) * (side_ - 1) + column - 1], true, x, y));
    return out;
}

} // namespace zintaro::puzzle
