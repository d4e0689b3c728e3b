// A picture painted turned: where its texels land, what a tint does to them, what a clip or a
// crop to its drawn part changes (nothing, where both paint), and which shapes it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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

TEST(TurnedQuad, ATintMultipliesColourAndAlphaAndClearTexelsDoNotDarkenAnEdge) {
    const Bitmap pic = corners();
    const Vec2 place[4] = {{132, 100}, {132, 132}, {100, 132}, {100, 100}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    TurnedPixels plain, tinted;
    ASSERT_TRUE(paintTurned(pic, *TurnedQuad::of(place, uv, Rgba{255, 255, 255}), 0, 0, 400, 400, plain));
    ASSERT_TRUE(paintTurned(pic, *TurnedQuad::of(place, uv, Rgba{128, 255, 255, 128}), 0, 0, 400, 400, tinted));
    EXPECT_EQ(at(tinted, 125, 107), 0x80800000u) << "red at half its red and half its alpha";
    // A quarter of a texel's width in from the red square's edge: red, three quarters opaque.
    const uint32_t edge = at(plain, 125, 104), tintedEdge = at(tinted, 125, 104);
    EXPECT_EQ(edge & 0xFFFFFFu, 0xFF0000u);
    EXPECT_NEAR(static_cast<int>(edge >> 24), 191, 2);
    EXPECT_EQ(tintedEdge & 0xFFFFFFu, 0x800000u);
    EXPECT_NEAR(static_cast<int>(tintedEdge >> 24), 96, 2);
}

// Each pixel is worked out from the quad alone: parts painted apart in small tiles (as damage
// redraws them) meet the whole exactly, for every layout of the picture.
TEST(TurnedQuad, EveryLayoutPaintsEachPixelTheSameWhateverTheClip) {
    Bitmap column(1, 12, Rgba{0, 200, 0});
    column.set(0, 0, Rgba{});
    Bitmap big(1024, 1024);
    for (int y = 0; y < big.height; y += 3)
        for (int x = y % 7; x < big.width; x += 5) big.set(x, y, Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 200});
    const Bitmap pic = corners();
    struct Case {
        const char* name;
        const Bitmap& picture;
        Vec2 at[4], uv[4];
        Rgba tint;
    } cases[] = {
        {"turned 35 degrees, tinted", pic, {{120, 90}, {150.5f, 111.2f}, {129.3f, 141.7f}, {98.8f, 120.5f}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Rgba{250, 120, 30, 180}},
        {"the picture's axes across the sides", pic, {{120, 90}, {150.5f, 111.2f}, {129.3f, 141.7f}, {98.8f, 120.5f}},
         {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, Rgba{255, 255, 255}},
        {"slanted, its part of the picture turned", pic, {{60, 40}, {100, 50}, {90, 90}, {50, 80}},
         {{0.5f, 0.1f}, {0.9f, 0.5f}, {0.5f, 0.9f}, {0.1f, 0.5f}}, Rgba{255, 255, 255}},
        {"a picture one texel wide", column, {{20, 20}, {30, 25}, {25, 60}, {15, 55}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         Rgba{255, 255, 255}},
        {"a large picture shown small, far out", big, {{30000, 20000}, {30040, 20011}, {30029, 20051}, {29989, 20040}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Rgba{255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TurnedQuad> q = TurnedQuad::of(c.at, c.uv, c.tint);
        ASSERT_TRUE(q.has_value());
        TurnedPixels whole, part;
        ASSERT_TRUE(paintTurned(c.picture, *q, 0, 0, 40000, 40000, whole));
        EXPECT_GT(std::count_if(whole.argb.begin(), whole.argb.end(), [](uint32_t v) { return v >> 24 != 0; }), 20);
        for (int ty = whole.y - 3; ty < whole.y + whole.h; ty += 7)
            for (int tx = whole.x - 5; tx < whole.x + whole.w; tx += 11) {
                if (!paintTurned(c.picture, *q, tx, ty, 11, 7, part)) continue;
                for (int y = part.y; y < part.y + part.h; ++y)
                    for (int x = part.x; x < part.x + part.w; ++x) ASSERT_EQ(at(part, x, y), at(whole, x, y)) << x << ", " << y;
            }
    }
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
