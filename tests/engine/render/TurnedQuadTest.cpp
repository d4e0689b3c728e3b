// A picture painted turned: where its texels land, what a clip or a crop to its drawn part
// changes (nothing, where both paint), and which shapes it takes.
#include <gtest/gtest.h>

#include "engine/render/TurnedQuad.h"

namespace engine {
namespace {

// A 16 x 16 picture, clear but for a red square at its top-left and a blue one at its bottom-right.
Bitmap corners() {
    Bitmap b(16, 16);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) {
            b.set(x, y, Rgba{255, 0, 0});
            b.set(x + 8, y + 8, Rgba{0, 0, 255});
        }
    return b;
}

TurnedQuad square(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 at[4] = {a, b, c, d};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return *TurnedQuad::of(at, uv, Rgba{255, 255, 255});
}

uint32_t at(const TurnedPixels& p, int x, int y) { return p.argb[static_cast<std::size_t>((y - p.y) * p.w + (x - p.x))]; }

TEST(TurnedQuad, AQuarterTurnPutsEachCornerOfThePictureWhereItTurnsTo) {
    const Bitmap pic = corners();
    // Turned a quarter clockwise on screen (y down): the picture's top-left goes to the top-right.
    const TurnedQuad q = square({132, 100}, {132, 132}, {100, 132}, {100, 100});
    TurnedPixels out;
    ASSERT_TRUE(paintTurned(pic, q, 0, 0, 400, 400, out));
    EXPECT_EQ(at(out, 125, 107), 0xFFFF0000u) << "red, top-right";
    EXPECT_EQ(at(out, 107, 125), 0xFF0000FFu) << "blue, bottom-left";
    EXPECT_EQ(at(out, 107, 107) >> 24, 0u) << "clear elsewhere";
}

TEST(TurnedQuad, AClipOrACropToTheDrawnPartChangesNoPixelItPaints) {
    const Bitmap pic = corners();
    const TurnedQuad q = square({120, 90}, {150.5f, 111.2f}, {129.3f, 141.7f}, {98.8f, 120.5f}); // about 35 degrees
    TurnedPixels whole, clipped, cropped;
    ASSERT_TRUE(paintTurned(pic, q, 0, 0, 400, 400, whole));
    ASSERT_TRUE(paintTurned(pic, q, 110, 100, 17, 23, clipped));
    EXPECT_EQ(clipped.x, 110);
    EXPECT_EQ(clipped.w, 17);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y)
        for (int x = clipped.x; x < clipped.x + clipped.w; ++x) ASSERT_EQ(at(clipped, x, y), at(whole, x, y)) << x << ", " << y;
    // The drawn part (with a texel to spare) is painted alike, over a smaller area.
    ASSERT_TRUE(paintTurned(pic, q.within(1 / 16.0f, 1 / 16.0f, 15 / 16.0f, 15 / 16.0f), 0, 0, 400, 400, cropped));
    EXPECT_LT(cropped.argb.size(), whole.argb.size());
    int painted = 0;
    for (int y = cropped.y; y < cropped.y + cropped.h; ++y)
        for (int x = cropped.x; x < cropped.x + cropped.w; ++x) {
            const uint32_t c = at(cropped, x, y);
            if (c >> 24 < 255) continue; // the crop's own smoothed edge lies in the clear margin
            ++painted;
            EXPECT_EQ(c, at(whole, x, y)) << x << ", " << y;
        }
    EXPECT_GT(painted, 40);
}

TEST(TurnedQuad, TakesParallelogramsOnly) {
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 slanted[4] = {{10, 10}, {40, 10}, {50, 30}, {20, 30}};
    const Vec2 kite[4] = {{10, 10}, {40, 10}, {60, 40}, {20, 30}};
    const Vec2 flat[4] = {{10, 10}, {40, 10}, {40, 10.2f}, {10, 10.2f}};
    EXPECT_TRUE(TurnedQuad::of(slanted, uv, Rgba{}).has_value());
    EXPECT_FALSE(TurnedQuad::of(kite, uv, Rgba{}).has_value());
    EXPECT_FALSE(TurnedQuad::of(flat, uv, Rgba{}).has_value()) << "thinner than a pixel";
}

} // namespace
} // namespace engine
