// The vector art's rasteriser on the desktop: librsvg drawing into a cairo surface.
#ifndef __EMSCRIPTEN__
#include "engine/gfx/SvgRaster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace engine::svg {
namespace {

// One picture is parsed or drawn at a time, whichever thread asks: the libraries under
// librsvg keep caches of their own that are not meant to be shared between threads unguarded.
std::mutex& libraryLock() {
    static auto* m = new std::mutex(); // never destroyed: a worker may draw during shutdown
    return *m;
}

struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle parse(const std::string& svg, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!h) {
        error = err ? err->message : "unreadable";
        if (err) g_error_free(err);
    }
    return Handle(h);
}

} // namespace

bool measure(const std::string& svg, double& width, double& height, std::string& error) {
    std::lock_guard lock(libraryLock());
    Handle handle = parse(svg, error);
    if (!handle) return false;
    error.clear();
    return rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) && width > 0 && height > 0;
}

std::optional<Bitmap> draw(const std::string& svg, int width, int height, double x, double y, double w, double h,
                           std::string& error) {
    std::lock_guard lock(libraryLock());
    Handle handle = parse(svg, error);
    if (!handle) return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "no memory for the picture";
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{x, y, w, h};
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &err);
    cairo_destroy(cr);
    if (!ok) {
        error = err ? err->message : "cannot be drawn";
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words; bitmaps are straight RGBA bytes.
    Bitmap out(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        const unsigned char* src = data + static_cast<std::ptrdiff_t>(row) * stride;
        uint8_t* dst = out.data(0, row);
        for (int col = 0; col < width; ++col, src += 4, dst += 4) {
            uint32_t px;
            std::memcpy(&px, src, 4);
            const unsigned a = px >> 24;
            if (a == 0) continue;
            const unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            dst[0] = static_cast<uint8_t>(std::min(255u, (r * 255u + a / 2) / a));
            dst[1] = static_cast<uint8_t>(std::min(255u, (g * 255u + a / 2) / a));
            dst[2] = static_cast<uint8_t>(std::min(255u, (b * 255u + a / 2) / a));
            dst[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

} // namespace engine::svg
#endif
