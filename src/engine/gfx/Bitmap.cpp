/*
 * Works on pictures held in memory as four bytes per pixel (red, green, blue, straight alpha), row
 * after row without gaps. Drawing and blending go through one "source over" function, and resizing
 * runs in two passes over precomputed sample weights. PNG files are read and written through SDL
 * surfaces that live only for the call. Failures come back as an empty bitmap or false, with a
 * warning from the load and save methods.
 */
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SurfaceBitmap.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// One count for the whole process, which only goes up; atomic, so threads can raise and read it
// without a lock.
std::atomic<unsigned> g_handedOffLosses{0};
}

unsigned Bitmap::handedOffLosses() { return g_handedOffLosses.load(); }
void Bitmap::noteHandedOffLoss() { ++g_handedOffLosses; }

// Negative sides count as 0. The byte count is multiplied as size_t because 30000 by 30000 pixels
// need 3,600,000,000 bytes, more than a 32-bit int holds.
Bitmap::Bitmap(int w, int h, Rgba fillColor)
    : width(std::max(0, w)), height(std::max(0, h)),
      pixels(static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)) * 4) {
    if (fillColor != Rgba{}) fill(fillColor);
}

// A position outside the picture reads as a default Rgba, so callers may probe past the edges; set
// ignores such positions.
Rgba Bitmap::get(int x, int y) const {
    if (!contains(x, y) || released()) return {};
    const uint8_t* p = data(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::set(int x, int y, Rgba c) {
    if (!contains(x, y) || released()) return;
    uint8_t* p = data(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Bitmap::fill(Rgba c) {
    // Written as i + 3 < size, not i < size - 3, which would wrap around for an empty buffer.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = c.r;
        pixels[i + 1] = c.g;
        pixels[i + 2] = c.b;
        pixels[i + 3] = c.a;
    }
}

namespace {
// Straight-alpha "source over" for one pixel.
inline void over(uint8_t* d, float sr, float sg, float sb, float sa) {
    if (sa <= 0.0f) return;
    const float da = d[3] / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    if (outA <= 0.0f) return;
    // The destination's share is what the source leaves uncovered. Over an opaque 100, a source of
    // 200 at alpha 0.5 gives outA 1, k 0.5 and (200 * 0.5 + 100 * 0.5) / 1 = 150. Dividing by outA
    // brings the colour back to straight alpha.
    const float k = da * (1.0f - sa);
    auto mix = [&](float s, uint8_t dc) { return (s * sa + dc * k) / outA; };
    d[0] = static_cast<uint8_t>(std::lround(std::clamp(mix(sr, d[0]), 0.0f, 255.0f)));
    d[1] = static_cast<uint8_t>(std::lround(std::clamp(mix(sg, d[1]), 0.0f, 255.0f)));
    d[2] = static_cast<uint8_t>(std::lround(std::clamp(mix(sb, d[2]), 0.0f, 255.0f)));
    d[3] = static_cast<uint8_t>(std::lround(std::clamp(outA * 255.0f, 0.0f, 255.0f)));
}
} // namespace

void Bitmap::blend(int x, int y, Rgba c) {
    if (!contains(x, y) || c.a == 0) return;
    over(data(x, y), c.r, c.g, c.b, c.a / 255.0f);
}

// Clips pixel by pixel, so x and y may be negative and src may reach past any edge.
void Bitmap::draw(const Bitmap& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width) continue;
            const uint8_t* s = src.data(sx, sy);
            if (s[3] == 0) continue;
            over(data(dx, dy), s[0], s[1], s[2], s[3] / 255.0f);
        }
    }
}

// Strictly above the threshold, so a threshold of 255 counts nothing.
std::size_t Bitmap::countOpaque(uint8_t threshold) const {
    std::size_t n = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] > threshold) ++n;
    return n;
}

// Sum of alpha in units of one opaque pixel: two pixels of alpha 51 give 0.4.
double Bitmap::coverage() const {
    double sum = 0.0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) sum += pixels[i];
    return sum / 255.0;
}

// The bounds are inclusive, so the width is x1 - x0 + 1. They start inside out, and stay that way
// (x0 = width, x1 = -1) when no pixel passes; use them only when the result is true.
bool Bitmap::opaqueBounds(int& x0, int& y0, int& x1, int& y1, uint8_t threshold) const {
    x0 = width;
    y0 = height;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (data(x, y)[3] > threshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return x1 >= 0;
}

// Copies pixels as they are, without blending. Parts of the rectangle outside this picture keep
// the new bitmap's initial value, so the result has the requested size even when it overlaps
// nothing.
Bitmap Bitmap::cropped(int x, int y, int w, int h) const {
    Bitmap out(w, h);
    for (int yy = 0; yy < out.height; ++yy)
        for (int xx = 0; xx < out.width; ++xx)
            if (contains(x + xx, y + yy)) std::memcpy(out.data(xx, yy), data(x + xx, y + yy), 4);
    return out;
}

namespace {
// One source sample and its share in a destination sample.
struct Tap {
    int index;
    float weight;
};

// Catmull-Rom cubic: sharp when enlarging.
float cubic(float x) {
    x = std::fabs(x);
    if (x < 1.0f) return 1.5f * x * x * x - 2.5f * x * x + 1.0f;
    if (x < 2.0f) return -0.5f * x * x * x + 2.5f * x * x - 4.0f * x + 2.0f;
    return 0.0f;
}
// Tent: smooth and ringing-free when shrinking.
float tent(float x) {
    x = std::fabs(x);
    return x < 1.0f ? 1.0f - x : 0.0f;
}

// For every destination sample, the source samples and weights that make it.
std::vector<std::vector<Tap>> taps(int srcLen, int dstLen) {
    std::vector<std::vector<Tap>> out(static_cast<std::size_t>(dstLen));
    const float scale = static_cast<float>(dstLen) / static_cast<float>(srcLen);
    const bool shrinking = scale < 1.0f;
    // When shrinking, the filter is stretched to span all the source samples that fall into one
    // destination sample; otherwise some would be skipped and fine detail would flicker or vanish.
    const float widen = shrinking ? 1.0f / scale : 1.0f;
    const float support = (shrinking ? 1.0f : 2.0f) * widen;
    for (int i = 0; i < dstLen; ++i) {
        // Maps sample centres, not corners; without the two halves the picture would shift. From 4
        // samples to 2, sample 0 is centred at 0.5 / 0.5 - 0.5 = 0.5, midway between sources 0 and
        // 1.
        const float centre = (static_cast<float>(i) + 0.5f) / scale - 0.5f;
        const int first = static_cast<int>(std::floor(centre - support));
        const int last = static_cast<int>(std::ceil(centre + support));
        float total = 0.0f;
        auto& list = out[static_cast<std::size_t>(i)];
        for (int j = first; j <= last; ++j) {
            const float t = (static_cast<float>(j) - centre) / widen;
            const float w = shrinking ? tent(t) : cubic(t);
            if (w == 0.0f) continue;
            // Positions past an end repeat the edge sample, so an index can occur more than once
            // in a list. In the 4 to 2 case, sample 0 ends with shares 0.5, 0.375 and 0.125 of
            // sources 0, 1 and 2.
            list.push_back({std::clamp(j, 0, srcLen - 1), w});
            total += w;
        }
        // Makes the weights add up to 1, so a flat area keeps its colour and alpha.
        if (total != 0.0f)
            for (auto& tap : list) tap.weight /= total;
    }
    return out;
}
} // namespace

Bitmap Bitmap::resized(int w, int h) const {
    // The order matters: taps divides by the source length, so an empty picture must return before
    // it gets there. It gives a bitmap of the requested size.
    if (w <= 0 || h <= 0) return {};
    if (empty()) return Bitmap(w, h);
    if (w == width && h == height) return *this;

    // Premultiplied float copy.
    std::vector<float> src(static_cast<std::size_t>(width) * height * 4);
    // Weighting colour by alpha keeps the hidden colour of transparent pixels from bleeding into
    // visible edges.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const float a = pixels[i + 3] / 255.0f;
        src[i] = pixels[i] * a;
        src[i + 1] = pixels[i + 1] * a;
        src[i + 2] = pixels[i + 2] * a;
        src[i + 3] = a;
    }

    // Columns first, into a w by height picture, then rows. Two passes cost the sum of the two
    // filter widths per pixel rather than their product, and each tap list is reused along the
    // other axis.
    const auto tx = taps(width, w);
    std::vector<float> mid(static_cast<std::size_t>(w) * height * 4, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < w; ++x) {
            float* d = &mid[(static_cast<std::size_t>(y) * w + x) * 4];
            for (const Tap& t : tx[static_cast<std::size_t>(x)]) {
                const float* s = &src[(static_cast<std::size_t>(y) * width + t.index) * 4];
                for (int c = 0; c < 4; ++c) d[c] += s[c] * t.weight;
            }
        }

    const auto ty = taps(height, h);
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : ty[static_cast<std::size_t>(y)]) {
                const float* s = &mid[(static_cast<std::size_t>(t.index) * w + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weight;
            }
            // The cubic overshoots near edges: colour is divided by the
            // unclamped alpha so that the overshoot does not change the hue.
            uint8_t* d = out.data(x, y);
            // Alpha this low rounds to 0 anyway, and the cubic's negative weights can even take it
            // below 0; leaving here keeps the division below valid.
            if (acc[3] <= 0.5f / 255.0f) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround(std::clamp(acc[c] / acc[3], 0.0f, 255.0f)));
            d[3] = static_cast<uint8_t>(std::lround(std::min(acc[3], 1.0f) * 255.0f));
        }
    return out;
}

Bitmap Bitmap::fittedSquare(int size) const {
    if (size <= 0) return {};
    Bitmap out(size, size);
    if (empty()) return out;
    // The smaller ratio makes the longer side fit: 200 by 100 into 64 gives k = 0.32, so 64 by 32,
    // drawn 16 rows down. The clamp keeps a very thin picture at least one pixel thick.
    const double k = std::min(static_cast<double>(size) / width, static_cast<double>(size) / height);
    const int w = std::clamp(static_cast<int>(std::lround(width * k)), 1, size);
    const int h = std::clamp(static_cast<int>(std::lround(height * k)), 1, size);
    out.draw(resized(w, h), (size - w) / 2, (size - h) / 2);
    return out;
}

bool Bitmap::savePng(const std::string& path) const {
    if (empty()) {
        Log::warning(Log::cat("Bitmap: nothing to save to ", path));
        return false;
    }
    // The surface borrows the pixels without copying them, so this bitmap must outlive it, and
    // freeing the surface leaves them alone. RGBA32 means the byte order R, G, B, A on any
    // processor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels.data()), width, height, 32, static_cast<int>(stride()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::warning(Log::cat("Bitmap: cannot wrap pixels for ", path, ": ", SDL_GetError()));
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::warning(Log::cat("Bitmap: cannot write ", path, ": ", IMG_GetError()));
    SDL_FreeSurface(surface);
    return ok;
}

// Nothing here insists on PNG, so other formats SDL_image supports load too.
Bitmap Bitmap::loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::warning(Log::cat("Bitmap: cannot read ", path, ": ", IMG_GetError()));
        return {};
    }
    Bitmap out = bitmapFromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (out.empty()) Log::warning(Log::cat("Bitmap: cannot convert ", path, ": ", SDL_GetError()));
    return out;
}

// The caller keeps ownership of surface; only the converted copy is freed here.
Bitmap bitmapFromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may include padding that the bitmap's stride does not
    // have.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    out.stride());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
