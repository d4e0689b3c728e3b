#pragma once
// Draws a frame's draw list with an SDL renderer, and keeps what that needs between frames:
// a texture per bitmap, and the backdrop, the frame's unchanging first part drawn once into
// a window-sized texture.
//
// Less drawing for the same pixels:
// - a first command that is one opaque plain rectangle over the whole canvas (a scene's
//   background) is the clear colour, not a second full-screen layer;
// - plain-colour commands (the white picture tinted) draw without a texture;
// - when three drawn frames in a row begin with the same commands, those commands (over the
//   clear colour) are drawn once into the backdrop texture, and every frame while they stay
//   the same starts with one opaque copy of it instead of clearing and blending them again
//   (the menu's and the games' translucent bubbles, and whatever lies still under a moving
//   part).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Draws `list` over the whole output of `drawable` pixels. `previous` is the frame drawn
    // before it (null when this is a redraw of the same frame).
    void draw(const DrawList& list, Vec2 drawable, const DrawList* previous);
    // Destroys the textures of bitmaps nobody holds any more.
    void sweep();
    // The renderer lost its target textures' contents: the backdrop is drawn again.
    void forgetBackdrop();
    // Destroys every texture (before the renderer goes).
    void release();

    // For tests and tools: how many leading commands the backdrop holds (0: none).
    std::size_t backdropCommands() const { return backdrop_.commands; }

private:
    struct Backdrop {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::size_t commands = 0; // leading commands it holds (background included)
        DrawList frame;           // the frame it was drawn from
    };

    void convert(const DrawList& list, Vec2 drawable);
    void drawCommands(const DrawList& list, std::size_t from, std::size_t to);
    bool bake(const DrawList& list, std::size_t start, std::size_t commands, Color clear, int w, int h);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    std::shared_ptr<const Bitmap> white_;
    Backdrop backdrop_;
    std::size_t steadyPrefix_ = 0; // leading commands the last two drawn frames shared
    bool geometryWarned_ = false;
    bool targetWarned_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
