#pragma once
// Smaller copies of bitmaps drawn at a fraction of their size on the software renderer (a
// shape's 128-pixel bitmap turns at about 65 pixels until its size is drawn, the cups are drawn
// at twice their size): sampling a copy near the size shown is smoother and reads a fraction of
// the memory, and an upright picture then often needs no scaling at all. Each copy is half the
// one before, made smoothly (Bitmap::resized).
// They count against the pictures' budget (PixelBudget), least recently drawn first, and go
// when their bitmap goes. Main thread only.
#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelBudget.h"

namespace engine {

class ReducedCopies : public PixelBudget::Holder {
public:
    static constexpr double kInUseMs = 1000; // copies drawn this recently stay (WallClock)
    static constexpr double kForgetMs = 3000; // not drawn for this long: gone at the next sweep

    ReducedCopies();
    ~ReducedCopies() override;
    ReducedCopies(const ReducedCopies&) = delete;
    ReducedCopies& operator=(const ReducedCopies&) = delete;

    // The smallest of `bitmap` and its halvings whose longer side is still at least `pixels`
    // times `least` (a turned picture is sampled smoothly anyway: one a few per cent short
    // reads a quarter of the memory), and the part of it (0..1) that is not clear, a pixel wider.
    struct Copy {
        const Bitmap& bitmap;
        std::shared_ptr<const Bitmap> shared; // the same, for a texture of its own
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    Copy forSize(const std::shared_ptr<const Bitmap>& bitmap, float pixels, float least = 1);
    // Forgets the copies of bitmaps nobody holds any more or nobody drew for kForgetMs.
    void sweep();
    // After a frame that made copies: the pictures' caches together back within the budget.
    void fitBudget();
    void clear();

    std::size_t heldBytes() const override { return bytes_; }
    unsigned long long oldestUse() const override;
    void dropOldest() override;

private:
    struct Entry {
        std::weak_ptr<const Bitmap> source;
        std::deque<std::shared_ptr<const Bitmap>> halves; // half, a quarter, ...
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // the drawn part of the bitmap
        std::size_t bytes = 0;
        unsigned long long lastUse = 0; // PixelBudget::stamp()
        double lastUseMs = 0;
    };
    std::unordered_map<const Bitmap*, Entry>::const_iterator oldest() const;

    std::unordered_map<const Bitmap*, Entry> entries_;
    std::size_t bytes_ = 0;
    bool grew_ = false;
};

} // namespace engine
