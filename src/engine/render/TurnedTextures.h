#pragma once
// Draws pictures turned on the software renderer (see TurnedQuad), each placed with its centre
// on a whole pixel, so a turned picture that only moves keeps the same pixels. A shape drawn
// a second time (the same picture, turn, size and tint) is kept as a texture of its own and
// copied from then on: a tilted picture under a passing hint hand, a rolling ball whose turn
// repeats. One that turns on and on is painted afresh into one streaming texture instead.
// Kept textures count against the pictures' budget (KeptTextures). Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "engine/gfx/Bitmap.h"
#include "engine/render/KeptTextures.h"
#include "engine/render/TurnedQuad.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TurnedTextures {
public:
    explicit TurnedTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TurnedTextures() { clear(); }
    TurnedTextures(const TurnedTextures&) = delete;
    TurnedTextures& operator=(const TurnedTextures&) = delete;

    // Draws `quad` of `picture`, sampled from `source` (the picture or a smaller copy of it);
    // with `clip` (x, y, w, h), what falls in it at least. False when it could not. With
    // `mayKeep` false (a whole frame, the backdrop) it keeps nothing, so a board of tilted
    // pictures is not kept whole at once.
    bool draw(const std::shared_ptr<const Bitmap>& picture, const Bitmap& source, TurnedQuad quad, const int* clip,
              bool mayKeep);
    // Forgets the shapes of pictures nobody holds any more or nobody drew for a while.
    void sweep() { kept_.sweep(); }
    // After a frame that kept shapes: the pictures' caches together back within the budget.
    void fitBudget() { kept_.fitBudget(); }
    void clear();

private:
    struct Place {
        int dx = 0, dy = 0, w = 0, h = 0; // from the shape's centre
    };
    // The source, the shape about its centre, the picture's part, the tint.
    using Kept = KeptTextures<20, Place>;
    bool stream(int x, int y);

    SDL_Renderer* renderer_;
    Kept kept_;
    std::unordered_set<Kept::Key, Kept::KeyHash> seen_; // shapes drawn once, not kept yet
    SDL_Texture* streaming_ = nullptr;
    int streamingWidth_ = 0, streamingHeight_ = 0;
    TurnedPixels pixels_;
};

} // namespace engine
