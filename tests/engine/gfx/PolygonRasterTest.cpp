#include <cmath>

#include <gtest/gtest.h>

#include "engine/gfx/PolygonRaster.h"

namespace {

using engine::AlphaMask;
using engine::Polygon;
using engine::PolygonRaster;
using engine::Vec2;

// A square turned 30°, on a grid that cuts its edges at every angle: the covered area is its own
// to within a fraction of a pixel per edge.
TEST(PolygonRaster, CoversTheAreaOfATurnedSquare) {
    Polygon square;
    for (int i = 0; i < 4; ++i) {
        const float a = 0.5236f + 1.5708f * static_cast<float>(i);
        square.push_back({32 + 20 * std::cos(a), 32 + 20 * std::sin(a)});
    }
    const AlphaMask m = PolygonRaster::mask(64, 64, {square});
    EXPECT_NEAR(m.area(), 2 * 20.0 * 20.0, 2.0); // side 20√2
    EXPECT_FLOAT_EQ(m.at(32, 32), 1.0f);
    EXPECT_FLOAT_EQ(m.at(2, 2), 0.0f);
}

// Two shapes cut along one wavy line, each run its own way round, cover every pixel exactly once
// between them: no seam, no overlap.
TEST(PolygonRaster, ShapesCutAlongOneLineCoverEachPixelOnce) {
    Polygon cut;
    for (int i = 0; i <= 40; ++i) cut.push_back({1.5f * i, 20 + 9 * std::sin(0.37f * i)});
    Polygon upper{{0, 0}, {60, 0}}, lower = cut;
    upper.insert(upper.end(), cut.rbegin(), cut.rend());
    lower.push_back({60, 40});
    lower.push_back({0, 40});
    const AlphaMask a = PolygonRaster::mask(60, 40, {upper}), b = PolygonRaster::mask(60, 40, {lower});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_NEAR(a.at(x, y) + b.at(x, y), 1.0f, 1e-4f) << x << "," << y;
}

// A stroke's boxes overlap at every bend; filled in one call they count once, and a blur keeps
// the covered area.
TEST(PolygonRaster, StrokeOverlapsCountOnceAndBlurKeepsTheArea) {
    const Polygon corner{{10, 10}, {50, 10}, {50, 50}};
    const AlphaMask line = PolygonRaster::mask(64, 64, PolygonRaster::stroke(corner, 4, false));
    EXPECT_LE(line.at(50, 10), 1.0f);
    EXPECT_NEAR(line.area(), 4.0 * (40 + 40 + 4), 4.0);
    const AlphaMask soft = PolygonRaster::blurred(line, 3);
    EXPECT_NEAR(soft.area(), line.area(), 1.0);
    EXPECT_LT(soft.at(30, 10), 1.0f);
    EXPECT_GT(soft.at(30, 14), 0.0f);
}

} // namespace
