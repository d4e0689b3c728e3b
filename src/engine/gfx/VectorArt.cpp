/*
 * Turns SVG files into square bitmaps with librsvg and cairo. A request first finds out whether
 * the folder holds art, then takes the picture's entry from a cache; on a miss the file is read,
 * parsed and drawn once small to find its opaque box. The final drawing scales and shifts the
 * whole document so that this box fills the square. Two locks are at work: one per object for its
 * cache and warnings, and one for the whole process around librsvg. The object's lock is never
 * held while drawing.
 */
#include "engine/gfx/VectorArt.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The size at which a picture's opaque box is measured: fine enough that the box is right
// to a fraction of a pixel at the sizes pictures are shown at.
constexpr int kFrameProbeSize = 256;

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

// Call with libraryLock() held. On failure the result is null and `error` holds the reason; on
// success `error` is left as it was.
Handle parse(const std::string& svg, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!h) {
        error = err ? err->message : "unreadable";
        if (err) g_error_free(err);
    }
    return Handle(h);
}

// Draws the document into the viewport (x, y, w, h) of a width × height bitmap.
std::optional<Bitmap> draw(const std::string& svg, int width, int height, double x, double y, double w, double h,
                           std::string& error) {
    // Taken before the handle exists, so the handle is also released under the lock. The mutex is
    // not recursive: a caller already holding it would deadlock.
    std::lock_guard lock(libraryLock());
    Handle handle = parse(svg, error);
    if (!handle) return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not a null pointer, and even a failed
    // surface may be destroyed.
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
    // Cairo requires a flush before the pixels are read directly, so that pending drawing reaches
    // memory.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words; bitmaps are straight RGBA bytes.
    Bitmap out(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are stepped by cairo's stride, which need not equal width × 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        const unsigned char* src = data + static_cast<std::ptrdiff_t>(row) * stride;
        uint8_t* dst = out.data(0, row);
        for (int col = 0; col < width; ++col, src += 4, dst += 4) {
            uint32_t px;
            std::memcpy(&px, src, 4);
            const unsigned a = px >> 24;
            // A fully transparent pixel has no colour to recover, and going on would divide by
            // zero.
            if (a == 0) continue;
            const unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Undoes the premultiplication, rounding to nearest: red 64 at alpha 128 gives (64 ×
            // 255 + 64) / 128 = 128. The clamp keeps a channel larger than its alpha from wrapping
            // round in the byte.
            dst[0] = static_cast<uint8_t>(std::min(255u, (r * 255u + a / 2) / a));
            dst[1] = static_cast<uint8_t>(std::min(255u, (g * 255u + a / 2) / a));
            dst[2] = static_cast<uint8_t>(std::min(255u, (b * 255u + a / 2) / a));
            dst[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

} // namespace

VectorArt::VectorArt(std::string folder) : folder_(std::move(folder)) {}

VectorArt& VectorArt::shared() {
    // One per assets folder (tests point ZINTARO_ASSET_DIR elsewhere); never destroyed, so the
    // picture worker may still use one during shutdown.
    static auto* mutex = new std::mutex();
    static auto* instances = new std::map<std::string, std::unique_ptr<VectorArt>>();
    const std::string folder = Assets::pathOf(kAssetFolder);
    std::lock_guard lock(*mutex);
    // A new folder gets a null slot, filled below. Entries are never removed, so the returned
    // reference stays valid after the lock is released.
    std::unique_ptr<VectorArt>& art = (*instances)[folder];
    if (!art) art = std::make_unique<VectorArt>(folder);
    return *art;
}

// Call with mutex_ held, since warned_ is shared. The key, not the text, decides what counts as a
// repeat.
void VectorArt::warnOnce(const std::string& key, const std::string& line) {
    if (warned_.insert(key).second) Log::warning(line);
}

bool VectorArt::available() {
    std::lock_guard lock(mutex_);
    if (!available_) {
        std::error_code ec;
        bool any = false;
        // The error_code overloads keep a missing or unreadable folder from throwing; an error
        // ends the loop. The answer is then kept for the object's life, so art added later to an
        // empty folder goes unnoticed.
        for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".svg") {
                any = true;
                break;
            }
        available_ = any;
        if (!any)
            warnOnce("folder", Log::cat("Pictures: no vector art in ", folder_,
                                        "; catalogue pictures come from the colour emoji font"));
    }
    return *available_;
}

// Looks at the disk on each call and does not open the file, so render() may still return nothing
// for a picture that has one.
bool VectorArt::has(const std::string& name) {
    if (!available()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(folder_) / (name + ".svg"), ec);
}

// Call without mutex_: the warn helper locks it on each failure, at times while libraryLock() is
// held. Taking the two in the opposite order elsewhere could deadlock.
std::shared_ptr<const VectorArt::Art> VectorArt::loadArt(const std::string& name) {
    const std::string path = (std::filesystem::path(folder_) / (name + ".svg")).string();
    auto warn = [&](const std::string& why) {
        std::lock_guard lock(mutex_);
        warnOnce("art:" + name, Log::cat("Pictures: the vector art ", path, " ", why, "; the emoji is drawn instead"));
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return warn("is missing");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || in.bad()) return warn("cannot be read");
    std::string svg = std::move(bytes).str();
    std::string error;
    double w = 0, h = 0;
    {
        std::lock_guard lock(libraryLock());
        Handle handle = parse(svg, error);
        if (!handle) return warn("is not SVG (" + error + ")");
        // Written as !(w > 0) so that NaN is refused along with zero and negative sizes; the scale
        // below divides by the longer side.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || !(w > 0) || !(h > 0))
            return warn("has no width and height");
    }

    auto art = std::make_shared<Art>();
    art->width = w;
    art->height = h;
    // The longer side becomes 256 pixels: a 100 × 50 document is probed at 256 × 128. The lower
    // bound of 1 keeps a very thin document from rounding to no pixels.
    const double k = kFrameProbeSize / std::max(w, h);
    const int pw = std::max(1, static_cast<int>(std::lround(w * k))), ph = std::max(1, static_cast<int>(std::lround(h * k)));
    const std::optional<Bitmap> probe = draw(svg, pw, ph, 0, 0, pw, ph, error);
    if (!probe) return warn("cannot be drawn (" + error + ")");
    int x0, y0, x1, y1;
    if (!probe->opaqueBounds(x0, y0, x1, y1, 0)) return warn("draws nothing");
    // The bounds include their last pixel, hence the + 1: columns 64 to 191 of 256 give left 0.25
    // and right 0.75.
    art->frame = {static_cast<double>(x0) / pw, static_cast<double>(y0) / ph, static_cast<double>(x1 + 1) / pw,
                  static_cast<double>(y1 + 1) / ph};
    art->svg = std::move(svg);
    return art;
}

// Two threads may load the same picture at once; emplace keeps the first result and both get that
// one. A null result is stored too, so a bad file is not read again.
std::shared_ptr<const VectorArt::Art> VectorArt::art(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = arts_.find(name); it != arts_.end()) return it->second;
    }
    std::shared_ptr<const Art> loaded = loadArt(name); // outside the lock: it draws
    std::lock_guard lock(mutex_);
    return arts_.emplace(name, std::move(loaded)).first->second;
}

std::optional<Bitmap> VectorArt::render(const std::string& name, int size) {
    // Checked first so that a folder without art gives one warning, not one per picture.
    if (!available()) return std::nullopt;
    const std::shared_ptr<const Art> a = art(name);
    if (!a) return std::nullopt;
    size = std::max(1, size);
    // The opaque box, in document pixels at scale 1, scaled so its longer side fills the square.
    const double boxW = (a->frame.right - a->frame.left) * a->width;
    const double boxH = (a->frame.bottom - a->frame.top) * a->height;
    // Example: size 100, a 100 × 50 document, frame 0.25 to 0.75 across and 0 to 0.5 down. The box
    // is 50 × 25, so k = 2, x = 0 - 50 = -50 and y = 25 - 0 = 25; the document is drawn 200 × 100
    // from there, its empty margins falling outside the bitmap.
    const double k = size / std::max(boxW, boxH);
    const double x = (size - boxW * k) / 2 - a->frame.left * a->width * k;
    const double y = (size - boxH * k) / 2 - a->frame.top * a->height * k;
    std::string error;
    std::optional<Bitmap> out = draw(a->svg, size, size, x, y, a->width * k, a->height * k, error);
    if (!out) {
        std::lock_guard lock(mutex_);
        warnOnce("draw:" + name, Log::cat("Pictures: the vector art for '", name, "' cannot be drawn (", error,
                                          "); the emoji is drawn instead"));
    }
    return out;
}

} // namespace engine
