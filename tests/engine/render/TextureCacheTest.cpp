// The renderer's textures on SDL's software renderer over a plain surface: a bitmap made for
// the screen gives its pixels to its texture and is held once; other bitmaps keep theirs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelBudget.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

struct Renderer {
    Renderer() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Renderer() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

std::shared_ptr<const Bitmap> bitmap(bool handOff) {
    auto b = std::make_shared<Bitmap>(16, 8, Rgba{200, 40, 40});
    b->handOff = handOff;
    return b;
}

TEST(TextureCache, AScreenBitmapGivesItsPixelsToItsTextureAndOthersKeepTheirs) {
    Renderer r;
    ASSERT_NE(r.renderer, nullptr) << SDL_GetError();
    TextureCache cache(r.renderer);
    const auto screen = bitmap(true);
    const auto kept = bitmap(false);

    SDL_Texture* t = cache.get(screen);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(screen->released());
    EXPECT_EQ(screen->bytes(), 16u * 8 * 4) << "its cache still counts what it takes";
    EXPECT_EQ(screen->get(3, 3), Rgba{}) << "a released bitmap reads as transparent";
    EXPECT_EQ(cache.get(screen), t) << "the same bitmap, the same texture";

    ASSERT_NE(cache.get(kept), nullptr);
    EXPECT_FALSE(kept->released());
    EXPECT_EQ(kept->get(3, 3), (Rgba{200, 40, 40}));
    EXPECT_EQ(cache.bytes(), 2u * 16 * 8 * 4);

    // Once the renderer lost its textures, a released bitmap has nothing to draw with (its
    // cache makes it again); a kept one is uploaded anew.
    cache.clear();
    EXPECT_EQ(cache.get(screen), nullptr);
    EXPECT_NE(cache.get(kept), nullptr);
}

TEST(TextureCache, ATextureGoesWithTheLastHolderOfItsBitmap) {
    Renderer r;
    ASSERT_NE(r.renderer, nullptr) << SDL_GetError();
    TextureCache cache(r.renderer);
    auto b = bitmap(true);
    ASSERT_NE(cache.get(b), nullptr);
    EXPECT_EQ(cache.count(), 1u);
    b.reset();
    cache.sweep();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

// A texture that copies a bitmap's pixels is a second copy of them: it counts against the
// shared budget and goes, least recently drawn first, when the budget is short; one drawn within
// the last second stays, and one that went is made again from its bitmap when drawn.
TEST(TextureCache, CopiesGoLeastRecentlyDrawnFirstButNotWhileOnScreen) {
    Renderer r;
    ASSERT_NE(r.renderer, nullptr) << SDL_GetError();
    double now = 1e6;
    WallClock::setSource([&now] { return now; });
    PixelBudget& budget = PixelBudget::shared();
    const std::size_t saved = budget.budget();
    {
        TextureCache cache(r.renderer);
        const auto older = bitmap(false), newer = bitmap(false), screen = bitmap(true);
        ASSERT_NE(cache.get(older), nullptr);
        now += 10;
        ASSERT_NE(cache.get(newer), nullptr);
        ASSERT_NE(cache.get(screen), nullptr);
        const std::size_t one = older->bytes();
        EXPECT_EQ(cache.copiedBytes(), 2 * one) << "the hand-off texture is counted by its bitmap's cache";
        EXPECT_EQ(cache.bytes(), 3 * one);

        const std::size_t others = budget.bytes() - cache.copiedBytes();
        budget.setBudget(others + one);
        EXPECT_EQ(cache.copiedBytes(), 2 * one) << "both were drawn within the last second";

        now += 2 * TextureCache::kInUseMs;
        cache.get(newer); // drawn again: on screen
        budget.trim();
        EXPECT_EQ(cache.copiedBytes(), one) << "the one not drawn for a while went";
        EXPECT_EQ(cache.count(), 2u);
        EXPECT_FALSE(older->released()) << "its bitmap kept its pixels";
        ASSERT_NE(cache.get(older), nullptr) << "made again when drawn";
        EXPECT_EQ(cache.count(), 3u);

        budget.setBudget(0);
        EXPECT_EQ(cache.copiedBytes(), 2 * one) << "what is on screen stays whatever the budget";
        now += 2 * TextureCache::kInUseMs;
        budget.trim();
        EXPECT_EQ(cache.copiedBytes(), 0u);
        EXPECT_EQ(cache.get(screen) != nullptr, true) << "a hand-off texture never goes while its bitmap lives";
    }
    EXPECT_EQ(budget.bytes(), 0u) << "a cache leaves the budget with its renderer";
    budget.setBudget(saved);
    WallClock::setSource({});
}

} // namespace
} // namespace engine
