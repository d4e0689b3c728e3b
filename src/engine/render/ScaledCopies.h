#pragma once
// Upright pictures kept at the size they are shown, on the software renderer. The renderer
// scales a blended picture into a picture of its own each time it draws it, and a clipped
// scaled copy samples other texels, so a small change over a scaled picture (a ball passing
// behind a pipe, a dragged piece over a stretched panel) redrew the whole picture, scaled,
// every frame. A part of a texture cut by the screen's redrawn rectangles a second time is
// scaled once here, by the renderer itself into a texture of the shown size, and copied one
// to one from then on: the same pixels, clipped anywhere.
// Copies count against the pictures' budget (PixelBudget) and go after kForgetMs unused or
// with their picture. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelBudget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ScaledCopies : public PixelBudget::Holder {
public:
    static constexpr double kInUseMs = 1000; // copies drawn this recently stay (WallClock)
    static constexpr double kForgetMs = 3000; // not drawn for this long: gone at the next sweep

    // A part of a picture's texture in texels, as the renderer takes it, shown at w x h pixels.
    struct Part {
        int x = 0, y = 0, w = 0, h = 0;
        int shownW = 0, shownH = 0;
    };

    explicit ScaledCopies(SDL_Renderer* renderer);
    ~ScaledCopies() override;
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The kept copy of `part` of `picture` (null: none).
    SDL_Texture* find(const std::shared_ptr<const Bitmap>& picture, const Part& part);
    // Whether `part` of `picture` has a copy now: one is made from `texture` (the picture's
    // own) when the part was asked for in an earlier frame; the first time it is only
    // remembered. (A decoration's poses repeat, so even a pulse's steps are kept.)
    bool keep(const std::shared_ptr<const Bitmap>& picture, SDL_Texture* texture, const Part& part);
    bool empty() const { return kept_.empty(); }
    void nextFrame() { ++frame_; }
    // Forgets the copies of pictures nobody holds any more or nobody drew for kForgetMs.
    void sweep();
    // After a frame that made copies: the pictures' caches together back within the budget.
    void fitBudget();
    void clear();

    std::size_t heldBytes() const override { return bytes_; }
    unsigned long long oldestUse() const override;
    void dropOldest() override;

private:
    using Key = std::array<uint32_t, 8>; // the picture's address, the part, the size shown
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Kept {
        std::weak_ptr<const Bitmap> picture;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        unsigned long long lastUse = 0;
        double lastUseMs = 0;
    };
    static Key keyOf(const Bitmap* picture, const Part& part);
    std::unordered_map<Key, Kept, KeyHash>::const_iterator oldest() const;
    void drop(std::unordered_map<Key, Kept, KeyHash>::iterator it);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Kept, KeyHash> kept_;
    std::unordered_map<Key, unsigned long long, KeyHash> seen_; // parts asked for, not kept yet: the frame
    unsigned long long frame_ = 0;
    std::size_t bytes_ = 0;
    bool grew_ = false;
    bool warned_ = false;
};

} // namespace engine
