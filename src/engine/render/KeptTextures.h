#pragma once
// Textures the software renderer's painter makes for pictures and keeps a while (a turned
// shape, a part at the size shown), each under a key of what it shows. One goes with its
// picture, after kForgetMs unused, or least recently used first when the pictures' caches
// together hold more than their budget (PixelBudget); one drawn within kInUseMs stays.
// Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "engine/core/Time.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelBudget.h"

struct SDL_Texture;

namespace engine {

void destroyKeptTexture(SDL_Texture* texture);

// `Place` is what a user keeps with each texture (where it goes); N words make a key.
template <std::size_t N, class Place>
class KeptTextures : public PixelBudget::Holder {
public:
    static constexpr double kInUseMs = 1000; // drawn this recently: stays (WallClock)
    static constexpr double kForgetMs = 3000; // not drawn for this long: gone at the next sweep

    using Key = std::array<uint32_t, N>;
    struct Kept {
        std::weak_ptr<const Bitmap> picture;
        SDL_Texture* texture = nullptr;
        Place place{};
        std::size_t bytes = 0;
        unsigned long long lastUse = 0; // PixelBudget::stamp()
        double lastUseMs = 0;
    };

    KeptTextures() { PixelBudget::shared().add(*this); }
    ~KeptTextures() override {
        PixelBudget::shared().remove(*this);
        clear();
    }
    KeptTextures(const KeptTextures&) = delete;
    KeptTextures& operator=(const KeptTextures&) = delete;

    // The texture kept under `key` for `picture`, its use noted; null when none (one kept for
    // another picture since gone from the same address is dropped).
    const Kept* find(const Key& key, const std::shared_ptr<const Bitmap>& picture) {
        if (kept_.empty()) return nullptr;
        const auto it = kept_.find(key);
        if (it == kept_.end()) return nullptr;
        if (it->second.picture.lock() != picture) {
            drop(it);
            return nullptr;
        }
        it->second.lastUse = PixelBudget::stamp();
        it->second.lastUseMs = WallClock::nowMs();
        return &it->second;
    }
    // Keeps `texture` (its own now) for `picture` under `key`.
    const Kept& keep(const Key& key, const std::shared_ptr<const Bitmap>& picture, SDL_Texture* texture,
                     std::size_t bytes, Place place = {}) {
        if (const auto old = kept_.find(key); old != kept_.end()) drop(old);
        bytes_ += bytes;
        grew_ = true;
        return kept_.emplace(key, Kept{picture, texture, place, bytes, PixelBudget::stamp(), WallClock::nowMs()})
            .first->second;
    }
    bool empty() const { return kept_.empty(); }
    // Forgets the textures of pictures nobody holds any more or nobody drew for kForgetMs.
    void sweep() {
        const double now = WallClock::nowMs();
        for (auto it = kept_.begin(); it != kept_.end();) {
            const auto next = std::next(it);
            if (it->second.picture.expired() || now - it->second.lastUseMs > kForgetMs) drop(it);
            it = next;
        }
    }
    // After a frame that kept textures: the pictures' caches together back within the budget.
    void fitBudget() {
        if (!grew_) return;
        grew_ = false;
        PixelBudget::shared().trim();
    }
    void clear() {
        while (!kept_.empty()) drop(kept_.begin());
    }

    std::size_t heldBytes() const override { return bytes_; }
    unsigned long long oldestUse() const override {
        const auto it = oldest();
        return it == kept_.end() ? 0 : it->second.lastUse;
    }
    void dropOldest() override {
        const auto it = oldest();
        if (it != kept_.end()) drop(kept_.find(it->first));
    }

    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = 1469598103934665603ull;
            for (uint32_t v : k) h = (h ^ v) * 1099511628211ull;
            return h;
        }
    };

private:
    using Map = std::unordered_map<Key, Kept, KeyHash>;
    typename Map::const_iterator oldest() const {
        return leastRecentlyUsed(kept_, WallClock::nowMs(), kInUseMs, [](const Kept&) { return true; });
    }
    void drop(typename Map::iterator it) {
        destroyKeptTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        kept_.erase(it);
    }

    Map kept_;
    std::size_t bytes_ = 0;
    bool grew_ = false;
};

// A picture's address as the first two words of a key.
template <std::size_t N>
void putAddress(std::array<uint32_t, N>& key, const void* address) {
    const auto a = reinterpret_cast<uintptr_t>(address);
    key[0] = static_cast<uint32_t>(a);
    key[1] = static_cast<uint32_t>(static_cast<uint64_t>(a) >> 32);
}

} // namespace engine
