/*
 * Run-length encodes a bitmap row after row and expands it again; runs may continue across row
 * ends.
 */
#include "engine/gfx/PackedBitmap.h"

#include <algorithm>

namespace engine {

PackedBitmap::PackedBitmap(const Bitmap& bitmap) : width_(bitmap.width), height_(bitmap.height) {
    // A released bitmap has a size but no pixels to read, so it packs as 0 × 0.
    if (bitmap.empty() || bitmap.released()) {
        width_ = height_ = 0;
        return;
    }
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = bitmap.pixels.data() + i * 4;
        const Rgba c{p[0], p[1], p[2], p[3]};
        if (!runs_.empty() && runs_.back().color == c) ++runs_.back().length;
        else runs_.push_back({1, c});
    }
    runs_.shrink_to_fit();
}

Bitmap PackedBitmap::unpacked() const {
    // The run lengths add up to width × height, so the writes fill this buffer exactly.
    Bitmap out(width_, height_);
    uint8_t* to = out.pixels.data();
    for (const Run& run : runs_) {
        const uint8_t c[4] = {run.color.r, run.color.g, run.color.b, run.color.a};
        for (std::uint32_t i = 0; i < run.length; ++i, to += 4) std::copy(c, c + 4, to);
    }
    return out;
}

} // namespace engine
