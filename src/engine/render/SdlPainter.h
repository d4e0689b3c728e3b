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
//   part);
// - drawing over the frame the output still shows (`drawChanges`), only the rectangles where
//   the new frame differs from it are drawn again, each clipped, from the backdrop or the
//   clear colour up (the software renderer keeps its window surface between frames).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/ReducedCopies.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/TurnedTextures.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// A rectangle of output pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Draws `list` over the whole output of `drawable` pixels. `previous` is the frame drawn
    // before it (null when this is a redraw of the same frame).
    void draw(const DrawList& list, Vec2 drawable, const DrawList* previous);
    // Draws `list` over `previous`, the frame the output still shows, only where they differ,
    // and gives the rectangles drawn (the whole output when most of it changed).
    std::vector<PixelRect> drawChanges(const DrawList& list, Vec2 drawable, const DrawList& previous);
    // Makes the bitmap's texture ahead of the frame that draws it.
    void prepare(const std::shared_ptr<const Bitmap>& bitmap) { textures_.get(bitmap); }
    // Destroys the textures of bitmaps nobody holds any more.
    void sweep();
    // The renderer lost its target textures' contents: the backdrop is drawn again.
    void forgetBackdrop();
    // Destroys every texture (before the renderer goes).
    void release();

    // For tests and tools: how many leading commands the backdrop holds (0: none), and the
    // pixels its last change drew (the whole output when it was drawn afresh).
    std::size_t backdropCommands() const { return backdrop_.commands; }
    long long backdropLastDrawn() const { return backdrop_.lastDrawn; }

private:
    struct Backdrop {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::size_t commands = 0; // leading commands it holds (background included)
        std::size_t start = 0;    // the first of them drawn (after the clear colour)
        Color clear;
        DrawList frame;           // the frame it was drawn from
        long long lastDrawn = 0;  // pixels drawn by its last change
    };

    // Before a frame is drawn: what the last one kept is fitted to the budget.
    void beginFrame();
    void drawWhole(const DrawList& list, Vec2 drawable, const DrawList* previous);
    void convert(const DrawList& list, Vec2 drawable);
    bool turnable(const DrawCommand& command) const;
    // Whether the command's picture is copied from a smaller copy, and that copy (null: the
    // picture itself).
    bool reducible(const DrawCommand& command) const;
    std::shared_ptr<const Bitmap> reducedFor(const DrawCommand& command);
    // Paints a turned picture's quad (false: it is no parallelogram, the renderer draws it).
    bool drawTurned(const DrawList& list, const DrawCommand& command, const PixelRect* only);
    // Whether a quad of the command is kept at the size it is shown (ScaledCopies), and the
    // command drawn with those copies (false: it has none).
    bool hasScaledCopy(const DrawList& list, const DrawCommand& command);
    bool drawScaledCopies(const DrawList& list, const DrawCommand& command, SDL_Texture* texture);
    // Draws commands [from, to); with `only`, just those whose pixels may fall in it.
    void drawCommands(const DrawList& list, std::size_t from, std::size_t to, const PixelRect* only = nullptr);
    // The clear colour and the first command to draw over it (the background taken out).
    std::size_t clearColour(const DrawList& list, Vec2 drawable, Color& clear) const;
    // Whether the backdrop holds the leading commands of `list` at this size.
    bool backdropHolds(const DrawList& list, int w, int h) const;
    // Grows the rectangles over every upright textured rectangle they cut (but those cut in
    // an earlier frame too, which are kept at their size); false when they then cover most
    // of the output. Commands [from, to) are looked at.
    bool takeInWholeBlits(const DrawList& list, std::size_t from, std::size_t to, std::vector<PixelRect>& rects, int w,
                          int h);
    void keepBackdrop(const DrawList& list, const DrawList* previous, std::size_t start, Color clear, int w, int h);
    bool bake(const DrawList& list, std::size_t start, std::size_t commands, Color clear, int w, int h);
    bool patchBackdrop(const DrawList& list, std::size_t start, std::size_t commands, Color clear, int w, int h);
    void drawInRects(const DrawList& list, std::size_t from, std::size_t to, const std::vector<PixelRect>& rects,
                     Color clear, bool overBackdrop);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    std::shared_ptr<const Bitmap> white_;
    Backdrop backdrop_;
    // Leading commands each of the last drawn frames shared with the one before, newest first.
    static constexpr std::size_t kSteadyFrames = 8;
    std::array<std::size_t, kSteadyFrames> shared_{};
    std::size_t sharedCount_ = 0;
    static constexpr int kMostPatchesInARow = 3;
    int patchedInARow_ = 0; // frames in a row whose change under the backdrop's top it took in
    bool software_ = false; // the renderer draws in software
    uint32_t backdropFormat_ = 0; // the backdrop texture's pixel format
    bool intoBackdrop_ = false; // drawing the backdrop's texture
    float scale_ = 1;       // output pixels per canvas unit, of the list converted last
    Vec2 output_;           // its output size in pixels
    ReducedCopies reduced_; // the pictures turned, near the size shown
    TurnedTextures turned_;
    ScaledCopies scaled_;   // upright pictures cut by redrawn rectangles, at the size shown
    bool geometryWarned_ = false;
    bool targetWarned_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
