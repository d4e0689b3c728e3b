#pragma once
// Upright pictures kept at the size they are shown, on the software renderer. The renderer
// scales a blended picture into a picture of its own each time it draws it, and a clipped
// scaled copy samples other texels, so a small change over a scaled picture (a ball passing
// behind a pipe, a dragged piece over a stretched panel) redrew the whole picture, scaled,
// every frame. A part of a texture cut by the screen's redrawn rectangles a second time is
// scaled once here, by the renderer itself into a texture of the shown size, and copied one
// to one from then on: the same pixels, clipped anywhere.
// Copies count against the pictures' budget (KeptTextures). Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Bitmap.h"
#include "engine/render/KeptTextures.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ScaledCopies {
public:
    // A part of a picture's texture in texels, as the renderer takes it, shown at w x h pixels.
    struct Part {
        int x = 0, y = 0, w = 0, h = 0;
        int shownW = 0, shownH = 0;
    };

    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The kept copy of `part` of `picture` (null: none).
    SDL_Texture* find(const std::shared_ptr<const Bitmap>& picture, const Part& part);
    // Whether `part` of `picture` has a copy now: one is made from `texture` (the picture's
    // own) when the part was asked for in an earlier frame; the first time it is only
    // remembered. (A decoration's poses repeat, so even a pulse's steps are kept.)
    bool keep(const std::shared_ptr<const Bitmap>& picture, SDL_Texture* texture, const Part& part);
    bool empty() const { return kept_.empty(); }
    void nextFrame() { ++frame_; }
    void sweep() { kept_.sweep(); }
    void fitBudget() { kept_.fitBudget(); }
    void clear();

private:
    struct Nothing {};
    using Copies = KeptTextures<8, Nothing>; // the picture's address, the part, the size shown
    static Copies::Key keyOf(const Bitmap* picture, const Part& part);

    SDL_Renderer* renderer_;
    Copies kept_;
    std::unordered_map<Copies::Key, unsigned long long, Copies::KeyHash> seen_; // asked for, not kept yet: the frame
    unsigned long long frame_ = 0;
    bool warned_ = false;
};

} // namespace engine
