#pragma once
// Draws pictures turned on the software renderer (see TurnedQuad), each placed with its centre
// on a whole pixel, so a turned picture that only moves keeps the same pixels. A shape drawn
// a second time (the same picture, turn, size and tint) is kept as a texture of its own and
// copied from then on: a tilted picture under a passing hint hand, a rolling ball whose turn
// repeats. One that turns on and on is painted afresh into one streaming texture instead.
// Kept textures count against the pictures' budget (PixelBudget). Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelBudget.h"
#include "engine/render/TurnedQuad.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TurnedTextures : public PixelBudget::Holder {
public:
    static constexpr double kInUseMs = 1000; // kept shapes drawn this recently stay (WallClock)
    static constexpr double kForgetMs = 3000; // not drawn for this long: gone at the next sweep

    explicit TurnedTextures(SDL_Renderer* renderer);
    ~TurnedTextures() override;
    TurnedTextures(const TurnedTextures&) = delete;
    TurnedTextures& operator=(const TurnedTextures&) = delete;

    // Draws `quad` of `picture`, sampled from `source` (the picture or a smaller copy of it);
    // with `clip` (x, y, w, h), what falls in it at least. False when it could not. With
    // `mayKeep` false (a whole frame, the backdrop) it keeps nothing, so a board of tilted
    // pictures is not kept whole at once.
    bool draw(const std::shared_ptr<const Bitmap>& picture, const Bitmap& source, TurnedQuad quad, const int* clip,
              bool mayKeep);
    // Forgets the shapes of pictures nobody holds any more or nobody drew for kForgetMs.
    void sweep();
    // After a frame that kept shapes: the pictures' caches together back within the budget.
    void fitBudget();
    void clear();

    std::size_t heldBytes() const override { return bytes_; }
    unsigned long long oldestUse() const override;
    void dropOldest() override;

private:
    using Key = std::array<uint32_t, 20>; // the source, the shape about its centre, the picture's part, the tint
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Kept {
        std::weak_ptr<const Bitmap> picture;
        SDL_Texture* texture = nullptr;
        int dx = 0, dy = 0, w = 0, h = 0; // its place from the shape's centre
        std::size_t bytes = 0;
        unsigned long long lastUse = 0;
        double lastUseMs = 0;
    };
    std::unordered_map<Key, Kept, KeyHash>::const_iterator oldest() const;
    void drop(std::unordered_map<Key, Kept, KeyHash>::iterator it);
    bool stream(int x, int y);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Kept, KeyHash> kept_;
    std::unordered_set<Key, KeyHash> seen_; // shapes drawn once, not kept yet
    std::size_t bytes_ = 0;
    bool grew_ = false;
    SDL_Texture* streaming_ = nullptr;
    int streamingWidth_ = 0, streamingHeight_ = 0;
    TurnedPixels pixels_;
};

} // namespace engine
