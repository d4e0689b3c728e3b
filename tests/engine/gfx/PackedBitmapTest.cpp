// Bitmaps kept in runs of equal pixels come back unchanged, and a shape takes a fraction of
// its size that way.
#include <gtest/gtest.h>

#include "engine/gfx/PackedBitmap.h"
#include "engine/gfx/ShapeRasterizer.h"

namespace engine {
namespace {

TEST(PackedBitmap, ComesBackPixelForPixel) {
    Bitmap mixed(7, 5, Rgba{10, 20, 30, 40});
    mixed.set(0, 0, Rgba{1, 2, 3, 4});
    mixed.set(6, 4, Rgba{});
    mixed.set(3, 2, Rgba{10, 20, 30, 41}); // differs from its neighbours in alpha only
    const Bitmap cases[] = {mixed, Bitmap(1, 1), Bitmap(), ShapeRasterizer::drawPicture("star_red", 64)};
    for (const Bitmap& b : cases) {
        const PackedBitmap packed(b);
        EXPECT_EQ(packed.width(), b.width);
        EXPECT_EQ(packed.height(), b.height);
        EXPECT_EQ(packed.unpacked(), b);
    }
    EXPECT_EQ(PackedBitmap(mixed).bytes(), 5u * 8) << "runs: the corner, the fill, the odd one, the fill, the corner";
}

TEST(PackedBitmap, AShapeTakesAFractionOfItsPixels) {
    for (const char* name : {"star", "heart_blue", "kitty"}) {
        const Bitmap shape = ShapeRasterizer::drawPicture(name, 256);
        EXPECT_LT(PackedBitmap(shape).bytes() * 4, shape.bytes()) << name;
    }
}

} // namespace
} // namespace engine
