#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/gfx/PolygonRaster.h"
#include "games/puzzle/JigsawCut.h"
#include "games/puzzle/PieceImages.h"
#include "games/puzzle/PuzzlePictures.h"
#include "support/SeededDraw.h"

namespace {

using zintaro::puzzle::CutPoint;
using zintaro::puzzle::JigsawCut;
using zintaro::puzzle::PieceImages;

JigsawCut seededCut(int side, unsigned seed) { return JigsawCut(side, testsupport::seededDraw(seed)); }

// Every grid: the pieces' shapes, drawn on one picture, cover each pixel of it exactly once, so
// they fit without a gap or an overlap; each piece stays within its cell and its tabs.
TEST(JigsawCut, PiecesCoverThePictureExactlyOnce) {
    for (int side : {3, 4, 5}) {
        SCOPED_TRACE(side);
        const JigsawCut cut = seededCut(side, 17u + side);
        constexpr int kCell = 40;
        const int size = side * kCell;
        engine::AlphaMask sum(size, size);
        for (int k = 0; k < cut.pieceCount(); ++k) {
            engine::Polygon p;
            for (const CutPoint& q : cut.outline(k)) {
                p.push_back({q.x * kCell, q.y * kCell});
                EXPECT_GE(q.x, k % side - JigsawCut::kTabHeight - 1e-4f);
                EXPECT_LE(q.x, k % side + 1 + JigsawCut::kTabHeight + 1e-4f);
                EXPECT_GE(q.y, k / side - JigsawCut::kTabHeight - 1e-4f);
                EXPECT_LE(q.y, k / side + 1 + JigsawCut::kTabHeight + 1e-4f);
            }
            const engine::AlphaMask m = engine::PolygonRaster::mask(size, size, {p});
            for (size_t i = 0; i < sum.alpha.size(); ++i) sum.alpha[i] += m.alpha[i];
        }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) ASSERT_NEAR(sum.at(x, y), 1.0f, 1e-3f) << x << "," << y;
    }
}

// Border edges are straight along the picture's edge; every inner edge bulges one way or the
// other, and the draws give both ways.
TEST(JigsawCut, BordersAreFlatAndInnerEdgesHaveTabsBothWays) {
    const JigsawCut cut = seededCut(5, 3);
    std::set<int> signs;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            if (c < 4) signs.insert(cut.rightEdge(r, c));
            if (r < 4) signs.insert(cut.bottomEdge(r, c));
            for (const CutPoint& q : cut.outline(r, c)) {
                EXPECT_GE(q.x, 0.0f);
                EXPECT_GE(q.y, 0.0f);
                EXPECT_LE(q.x, 5.0f);
                EXPECT_LE(q.y, 5.0f);
            }
        }
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
    EXPECT_EQ(cut.rightEdge(0, 4), 0);
    EXPECT_EQ(cut.bottomEdge(4, 0), 0);
    // A corner piece of a 1 × 1 "puzzle" is its square.
    EXPECT_EQ(seededCut(1, 1).outline(0).size(), 4u);
}

// A piece's picture is the whole picture's pixels under its shape, on the same grid, and its
// images are the cell plus the margin on each side.
TEST(PieceImages, EachPieceShowsItsPartOfThePicture) {
    const JigsawCut cut = seededCut(3, 5);
    constexpr int kCell = 48;
    engine::Bitmap picture(3 * kCell, 3 * kCell);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90});
    const PieceImages images = PieceImages::make(picture, cut, kCell);
    ASSERT_EQ(images.pieces.size(), 9u);
    ASSERT_EQ(images.shadows.size(), 9u);
    const int m = images.marginPixels;
    EXPECT_EQ(images.pieces[4]->width(), kCell + 2 * m);
    EXPECT_NEAR(images.extent(), 1 + 2 * JigsawCut::kMargin, 0.05f);
    // A shadow is soft: made at half the size, dark under the piece's middle, clear at its corner.
    const engine::Bitmap& shadow = *images.shadows[4]->bitmap;
    EXPECT_EQ(shadow.width, (kCell + 2 * m + 1) / 2);
    EXPECT_GT(shadow.get(shadow.width / 2, shadow.height / 2).a, 100);
    EXPECT_EQ(shadow.get(0, 0).a, 0);
    // The middle of the centre piece, away from its edge's bevel: the picture as it is.
    const engine::Rgba c = images.pieces[4]->bitmap->get(m + kCell / 2, m + kCell / 2);
    EXPECT_EQ(c, picture.get(kCell + kCell / 2, kCell + kCell / 2));
    // Outside its shape a piece is clear; the top-left piece has nothing above or left of it.
    EXPECT_EQ(images.pieces[0]->bitmap->get(m / 2, m / 2).a, 0);
    EXPECT_EQ(images.outlines->width(), picture.width);
}

} // namespace
