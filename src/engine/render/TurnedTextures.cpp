#include "engine/render/TurnedTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::size_t kMostSeen = 512; // shapes remembered as drawn once, before starting afresh

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

bool TurnedTextures::draw(const std::shared_ptr<const Bitmap>& picture, const Bitmap& source, TurnedQuad quad,
                          const int* clip, bool mayKeep) {
    // The centre on a whole pixel: the shape about it is then the same wherever it is drawn.
    Vec2 centre{};
    for (const Vec2& c : quad.corners) centre = centre + c * 0.25f;
    // The shape about it is put on a 1/256-pixel grid, so float noise in a moving object's
    // corners does not make it another shape.
    const Vec2 snapped{std::round(centre.x), std::round(centre.y)};
    for (Vec2& c : quad.corners)
        c = snapped + Vec2{std::round((c.x - centre.x) * 256) / 256, std::round((c.y - centre.y) * 256) / 256};
    const int cx = static_cast<int>(snapped.x), cy = static_cast<int>(snapped.y);

    Kept::Key key{};
    putAddress(key, &source);
    std::size_t n = 2;
    for (const Vec2& c : quad.corners) {
        key[n++] = bitsOf(c.x - snapped.x);
        key[n++] = bitsOf(c.y - snapped.y);
    }
    for (const Vec2& uv : quad.uv) {
        key[n++] = bitsOf(uv.x);
        key[n++] = bitsOf(uv.y);
    }
    key[n] = static_cast<uint32_t>(quad.tint.r) | quad.tint.g << 8 | quad.tint.b << 16 | static_cast<uint32_t>(quad.tint.a) << 24;

    const Kept::Kept* k = kept_.find(key, picture);
    if (!k && mayKeep && seen_.count(key)) {
        // Drawn before: painted whole once and kept.
        seen_.erase(key);
        if (!paintTurned(source, quad, cx - 16384, cy - 16384, 32768, 32768, pixels_)) return true;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels_.w, pixels_.h);
        if (t) {
            SDL_UpdateTexture(t, nullptr, pixels_.argb.data(), pixels_.w * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            k = &kept_.keep(key, picture, t, pixels_.argb.size() * 4,
                            Place{pixels_.x - cx, pixels_.y - cy, pixels_.w, pixels_.h});
        }
    }
    if (k) {
        const SDL_Rect to{cx + k->place.dx, cy + k->place.dy, k->place.w, k->place.h};
        SDL_RenderCopy(renderer_, k->texture, nullptr, &to);
        return true;
    }
    if (mayKeep) {
        if (seen_.size() >= kMostSeen) seen_.clear();
        seen_.insert(key);
    }
    const int whole[4] = {cx - 16384, cy - 16384, 32768, 32768};
    const int* c = clip ? clip : whole;
    if (!paintTurned(source, quad, c[0], c[1], c[2], c[3], pixels_)) return true; // nothing of it falls in the clip
    if (!stream(pixels_.w, pixels_.h)) return false;
    // The renderer draws what it queued with this texture before it takes new pixels.
    const SDL_Rect part{0, 0, pixels_.w, pixels_.h}, to{pixels_.x, pixels_.y, pixels_.w, pixels_.h};
    SDL_UpdateTexture(streaming_, &part, pixels_.argb.data(), pixels_.w * 4);
    SDL_RenderCopy(renderer_, streaming_, &part, &to);
    return true;
}

bool TurnedTextures::stream(int w, int h) {
    if (streaming_ && streamingWidth_ >= w && streamingHeight_ >= h) return true;
    if (streaming_) SDL_DestroyTexture(streaming_);
    // Room to spare, so a shape turning in steps does not make a new texture each time.
    streamingWidth_ = std::max(w, streamingWidth_) + 64;
    streamingHeight_ = std::max(h, streamingHeight_) + 64;
    streaming_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, streamingWidth_,
                                   streamingHeight_);
    if (!streaming_) {
        streamingWidth_ = streamingHeight_ = 0;
        return false;
    }
    SDL_SetTextureBlendMode(streaming_, SDL_BLENDMODE_BLEND);
    return true;
}

void TurnedTextures::clear() {
    kept_.clear();
    seen_.clear();
    if (streaming_) SDL_DestroyTexture(streaming_);
    streaming_ = nullptr;
    streamingWidth_ = streamingHeight_ = 0;
}

} // namespace engine
