// Catalogue pictures from vector art: every picture at small and large sizes framed as its
// emoji bitmap, the fallback to the emoji font, and the screen-sized bitmaps of PictureSizes.
#include "engine/core/Log.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/gfx/VectorArt.h"
#include "support/EnvGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace engine {
namespace {

using testsupport::EnvGuard;
using testsupport::TempDir;

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

// The box of the pixels more opaque than the threshold, in pixels of a 128 square.
Box boxOf(const Bitmap& b, uint8_t threshold = 64) {
    Box box;
    b.opaqueBounds(box.x0, box.y0, box.x1, box.y1, threshold);
    const double k = 128.0 / b.width;
    return {static_cast<int>(box.x0 * k), static_cast<int>(box.y0 * k), static_cast<int>((box.x1 + 1) * k) - 1,
            static_cast<int>((box.y1 + 1) * k) - 1};
}

std::string describe(const Box& b) {
    return "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + "," +
           std::to_string(b.y1) + ")";
}

// The vector art fills its square as the emoji font's picture does: each edge of its opaque
// box within a few pixels of the emoji's. Some pictures' art differs from the font's a little
// (a tail, a shadow, a wavy flag against a flat one), hence the room; two were drawn anew
// since the font's version (a taller doughnut, a koala with smaller ears), so only their
// longer side is compared.
TEST(VectorArt, EveryCatalogueNameRendersAt64And512FramedLikeItsEmoji) {
    VectorArt& art = VectorArt::shared();
    ASSERT_TRUE(art.available()) << art.folder();
    constexpr int kRoom = 10; // pixels of 128
    const std::set<std::string> redrawn = {"doughnut", "koala"};
    for (const std::string& name : PictureCatalog::names()) {
        SCOPED_TRACE(name);
        const RenderedPicture& emoji = EmojiRenderer::shared().render(name, 128);
        ASSERT_FALSE(emoji.placeholder);
        const Box expected = boxOf(emoji.bitmap);
        for (int size : {64, 512}) {
            const std::optional<Bitmap> b = art.render(name, size);
            ASSERT_TRUE(b.has_value()) << size;
            ASSERT_EQ(b->width, size);
            ASSERT_EQ(b->height, size);
            EXPECT_GT(b->coverage(), 0.15 * size * size) << size << ": nearly blank";
            const Box got = boxOf(*b);
            const bool wider = expected.x1 - expected.x0 >= expected.y1 - expected.y0;
            const int edges[4][2] = {{got.x0, expected.x0}, {got.x1, expected.x1}, {got.y0, expected.y0}, {got.y1, expected.y1}};
            for (int e = 0; e < 4; ++e) {
                if (redrawn.contains(name) && (e < 2) != wider) continue;
                EXPECT_LE(std::abs(edges[e][0] - edges[e][1]), kRoom)
                    << size << ": " << describe(got) << " against the emoji's " << describe(expected);
            }
            // Framed by the art's own box: it touches two opposite sides of the square.
            const Box all = boxOf(*b, 0);
            const bool wide = all.x0 <= 1 && all.x1 >= 126, tall = all.y0 <= 1 && all.y1 >= 126;
            EXPECT_TRUE(wide || tall) << size << ": " << describe(all);
        }
    }
}

TEST(VectorArt, MissingOrBrokenArtIsLoggedAndGivesNothing) {
    TempDir empty;
    {
        LogCapture log;
        VectorArt art(empty.str());
        EXPECT_FALSE(art.available());
        EXPECT_FALSE(art.render("dog", 64).has_value());
        EXPECT_FALSE(art.render("cat", 64).has_value());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("no vector art in " + empty.str()), std::string::npos) << log.lines()[0];
    }
    TempDir some;
    std::ofstream(some.file("dog.svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>";
    std::ofstream(some.file("cat.svg")) << "not a picture";
    std::ofstream(some.file("ghost.svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
    LogCapture log;
    VectorArt art(some.str());
    EXPECT_TRUE(art.available());
    const std::optional<Bitmap> dog = art.render("dog", 40);
    ASSERT_TRUE(dog.has_value());
    EXPECT_EQ(dog->countOpaque(254), 40u * 40u) << "a square of art fills the square";
    for (const char* name : {"cat", "ghost", "fish", "cat"}) EXPECT_FALSE(art.render(name, 40).has_value()) << name;
    ASSERT_EQ(log.lines().size(), 3u) << "one line per picture";
    EXPECT_NE(log.lines()[0].find("cat.svg is not SVG"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("ghost.svg draws nothing"), std::string::npos) << log.lines()[1];
    EXPECT_NE(log.lines()[2].find("fish.svg is missing"), std::string::npos) << log.lines()[2];
}

// Without the art (a fresh machine that could not fetch it), catalogue pictures come from the
// emoji font, with one line for the whole folder.
TEST(VectorArt, PicturesFallBackToTheEmojiFontWithOneLine) {
    TempDir assets;
    EnvGuard env("ZINTARO_ASSET_DIR", assets.str());
    Pictures::clearCache();
    LogCapture log;
    for (const char* name : {"dog", "apple", "flag_spain"}) {
        const PictureRef p = Pictures::get(name);
        EXPECT_FALSE(p->placeholder) << name;
        EXPECT_FALSE(p->scalable) << name;
        EXPECT_EQ(p->width(), 128) << name;
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("from the colour emoji font") != std::string::npos; }));
    Pictures::clearCache();
}

// The start-up worker and the main thread may make the same picture at once: one of them is
// kept, and every name ends up drawn from its art.
TEST(VectorArt, TheCatalogueIsMadeAheadOnAWorkerWhileTheMainThreadAsksToo) {
    Pictures::clearCache();
    Pictures::prepareCatalogue();
    const auto& names = PictureCatalog::names();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const PictureRef p = Pictures::get(*it);
        EXPECT_TRUE(p->scalable) << *it;
        EXPECT_EQ(Pictures::get(*it), p) << *it;
    }
    Pictures::prepareCatalogue(); // once per run: nothing more
}

TEST(PictureSizes, StepsRoundUpWithFinerStepsForSmallerPictures) {
    const std::pair<float, int> cases[] = {{0, 32},     {-5, 32},    {20, 32},    {33, 48},     {64, 64},
                                           {64.2f, 80}, {256, 256},  {257, 288},  {700, 704},   {1025, 1152},
                                           {4000, 2048}};
    for (auto [pixels, step] : cases) EXPECT_EQ(PictureSizes::stepFor(pixels), step) << pixels;
}

// The first draw at a new size gets the picture's own bitmap at once; the worker renders the
// size, and later draws get it. Pictures without art keep their own bitmap.
TEST(PictureSizes, ADrawNeverWaitsAndLaterDrawsGetTheirSize) {
    Pictures::clearCache();
    PictureSizes sizes;
    const PictureRef dog = Pictures::get("dog");
    ASSERT_TRUE(dog->scalable);
    EXPECT_EQ(sizes.bitmapFor(*dog, 128), dog->bitmap) << "its own size";
    const auto first = sizes.bitmapFor(*dog, 500);
    EXPECT_TRUE(first == dog->bitmap || first->width == 512);
    sizes.waitIdle();
    const auto large = sizes.bitmapFor(*dog, 500);
    ASSERT_EQ(large->width, 512);
    EXPECT_EQ(sizes.bitmapFor(*dog, 510), large) << "same step, same bitmap";
    // A size that is not ready yet borrows the nearest larger one.
    const auto borrowed = sizes.bitmapFor(*dog, 300);
    EXPECT_TRUE(borrowed == large || borrowed->width == 320);
    sizes.waitIdle();
    EXPECT_EQ(sizes.bitmapFor(*dog, 300)->width, 320);

    sizes.prepare(*dog, 90);
    EXPECT_EQ(sizes.count(), 3u) << "rendered on this thread";
    EXPECT_EQ(sizes.bitmapFor(*dog, 90)->width, 96);

    // A shape is drawn again at its size too, and keeps its pixels (a turned figure is painted
    // from them); UI art keeps its own bitmap.
    const PictureRef star = Pictures::get("shape:star");
    ASSERT_TRUE(star->scalable);
    sizes.prepare(*star, 60);
    const auto small = sizes.bitmapFor(*star, 60);
    ASSERT_EQ(small->width, 64);
    EXPECT_FALSE(small->handOff);
    EXPECT_GT(small->countOpaque(), 64u * 64u / 4) << "the star itself, not a placeholder";
    const PictureRef panel = Pictures::get("ui:panel");
    EXPECT_FALSE(panel->scalable);
    EXPECT_EQ(sizes.bitmapFor(*panel, 900), panel->bitmap);
    Pictures::clearCache();
}

TEST(PictureSizes, TheCacheStaysWithinItsBudgetDroppingTheLeastRecentlyDrawn) {
    Pictures::clearCache();
    PictureSizes sizes;
    sizes.setBudget(3u << 20); // three 512-pixel pictures
    const PictureRef dog = Pictures::get("dog"), cat = Pictures::get("cat"), cow = Pictures::get("cow"),
                     pig = Pictures::get("pig");
    for (const PictureRef& p : {dog, cat, cow}) sizes.prepare(*p, 512);
    EXPECT_EQ(sizes.count(), 3u);
    sizes.bitmapFor(*dog, 512); // drawn again: the cat is now the oldest
    sizes.prepare(*pig, 512);
    EXPECT_LE(sizes.bytes(), sizes.budget());
    EXPECT_EQ(sizes.count(), 3u);
    EXPECT_EQ(sizes.bitmapFor(*dog, 512)->width, 512);
    EXPECT_EQ(sizes.bitmapFor(*cat, 512), cat->bitmap) << "dropped, drawn from its own bitmap until rendered again";
    sizes.waitIdle();
    EXPECT_LE(sizes.bytes(), sizes.budget());
    Pictures::clearCache();
}

} // namespace
} // namespace engine
