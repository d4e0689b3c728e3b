/*
 * Makes and hands out textures that hold a part of a picture already scaled to its shown size.
 * keep notes a key in seen_ at the first request and renders the copy at a request in a later
 * frame; from then on find returns it from kept_ until it is dropped. frame_ tells the requests of
 * one frame from those of another, so nextFrame has to be called between frames.
 */
#include "engine/render/ScaledCopies.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMostSeen = 512; // parts remembered as asked for once, before starting afresh

} // namespace

ScaledCopies::Copies::Key ScaledCopies::keyOf(const Bitmap* picture, const Part& part) {
    Copies::Key key{0,
                  0,
                  static_cast<uint32_t>(part.x),
                  static_cast<uint32_t>(part.y),
                  static_cast<uint32_t>(part.w),
                  static_cast<uint32_t>(part.h),
                  static_cast<uint32_t>(part.shownW),
                  static_cast<uint32_t>(part.shownH)};
    // The address fills the two words left 0 above.
    putAddress(key, picture);
    return key;
}

SDL_Texture* ScaledCopies::find(const std::shared_ptr<const Bitmap>& picture, const Part& part) {
    const Copies::Kept* k = kept_.find(keyOf(picture.get(), part), picture);
    return k ? k->texture : nullptr;
}

bool ScaledCopies::keep(const std::shared_ptr<const Bitmap>& picture, SDL_Texture* texture, const Part& part) {
    if (!texture || part.w <= 0 || part.h <= 0 || part.shownW <= 0 || part.shownH <= 0) return false;
    if (find(picture, part)) return true;
    const Copies::Key key = keyOf(picture.get(), part);
    const auto seen = seen_.find(key);
    if (seen == seen_.end()) {
        if (seen_.size() >= kMostSeen) seen_.clear();
        seen_.emplace(key, frame_);
        return false;
    }
    // A part first asked for in frame 7 is refused again in frame 7 and copied when asked for in
    // frame 8.
    if (seen->second == frame_) return false;
    // Forgotten before the copy is tried, so after a failure the part has to be asked for in two
    // different frames again.
    seen_.erase(seen);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, part.shownW, part.shownH);
    if (!copy) {
        if (!warned_) {
            warned_ = true;
            Log::info(Log::cat("Window: no ", part.shownW, "x", part.shownH, " scaled copy (", SDL_GetError(),
                               "); the picture is scaled each time"));
        }
        return false;
    }
    // Scaled by the renderer with the picture's own filter, unblended: the pixels it would
    // scale into a picture of its own before blending them.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    bool made = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (made) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Rect from{part.x, part.y, part.w, part.h}, to{0, 0, part.shownW, part.shownH};
        made = SDL_RenderCopy(renderer_, texture, &from, &to) == 0;
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetTextureBlendMode(texture, blend);
    }
    // Done after the target is put back, since changing the target can replace the clip; null
    // turns clipping off.
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!made) {
        SDL_DestroyTexture(copy);
        return false;
    }
    // The copy was filled unblended and now blends onto the screen as the picture does.
    SDL_SetTextureBlendMode(copy, blend);
    // kept_ owns the copy from here; 100 x 50 shown pixels count as 20000 bytes.
    kept_.keep(key, picture, copy, static_cast<std::size_t>(part.shownW) * part.shownH * 4);
    return true;
}

void ScaledCopies::clear() {
    kept_.clear();
    seen_.clear();
}

} // namespace engine
