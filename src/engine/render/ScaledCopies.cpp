#include "engine/render/ScaledCopies.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::size_t kMostSeen = 512; // parts remembered as asked for once, before starting afresh

} // namespace

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = 1469598103934665603ull;
    for (uint32_t v : k) h = (h ^ v) * 1099511628211ull;
    return h;
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) { PixelBudget::shared().add(*this); }

ScaledCopies::~ScaledCopies() {
    PixelBudget::shared().remove(*this);
    clear();
}

ScaledCopies::Key ScaledCopies::keyOf(const Bitmap* picture, const Part& part) {
    const auto address = reinterpret_cast<uintptr_t>(picture);
    return {static_cast<uint32_t>(address),
            static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32),
            static_cast<uint32_t>(part.x),
            static_cast<uint32_t>(part.y),
            static_cast<uint32_t>(part.w),
            static_cast<uint32_t>(part.h),
            static_cast<uint32_t>(part.shownW),
            static_cast<uint32_t>(part.shownH)};
}

SDL_Texture* ScaledCopies::find(const std::shared_ptr<const Bitmap>& picture, const Part& part) {
    if (kept_.empty()) return nullptr;
    auto it = kept_.find(keyOf(picture.get(), part));
    if (it == kept_.end()) return nullptr;
    if (it->second.picture.lock() != picture) { // another picture at the same address
        drop(it);
        return nullptr;
    }
    it->second.lastUse = PixelBudget::stamp();
    it->second.lastUseMs = WallClock::nowMs();
    return it->second.texture;
}

bool ScaledCopies::keep(const std::shared_ptr<const Bitmap>& picture, SDL_Texture* texture, const Part& part) {
    if (!texture || part.w <= 0 || part.h <= 0 || part.shownW <= 0 || part.shownH <= 0) return false;
    if (find(picture, part)) return true;
    const Key key = keyOf(picture.get(), part);
    const auto seen = seen_.find(key);
    if (seen == seen_.end()) {
        if (seen_.size() >= kMostSeen) seen_.clear();
        seen_.emplace(key, frame_);
        return false;
    }
    if (seen->second == frame_) return false;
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
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!made) {
        SDL_DestroyTexture(copy);
        return false;
    }
    SDL_SetTextureBlendMode(copy, blend);
    const std::size_t bytes = static_cast<std::size_t>(part.shownW) * part.shownH * 4;
    kept_[key] = {picture, copy, bytes, PixelBudget::stamp(), WallClock::nowMs()};
    bytes_ += bytes;
    grew_ = true;
    return true;
}

void ScaledCopies::drop(std::unordered_map<Key, Kept, KeyHash>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    kept_.erase(it);
}

void ScaledCopies::sweep() {
    const double now = WallClock::nowMs();
    for (auto it = kept_.begin(); it != kept_.end();) {
        auto next = std::next(it);
        if (it->second.picture.expired() || now - it->second.lastUseMs > kForgetMs) drop(it);
        it = next;
    }
}

void ScaledCopies::fitBudget() {
    if (!grew_) return;
    grew_ = false;
    PixelBudget::shared().trim();
}

void ScaledCopies::clear() {
    for (auto& [key, k] : kept_)
        if (k.texture) SDL_DestroyTexture(k.texture);
    kept_.clear();
    seen_.clear();
    bytes_ = 0;
}

std::unordered_map<ScaledCopies::Key, ScaledCopies::Kept, ScaledCopies::KeyHash>::const_iterator
ScaledCopies::oldest() const {
    return leastRecentlyUsed(kept_, WallClock::nowMs(), kInUseMs, [](const Kept&) { return true; });
}

unsigned long long ScaledCopies::oldestUse() const {
    const auto it = oldest();
    return it == kept_.end() ? 0 : it->second.lastUse;
}

void ScaledCopies::dropOldest() {
    const auto it = oldest();
    if (it == kept_.end()) return;
    drop(kept_.find(it->first));
}

} // namespace engine
