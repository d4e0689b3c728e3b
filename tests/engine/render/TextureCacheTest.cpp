// The renderer's textures on SDL's software renderer over a plain surface: a bitmap made for
// the screen gives its pixels to its texture and is held once; other bitmaps keep theirs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/gfx/Bitmap.h"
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

} // namespace
} // namespace engine
