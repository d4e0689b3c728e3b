// Drawing only what changed: a frame drawn where it differs from the one the surface holds
// gives every pixel the whole frame drawn afresh gives, for each kind of change and for real
// scenes played for a while, and draws little when little changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneList.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Picture.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareSurface.h"

namespace engine {
namespace {

const GameObject* const kSky = reinterpret_cast<const GameObject*>(0x10);
const GameObject* const kBubble = reinterpret_cast<const GameObject*>(0x20);
const GameObject* const kCard = reinterpret_cast<const GameObject*>(0x30);
const GameObject* const kBall = reinterpret_cast<const GameObject*>(0x40);
const GameObject* const kStar = reinterpret_cast<const GameObject*>(0x50);

struct Thing {
    const GameObject* source;
    std::shared_ptr<const Bitmap> texture;
    Rect r;
    Color color;
    float turn = 0; // corners pushed sideways, in canvas units: a slanted shape
};

DrawList listOf(const std::vector<Thing>& things) {
    DrawList list;
    for (const Thing& t : things) {
        const Vec2 c[4] = {{t.r.x + t.turn, t.r.y}, {t.r.x, t.r.y + t.r.h}, {t.r.x + t.r.w - t.turn, t.r.y + t.r.h},
                           {t.r.x + t.r.w, t.r.y}};
        list.addQuad(t.texture, c, {0, 0, 1, 1}, t.color, t.source);
    }
    return list;
}

std::vector<Thing> scene() {
    return {
        {kSky, Pictures::white()->bitmap, {0, 0, 1280, 720}, Color::rgba8(150, 215, 255)},
        {kBubble, Pictures::get("ui:circle")->bitmap, {-60, -40, 400, 400}, Color::white().withAlpha(0.35f)},
        {kCard, Pictures::get("ui:button")->bitmap, {300, 200, 320, 240}, Color::rgba8(255, 152, 0)},
        {kBall, Pictures::get("ui:circle")->bitmap, {700.3f, 100.6f, 120, 120}, Color::rgba8(220, 30, 30, 200)},
    };
}

// Draws `before` (several times, so the backdrop forms under it when `steady`), then `after`
// only where it changed; another surface draws `after` whole. Gives the rectangles drawn.
std::vector<PixelRect> expectSamePixels(const DrawList& before, const DrawList& after, bool steady, const char* what) {
    SoftwareSurface damaged, whole;
    EXPECT_TRUE(damaged.ready() && whole.ready()) << SDL_GetError();
    if (!damaged.ready() || !whole.ready()) return {};
    damaged.draw(before, nullptr);
    if (steady)
        for (int k = 0; k < 3; ++k) damaged.draw(before, &before);
    const std::vector<PixelRect> drawn = damaged.drawChanges(after, before);
    whole.draw(after, nullptr);
    const std::vector<uint8_t> a = damaged.pixels(), b = whole.pixels();
    std::size_t diff = 0, first = a.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            ++diff;
            if (first == a.size()) first = i;
        }
    EXPECT_EQ(diff, 0u) << what << (steady ? " over the backdrop" : "") << ": the first at x "
                        << (first / 4) % SoftwareSurface::kWidth << ", y " << (first / 4) / SoftwareSurface::kWidth;
    return drawn;
}

long long areaOf(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const PixelRect& r : rects) a += static_cast<long long>(r.w) * r.h;
    return a;
}

TEST(DrawDamage, EachKindOfChangeDrawsTheSamePixelsAsAWholeFrame) {
    using Edit = std::function<void(std::vector<Thing>&)>;
    const struct {
        const char* what;
        Edit edit;
        bool small; // the change covers a small part of the frame
    } cases[] = {
        {"nothing", [](std::vector<Thing>&) {}, true},
        {"moved", [](std::vector<Thing>& t) { t[3].r.x += 37.4f; }, true},
        {"moved under another", [](std::vector<Thing>& t) { t[2].r.y -= 30; }, false},
        {"resized", [](std::vector<Thing>& t) { t[3].r.w += 20.5f; }, true},
        {"re-tinted", [](std::vector<Thing>& t) { t[2].color = Color::rgba8(30, 200, 90); }, false},
        {"faded", [](std::vector<Thing>& t) { t[3].color = t[3].color.withAlpha(0.3f); }, true},
        {"re-textured", [](std::vector<Thing>& t) { t[3].texture = Pictures::get("ui:button")->bitmap; }, true},
        {"slanted", [](std::vector<Thing>& t) { t[3].turn = 25; }, true},
        {"added", [](std::vector<Thing>& t) {
             t.push_back({kStar, Pictures::white()->bitmap, {1000, 500, 60, 60}, Color::rgba8(255, 255, 0, 180)});
         }, true},
        {"removed", [](std::vector<Thing>& t) { t.pop_back(); }, true},
        {"raised to the top", [](std::vector<Thing>& t) { std::swap(t[2], t[3]); }, false},
        {"off the canvas", [](std::vector<Thing>& t) { t[3].r.x = 1400; }, true},
        {"background", [](std::vector<Thing>& t) { t[0].color = Color::rgba8(10, 10, 10); }, false},
    };
    const DrawList before = listOf(scene());
    for (const auto& c : cases) {
        std::vector<Thing> things = scene();
        c.edit(things);
        DrawList after = listOf(things);
        for (bool steady : {false, true}) {
            const std::vector<PixelRect> drawn = expectSamePixels(before, after, steady, c.what);
            if (c.small) {
                EXPECT_LT(areaOf(drawn), SoftwareSurface::kWidth * SoftwareSurface::kHeight / 8) << c.what;
            }
        }
    }
    // Another clear colour behind it all is a whole frame.
    DrawList dusk = listOf(scene());
    dusk.background = Color::rgba8(1, 2, 3);
    EXPECT_TRUE(dusk.damageSince(before).whole);
    EXPECT_TRUE(before.damageSince(listOf(scene())).empty());
}

TEST(DrawDamage, ManySmallChangesAreAFewRectangles) {
    std::vector<Thing> a = scene(), b = scene();
    for (int k = 0; k < 12; ++k) {
        const GameObject* s = reinterpret_cast<const GameObject*>(0x100 + 16 * k);
        const Rect r{40.0f + 100 * k, 600.0f - 40 * (k % 5), 30, 30};
        a.push_back({s, Pictures::white()->bitmap, r, Color::rgba8(0, 0, 200)});
        b.push_back({s, Pictures::white()->bitmap, {r.x + 3, r.y, r.w, r.h}, Color::rgba8(0, 0, 200)});
    }
    const DrawList before = listOf(a), after = listOf(b);
    EXPECT_LE(after.damageSince(before).rects.size(), 4u);
    for (bool steady : {false, true}) expectSamePixels(before, after, steady, "twelve moved");
}

// A meter's step under a hand that moves every frame: the backdrop under the hand takes the
// new meter in where it changed, at once and without drawing itself again whole, and the
// pixels stay the same.
TEST(DrawDamage, AStepUnderAMovingPartRedrawsTheBackdropOnlyWhereItChanged) {
    SoftwareSurface damaged, whole;
    ASSERT_TRUE(damaged.ready() && whole.ready()) << SDL_GetError();
    auto frame = [](int f) {
        std::vector<Thing> t = scene();
        t[2].r.w = 320.0f + 8 * static_cast<float>(f / 10); // the card grows a step every ten frames
        t.push_back({kStar, Pictures::get("ui:circle")->bitmap, {900.0f - 4 * static_cast<float>(f), 400, 90, 90},
                     Color::rgba8(255, 220, 0, 230)});
        return listOf(t);
    };
    DrawList shown = frame(0);
    damaged.draw(shown, nullptr);
    for (int f = 1; f < 40; ++f) {
        const DrawList next = frame(f);
        damaged.drawChanges(next, shown);
        whole.draw(next, nullptr);
        ASSERT_EQ(damaged.pixels(), whole.pixels()) << "frame " << f;
        if (f > 3) {
            // Everything but the moving star, the card's steps taken in where it grew (with the
            // bubble it cuts, a scaled copy taken in whole).
            EXPECT_EQ(damaged.painter().backdropCommands(), next.commands().size() - 1) << "frame " << f;
        }
        if (f >= 10) {
            EXPECT_LT(damaged.painter().backdropLastDrawn(), SoftwareSurface::kWidth * SoftwareSurface::kHeight / 3)
                << "frame " << f;
        }
        shown = next;
    }
}

// A ball rolling behind scaled pictures (the card, the ball of the scene): after a frame or two
// each frame draws about the ball's old and new place, not the pictures it cuts whole, and the
// same pixels.
TEST(DrawDamage, ABallBehindScaledPicturesDrawsOnlyAroundTheBall) {
    SoftwareSurface damaged, whole;
    ASSERT_TRUE(damaged.ready() && whole.ready()) << SDL_GetError();
    auto frame = [](int f) {
        std::vector<Thing> t = scene();
        t.insert(t.begin() + 2, {kStar, Pictures::get("ui:circle")->bitmap,
                                 {300.0f + 12 * static_cast<float>(f), 290, 60, 60}, Color::rgba8(255, 220, 0, 230)});
        return listOf(t);
    };
    DrawList shown = frame(0);
    damaged.draw(shown, nullptr);
    const long long card = 160 * 120; // the card's pixels on this surface (half the canvas)
    for (int f = 1; f < 40; ++f) {
        const DrawList next = frame(f);
        const long long drawn = areaOf(damaged.drawChanges(next, shown));
        whole.draw(next, nullptr);
        ASSERT_EQ(damaged.pixels(), whole.pixels()) << "frame " << f;
        if (f > 3) {
            EXPECT_LT(drawn, card / 4) << "frame " << f;
        }
        shown = next;
    }
}

// A real scene's frames drawn both ways as it steps: on one surface only where each frame
// changed, on the other whole; counts the frames whose pixels differ.
class DrawnBothWays {
public:
    explicit DrawnBothWays(Engine& engine) : engine_(engine) {
        if (!ready()) return;
        // Both painters before the first picture, so each renderer makes its own textures
        // (a picture for the screen gives its pixels to the first texture while one renderer draws).
        damaged_.painter();
        whole_.painter();
        shown_.build(engine_.runtime());
        damaged_.draw(shown_, nullptr);
    }
    bool ready() const { return damaged_.ready() && whole_.ready(); }
    // Steps a frame and draws it; gives the rectangles drawn where it changed anything.
    std::optional<std::vector<PixelRect>> frame() {
        engine_.frame();
        next_.build(engine_.runtime());
        if (next_.sameAs(shown_)) return std::nullopt;
        std::vector<PixelRect> drawn = damaged_.drawChanges(next_, shown_);
        whole_.draw(next_, nullptr);
        if (damaged_.pixels() != whole_.pixels()) ++differing;
        std::swap(shown_, next_);
        return drawn;
    }
    int differing = 0;

private:
    Engine& engine_;
    SoftwareSurface damaged_, whole_;
    DrawList shown_, next_;
};

// Real scenes, headless, drawn frame by frame both ways for a few seconds: the pulses and bobs,
// the round meters, a finger dragging and a tap.
TEST(DrawDamage, ScenesPlayedForAWhileDrawTheSamePixelsBothWays) {
    const struct {
        const char* scene;
        Vec2 press; // where a finger goes down and drags in a circle
    } cases[] = {
        {"MainMenu", {640, 360}},  {"Game1_Guess", {640, 300}}, {"Game3_Concentration", {200, 600}},
        {"Game5_Memory", {640, 360}}, {"Game6_Find", {640, 360}}, {"Game8_Puzzle", {770, 530}},
        {"Game9_Maze", {273, 162}},
    };
    for (const auto& c : cases) {
        Engine engine;
        zintaro::registerScenes(engine.runtime());
        ASSERT_TRUE(engine.runtime().loadSceneNow(c.scene)) << c.scene;
        engine.frame();
        DrawnBothWays frames(engine);
        ASSERT_TRUE(frames.ready()) << SDL_GetError();
        for (int f = 0; f < 150; ++f) {
            if (f == 60) engine.pointerDown(c.press);
            if (f > 60 && f < 120) engine.pointerMove(c.press + Vec2{3.0f * (f - 60), 2.0f * (f % 7)});
            if (f == 120) engine.pointerUp(c.press + Vec2{180, 0});
            frames.frame();
        }
        EXPECT_EQ(frames.differing, 0) << c.scene << ": frames drawn only where they changed differ from whole ones";
    }
}

// A puzzle piece carried in circles over the board and the tray, whose pieces are large
// pictures that overlap: once the drag has gone on a few frames, each frame draws about the
// piece's old and new place (everything under it comes from the backdrop), and the same pixels.
TEST(DrawDamage, APuzzlePieceDraggedOverLargePicturesDrawsLittle) {
    Engine engine;
    zintaro::registerScenes(engine.runtime());
    ASSERT_TRUE(engine.runtime().loadSceneNow("Game8_Puzzle"));
    engine.advance(6.5f); // the pieces lie in the tray and may be taken
    DrawnBothWays frames(engine);
    ASSERT_TRUE(frames.ready()) << SDL_GetError();
    const Vec2 press{770, 530}; // the tray's first piece
    engine.pointerDown(press);
    int drawn = 0;
    long long largest = 0;
    for (int f = 1; f <= 90; ++f) {
        const float a = static_cast<float>(f) * 0.08f;
        engine.pointerMove(press + Vec2{-300 * (1 - std::cos(a)), 180 * std::sin(a)});
        const auto rects = frames.frame();
        if (rects && f > 20) {
            ++drawn;
            largest = std::max(largest, areaOf(*rects));
        }
    }
    engine.pointerUp(press);
    EXPECT_EQ(frames.differing, 0);
    EXPECT_GT(drawn, 50);
    // (a panel's stretched cells a rectangle cuts are copied whole, so a little more than the
    // piece's two places)
    EXPECT_LT(largest, SoftwareSurface::kWidth * SoftwareSurface::kHeight / 5);
}

} // namespace
} // namespace engine
