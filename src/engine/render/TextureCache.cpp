/*
 * Turns bitmaps into SDL textures on demand and keeps them under the bitmap's address. A miss
 * bleeds colour into transparent pixels, uploads them, records the entry and lets the shared
 * budget trim. Entries hold their bitmap weakly, so a sweep can tell which are dead. Two totals
 * follow the entries: the bytes of all textures, and the part that can be rebuilt, which the
 * budget counts and may evict by age.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/gfx/TextRaster.h"

namespace engine {
namespace {

// Transparent pixels take the colour of an opaque neighbour, so smooth filtering at the edge
// of a shape blends towards the shape's own colour and not towards black.
void bleedEdges(Bitmap& b) {
    if (b.width < 2 || b.height < 2) return;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads a snapshot, so colour moves one pixel per pass, two in all; reading the
        // buffer being written would smear it along the scan. Alpha stays 0.
        const std::vector<uint8_t> src = b.pixels;
        auto at = [&](int x, int y) { return &src[(static_cast<std::size_t>(y) * b.width + x) * 4]; };
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                if (at(x, y)[3] != 0) continue;
                int r = 0, g = 0, bl = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
                        const uint8_t* p = at(nx, ny);
                        // Transparent neighbours without colour don't count, but those coloured by
                        // the first pass do, and feed the second. Two neighbours with red 200 and
                        // 101 give 301 / 2 = 150.
                        if (p[3] == 0 && (p[0] | p[1] | p[2]) == 0) continue;
                        r += p[0];
                        g += p[1];
                        bl += p[2];
                        ++n;
                    }
                if (n == 0) continue;
                uint8_t* d = b.data(x, y);
                d[0] = static_cast<uint8_t>(r / n);
                d[1] = static_cast<uint8_t>(g / n);
                d[2] = static_cast<uint8_t>(bl / n);
            }
    }
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ++live_;
    PixelBudget::shared().add(*this);
}

TextureCache::~TextureCache() {
    // Leaves the budget before the entries go, so it no longer holds a cache being torn down.
    PixelBudget::shared().remove(*this);
    clear();
    --live_;
}

SDL_Texture* TextureCache::get(const std::shared_ptr<const Bitmap>& bitmap) {
    if (!bitmap || bitmap->empty()) return nullptr;
    auto it = textures_.find(bitmap.get());
    if (it != textures_.end()) {
        if (it->second.bitmap.lock() == bitmap) {
            if (it->second.copy) {
                it->second.lastUse = PixelBudget::stamp();
                it->second.lastUseMs = WallClock::nowMs();
            }
            return it->second.texture;
        }
        destroy(it->second); // an old bitmap at the same address
        textures_.erase(it);
    }
    if (bitmap->released()) return nullptr; // its texture went with a lost renderer
    // A hand-off bitmap was made writable (see Bitmap::handOff) and is not read again once it
    // has a texture: its edges bleed in place, and its pixels go after the upload.
    const bool handOff = bitmap->handOff && live_ == 1;
    Bitmap copy;
    // The copy is filled only in the branch without hand-off, so a hand-off never holds the pixels
    // twice.
    Bitmap& pixels = handOff ? const_cast<Bitmap&>(*bitmap) : (copy = *bitmap);
    bleedEdges(pixels);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (t) {
        SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), static_cast<int>(pixels.stride()));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        if (handOff) {
            pixels.pixels = std::vector<uint8_t>();
            handedOff_ = true;
        }
    } else if (!warned_) {
        warned_ = true;
        Log::warning(Log::cat("Window: cannot make a ", pixels.width, "x", pixels.height, " texture: ", SDL_GetError()));
    }
    const std::size_t bytes = t ? bitmap->bytes() : 0;
    const bool copied = t && !handOff;
    // A failed texture is stored too, as null with 0 bytes, so later calls return null without
    // trying again until the entry is swept or cleared.
    textures_[bitmap.get()] = {bitmap, t, bytes, copied, PixelBudget::stamp(), WallClock::nowMs()};
    bytes_ += bytes;
    if (copied) {
        copied_ += bytes;
        // Runs after the entry and its bytes are recorded. The new entry's fresh use time keeps
        // dropOldest from choosing it, so the texture returned below is still alive.
        PixelBudget::shared().trim(); // a new copy may push older ones out
    }
    return t;
}

void TextureCache::destroy(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    bytes_ -= e.bytes;
    if (e.copy) copied_ -= e.bytes;
    // Zeroed so that destroying the entry twice cannot subtract its bytes twice.
    e.bytes = 0;
}

const TextureCache::Entry* TextureCache::oldestCopy(const Bitmap** key) const {
    const auto it = leastRecentlyUsed(textures_, WallClock::nowMs(), kInUseMs, [](const Entry& e) { return e.copy; });
    if (it == textures_.end()) return nullptr;
    if (key) *key = it->first;
    return &it->second;
}

unsigned long long TextureCache::oldestUse() const {
    const Entry* e = oldestCopy(nullptr);
    // 0 means that no copy here may go now.
    return e ? e->lastUse : 0;
}

void TextureCache::dropOldest() {
    const Bitmap* key = nullptr;
    if (!oldestCopy(&key)) return;
    const auto it = textures_.find(key);
    destroy(it->second); // made again from its bitmap when next drawn
    textures_.erase(it);
}

void TextureCache::sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.bitmap.expired()) {
            destroy(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    for (auto& [key, e] : textures_) destroy(e);
    textures_.clear();
    bytes_ = 0;
    copied_ = 0;
    // Bitmaps that gave up their pixels cannot be uploaded again, so caches still holding them
    // would keep giving pictures for which get returns null.
    if (handedOff_) {
        PictureSizes::shared().clear();
        TextRaster::shared().clearCache();
        Bitmap::noteHandedOffLoss();
    }
    handedOff_ = false;
}

} // namespace engine
