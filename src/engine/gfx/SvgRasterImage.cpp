// The vector art's rasteriser in the browser: SDL2_image's own SVG rasteriser, which draws a
// whole document at a size; the viewport is placed by copying that into the bitmap. Built on
// the desktop too, where the tests compare it with librsvg.
#include "engine/gfx/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::svg::image {
namespace {

// The document drawn at width × height (0, 0: its own size), as straight RGBA.
SDL_Surface* rasterise(const std::string& svg, int width, int height, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!drawn) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

} // namespace

bool measure(const std::string& svg, double& width, double& height, std::string& error) {
    SDL_Surface* s = rasterise(svg, 0, 0, error);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    error.clear();
    return width > 0 && height > 0;
}

std::optional<Bitmap> draw(const std::string& svg, int width, int height, double x, double y, double w, double h,
                           std::string& error) {
    const int dw = std::max(1, static_cast<int>(std::lround(w))), dh = std::max(1, static_cast<int>(std::lround(h)));
    SDL_Surface* s = rasterise(svg, dw, dh, error);
    if (!s) return std::nullopt;
    Bitmap out(width, height);
    const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    const int col0 = std::max(0, ox), col1 = std::min(width, ox + s->w);
    for (int row = std::max(0, oy); row < std::min(height, oy + s->h) && col1 > col0; ++row) {
        const auto* src = static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(row - oy) * s->pitch +
                          static_cast<std::ptrdiff_t>(col0 - ox) * 4;
        std::memcpy(out.data(col0, row), src, static_cast<std::size_t>(col1 - col0) * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

} // namespace engine::svg::image

#ifdef __EMSCRIPTEN__
namespace engine::svg {
bool measure(const std::string& svg, double& width, double& height, std::string& error) {
    return image::measure(svg, width, height, error);
}
std::optional<Bitmap> draw(const std::string& svg, int width, int height, double x, double y, double w, double h,
                           std::string& error) {
    return image::draw(svg, width, height, x, y, w, h, error);
}
} // namespace engine::svg
#endif
