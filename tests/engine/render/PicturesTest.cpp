// The picture library: pictures by name from the emoji catalogue, the shapes and the UI art,
// cached, with a logged placeholder for an unknown name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/PixelBudget.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The expected nineSliced value is part of the contract: among these names only ui:panel,
// ui:button and ui:round carry borders, so giving another one a border, or taking one away, fails
// here.
TEST(Pictures, NamesGiveEmojiShapesAndUiArt) {
    struct Case {
        std::string name;
        bool nineSliced;
    };
    const Case cases[] = {{"star_red", false},  {"shape:heart", false}, {"ui:white", false}, {"ui:panel", true},
                          {"ui:button", true},  {"ui:round", true},     {"ui:circle", false}, {"ui:ring", false},
                          {"fx:dot", false},    {"fx:star", false},     {"fx:confetti", false}};
    for (const Case& c : cases) {
        const PictureRef p = Pictures::get(c.name);
        ASSERT_TRUE(p && p->bitmap) << c.name;
        EXPECT_FALSE(p->placeholder) << c.name;
        EXPECT_TRUE(Pictures::exists(c.name)) << c.name;
        EXPECT_EQ(p->name, c.name);
        EXPECT_GT(p->bitmap->countOpaque(), 0u) << c.name;
        EXPECT_EQ(p->hasBorder(), c.nineSliced) << c.name;
        // The comparison is strict: borders that add up to the full width or height leave no pixel
        // between them to stretch.
        if (c.nineSliced) {
            EXPECT_LT(p->borderLeft + p->borderRight, p->width()) << c.name << ": a middle to stretch";
            EXPECT_LT(p->borderTop + p->borderBottom, p->height()) << c.name;
        }
    }
    // The art is white so that a tint gives it any colour.
    const Rgba mid = Pictures::get("ui:panel")->bitmap->get(48, 48);
    // All four channels are compared, so the sampled pixel has to be fully opaque as well as
    // white.
    EXPECT_EQ(mid, (Rgba{255, 255, 255, 255}));

    // The skip comes after the loop on purpose: the names above must resolve without a colour
    // emoji font, and only the checks below depend on it.
    if (!EmojiRenderer::shared().fontAvailable()) GTEST_SKIP() << "no colour emoji font";
    const PictureRef dog = Pictures::get("dog");
    EXPECT_FALSE(dog->placeholder);
    EXPECT_GE(dog->width(), 100);
    EXPECT_EQ(dog->width(), dog->height());
    EXPECT_TRUE(Pictures::exists("flag_portugal"));
}

TEST(Pictures, AreCachedAndUnknownNamesAreLoggedOnceAsPlaceholders) {
    EXPECT_EQ(Pictures::get("heart_pink"), Pictures::get("heart_pink")) << "one picture per name";
    // The capture has to start before the first request for the unknown name; a line logged
    // earlier would be missed and the count below would be 0.
    LogCapture log;
    const PictureRef a = Pictures::get("no_such_picture");
    const PictureRef b = Pictures::get("no_such_picture");
    ASSERT_TRUE(a && a->bitmap);
    EXPECT_TRUE(a->placeholder);
    EXPECT_GT(a->bitmap->countOpaque(), 0u) << "visible";
    EXPECT_EQ(a, b);
    // Asked after the placeholder was handed out twice: having been requested does not make a name
    // exist.
    EXPECT_FALSE(Pictures::exists("no_such_picture"));
    int lines = 0;
    // Each log line that mentions the name adds 1, so two requests and one exists() call together
    // may log it only once.
    for (const auto& l : log.lines()) lines += l.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(lines, 1);

    const PictureRef before = Pictures::get("heart_pink");
    Pictures::clearCache();
    EXPECT_NE(Pictures::get("heart_pink"), before);
    EXPECT_EQ(Pictures::white(), Pictures::white());
}

// The cache is under the shared budget: when it is short, the pictures nothing else holds go,
// least recently asked for first; one still shown stays, so a name never has two pictures.
TEST(Pictures, TheBudgetTakesTheLeastRecentlyAskedForThatNothingHolds) {
    PixelBudget& budget = PixelBudget::shared();
    const std::size_t saved = budget.budget();
    Pictures::clearCache();
    const PictureRef shown = Pictures::get("ui:ring"); // asked for first, and held
    const std::weak_ptr<const Picture> older = Pictures::get("ui:circle");
    const std::weak_ptr<const Picture> newer = Pictures::get("fx:star");

    budget.setBudget(budget.bytes() - 1);
    EXPECT_EQ(Pictures::cachedCount(), 2u) << "one picture made room";
    EXPECT_EQ(Pictures::get("ui:ring"), shown) << "the held one stayed though it was asked for first";
    EXPECT_FALSE(newer.expired());
    EXPECT_TRUE(older.expired()) << "the circle went";
    EXPECT_TRUE(Pictures::get("ui:circle")) << "and is made again when asked for";

    budget.setBudget(0);
    EXPECT_EQ(Pictures::cachedCount(), 1u) << "all but the one held";
    EXPECT_EQ(Pictures::cachedBytes(), shown->bitmap->bytes());
    budget.setBudget(saved);
    Pictures::clearCache();
}

// A shape made ahead is kept packed, a fraction of its pixels, and the picture made from that
// is the shape as drawn.
TEST(Pictures, AShapeMadeAheadIsKeptPackedAndComesBackTheSame) {
    Pictures::clearCache();
    Pictures::prepare("shape:heart");
    EXPECT_EQ(Pictures::cachedCount(), 0u) << "no picture yet";
    const std::size_t packed = Pictures::cachedBytes();
    const PictureRef heart = Pictures::get("shape:heart");
    EXPECT_GT(packed, 0u);
    EXPECT_LT(packed * 4, heart->bitmap->bytes());
    EXPECT_EQ(*heart->bitmap, ShapeRasterizer::drawPicture("heart", heart->width()));
    Pictures::clearCache();
}

TEST(Pictures, FromBitmapKeepsBordersAndImagesTakeTheirNativeSize) {
    const PictureRef p = Pictures::fromBitmap("mask", Bitmap(40, 24, Rgba{1, 2, 3}), 4, 5, 6, 7);
    EXPECT_EQ(p->name, "mask");
    EXPECT_EQ(p->width(), 40);
    // The borders come back unclamped: 4 + 5 + 6 + 7 = 22.
    EXPECT_EQ(p->borderLeft + p->borderTop + p->borderRight + p->borderBottom, 22);

    Runtime rt;
    GameObject* o = GameObject::create("Image");
    o->addComponent<RectTransform>();
    auto* img = o->addComponent<Image>();
    img->setNativeSize(); // no picture: nothing changes
    // No size was set on this object, so 100 by 100 is what a new RectTransform starts with.
    EXPECT_EQ(o->getComponent<RectTransform>()->size(), Vec2(100, 100));
    img->picture = p;
    img->setNativeSize();
    // The bitmap's 40 by 24 pixels become the size one to one; the borders add nothing to it.
    EXPECT_EQ(o->getComponent<RectTransform>()->size(), Vec2(40, 24));
}

} // namespace
} // namespace engine
