#pragma once
// The renderer's textures, one per bitmap, made on first use and kept while the bitmap lives.
// A bitmap made for the screen only (Bitmap::handOff) gives its pixels up once its texture
// holds them, so such a picture is held once, as a texture; its cache still counts its bytes.
// It does so only while this is the one renderer's cache: a second renderer (an off-screen
// frame beside the window) would find nothing left to make its own texture from.
//
// A texture made from a bitmap that keeps its pixels is a second copy of them: those count
// against the pictures' common budget (PixelBudget) and the least recently drawn go when the
// screen's pictures need the room, to be made again from their bitmap when next drawn; one
// drawn within the last second stays, so what is on screen is never made every frame. The
// others' bytes are counted by the caches that hold their bitmaps. Main thread only.
#include <atomic>
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelBudget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache : public PixelBudget::Holder {
public:
    static constexpr double kInUseMs = 1000; // a texture drawn this recently stays (WallClock)

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache() override;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `bitmap` (null for an empty one, or one whose pixels went with a texture
    // that is gone).
    SDL_Texture* get(const std::shared_ptr<const Bitmap>& bitmap);
    // Destroys the textures of bitmaps nobody holds any more.
    void sweep();
    // Destroys every texture (the renderer lost them, or goes). Pictures at a size and texts
    // whose pixels went with them are dropped from their caches, so they are made again.
    void clear();

    std::size_t count() const { return textures_.size(); }
    std::size_t bytes() const { return bytes_; }
    // Bytes of the textures that copy a bitmap's pixels (what the budget counts).
    std::size_t copiedBytes() const { return copied_; }

    std::size_t heldBytes() const override { return copied_; }
    unsigned long long oldestUse() const override;
    void dropOldest() override;

private:
    struct Entry {
        std::weak_ptr<const Bitmap> bitmap;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        bool copy = false;            // the bitmap kept its pixels: it can be made again
        unsigned long long lastUse = 0; // PixelBudget::stamp() of its last draw
        double lastUseMs = 0;
    };
    void destroy(Entry& e);
    // The copy drawn least recently that may go (none drawn within kInUseMs), and its key.
    const Entry* oldestCopy(const Bitmap** key) const;

    SDL_Renderer* renderer_;
    std::unordered_map<const Bitmap*, Entry> textures_;
    std::size_t bytes_ = 0;
    std::atomic<std::size_t> copied_{0};
    bool handedOff_ = false; // some bitmap gave its pixels to a texture
    bool warned_ = false;
    static inline int live_ = 0; // caches alive (renderers are made on the main thread only)
};

} // namespace engine
