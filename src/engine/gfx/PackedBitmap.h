#pragma once
// A bitmap kept in runs of equal pixels: a picture of flat colours (the shapes: a fill, an
// outline, a soft edge) takes a fraction of its size this way and comes back unchanged, pixel
// for pixel, in a fraction of the time it takes to draw it again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Bitmap.h"

namespace engine {

class PackedBitmap {
public:
    PackedBitmap() = default;
    explicit PackedBitmap(const Bitmap& bitmap);

    Bitmap unpacked() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // What the runs take in memory.
    std::size_t bytes() const { return runs_.size() * sizeof(Run); }

private:
    struct Run {
        std::uint32_t length; // pixels, along the rows
        Rgba color;
    };
    int width_ = 0, height_ = 0;
    std::vector<Run> runs_;
};

} // namespace engine
