#pragma once
// An image in memory: RGBA, 8 bits per channel, straight (not premultiplied)
// alpha, rows top to bottom, bytes in R, G, B, A order. This is what picture
// and shape makers produce and what the renderer turns into textures.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One 8-bit straight-alpha colour.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Rgba() = default;
    constexpr Rgba(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0xRRGGBB, opaque.
    static constexpr Rgba hex(uint32_t rgb, uint8_t alpha = 255) {
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), alpha};
    }
    constexpr Rgba withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes
    // Made for the screen only (a picture at a size): the window's texture takes the pixels,
    // which then go (released()), so the picture is held once. Only a bitmap made writable
    // (std::make_shared<Bitmap>, then shared as const) may be marked.
    bool handOff = false;

    Bitmap() = default;
    Bitmap(int w, int h, Rgba fillColor = {});

    bool empty() const { return width <= 0 || height <= 0; }
    // Its pixels went to a texture (see handOff): the size stays, reads give transparent black.
    bool released() const { return pixels.empty() && !empty(); }
    // How many times textures that held handed-off pixels were lost with their renderer: a
    // holder of released bitmaps makes them again when this changes.
    static unsigned handedOffLosses();
    static void noteHandedOffLoss();
    // What its pixels take, held here or as its texture.
    std::size_t bytes() const { return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t stride() const { return static_cast<std::size_t>(width) * 4; }

    uint8_t* data(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const uint8_t* data(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    void fill(Rgba c);
    // Composites c over the pixel ("source over" with straight alpha).
    void blend(int x, int y, Rgba c);
    // Composites src over this bitmap with src's top-left corner at (x, y).
    void draw(const Bitmap& src, int x, int y);

    // Number of pixels whose alpha is above the threshold.
    std::size_t countOpaque(uint8_t threshold = 0) const;
    // Sum of all alpha values divided by 255: the covered area in pixels.
    double coverage() const;
    // Smallest rectangle holding every pixel with alpha above the threshold;
    // false when there is none.
    bool opaqueBounds(int& x0, int& y0, int& x1, int& y1, uint8_t threshold = 0) const;

    Bitmap cropped(int x, int y, int w, int h) const;
    // Smooth resampling to w × h (filtered in premultiplied alpha, so
    // transparent borders do not darken the edges).
    Bitmap resized(int w, int h) const;
    // Scales to fit inside a size × size transparent square, keeping the
    // aspect ratio, centred.
    Bitmap fittedSquare(int size) const;

    // PNG files through SDL2_image. Saving returns false (and logs) on failure;
    // loading gives an empty bitmap (and logs) on failure.
    bool savePng(const std::string& path) const;
    static Bitmap loadPng(const std::string& path);

    friend bool operator==(const Bitmap&, const Bitmap&) = default;
};

} // namespace engine
