#pragma once
// The renderer's textures, one per bitmap, made on first use and kept while the bitmap lives.
// A bitmap made for the screen only (Bitmap::handOff) gives its pixels up once its texture
// holds them, so such a picture is held once, as a texture; its cache still counts its bytes.
// It does so only while this is the one renderer's cache: a second renderer (an off-screen
// frame beside the window) would find nothing left to make its own texture from.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) { ++live_; }
    ~TextureCache() {
        clear();
        --live_;
    }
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

private:
    struct Entry {
        std::weak_ptr<const Bitmap> bitmap;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
    };
    void destroy(Entry& e);

    SDL_Renderer* renderer_;
    std::unordered_map<const Bitmap*, Entry> textures_;
    std::size_t bytes_ = 0;
    bool handedOff_ = false; // some bitmap gave its pixels to a texture
    bool warned_ = false;
    static inline int live_ = 0; // caches alive (renderers are made on the main thread only)
};

} // namespace engine
