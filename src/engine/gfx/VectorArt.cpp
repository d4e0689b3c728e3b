/*
 * Turns a picture name into a square bitmap, reading and measuring each SVG at most once per
 * successful or failed load that reaches the cache. A request first checks that the folder holds
 * art, then takes the document and its opaque box from the cache or loads them, and finally draws
 * the document again at the wanted size, shifted so the box is centred. One mutex guards the
 * folder answer, the cache and the set of logged warnings, and it is released while a picture is
 * loaded or drawn.
 */
#include "engine/gfx/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/SvgRaster.h"

namespace engine {
namespace {

// The size at which a picture's opaque box is measured: fine enough that the box is right
// to a fraction of a pixel at the sizes pictures are shown at.
constexpr int kFrameProbeSize = 256;

} // namespace

VectorArt::VectorArt(std::string folder) : folder_(std::move(folder)) {}

VectorArt& VectorArt::shared() {
    // One per assets folder (tests point ZINTARO_ASSET_DIR elsewhere); never destroyed, so the
    // picture worker may still use one during shutdown.
    static auto* mutex = new std::mutex();
    static auto* instances = new std::map<std::string, std::unique_ptr<VectorArt>>();
    const std::string folder = Assets::pathOf(kAssetFolder);
    std::lock_guard lock(*mutex);
    std::unique_ptr<VectorArt>& art = (*instances)[folder];
    // Entries are not erased, and the map holds pointers, so the returned reference stays valid as
    // more folders are added.
    if (!art) art = std::make_unique<VectorArt>(folder);
    return *art;
}

// The caller must hold mutex_, since warned_ is changed here without locking.
void VectorArt::warnOnce(const std::string& key, const std::string& line) {
    if (warned_.insert(key).second) Log::warning(line);
}

bool VectorArt::available() {
    std::lock_guard lock(mutex_);
    if (!available_) {
        std::error_code ec;
        bool any = false;
        // With the error code overloads a missing folder sets ec instead of throwing, so the loop
        // ends and the folder counts as having no art.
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

bool VectorArt::has(const std::string& name) {
    if (!available()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(folder_) / (name + ".svg"), ec);
}

// Call without mutex_ held: warn locks it, and the mutex is not recursive.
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
    if (!svg::measure(svg, w, h, error))
        return warn(error.empty() ? std::string("has no width and height") : "is not SVG (" + error + ")");

    auto art = std::make_shared<Art>();
    art->width = w;
    art->height = h;
    // The longer side becomes 256 pixels: a 512 by 256 document is probed at 256 by 128. A very
    // thin one still gets at least one pixel each way.
    const double k = kFrameProbeSize / std::max(w, h);
    const int pw = std::max(1, static_cast<int>(std::lround(w * k))), ph = std::max(1, static_cast<int>(std::lround(h * k)));
    const std::optional<Bitmap> probe = svg::draw(svg, pw, ph, 0, 0, pw, ph, error);
    if (!probe) return warn("cannot be drawn (" + error + ")");
    int x0, y0, x1, y1;
    if (!probe->opaqueBounds(x0, y0, x1, y1, 0)) return warn("draws nothing");
    // The bounds include their last pixel, hence the + 1: columns 64 to 191 of 256 give 0.25 to
    // 0.75.
    art->frame = {static_cast<double>(x0) / pw, static_cast<double>(y0) / ph, static_cast<double>(x1 + 1) / pw,
                  static_cast<double>(y1 + 1) / ph};
    art->svg = std::move(svg);
    return art;
}

std::shared_ptr<const VectorArt::Art> VectorArt::art(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = arts_.find(name); it != arts_.end()) return it->second;
    }
    std::shared_ptr<const Art> loaded = loadArt(name); // outside the lock: it draws
    std::lock_guard lock(mutex_);
    // If two threads loaded the same name, emplace keeps the first result and both return it. A
    // null is kept too, so a failed file is not tried again.
    return arts_.emplace(name, std::move(loaded)).first->second;
}

std::optional<Bitmap> VectorArt::render(const std::string& name, int size) {
    if (!available()) return std::nullopt;
    const std::shared_ptr<const Art> a = art(name);
    if (!a) return std::nullopt;
    size = std::max(1, size);
    // The opaque box, in document pixels at scale 1, scaled so its longer side fills the square.
    const double boxW = (a->frame.right - a->frame.left) * a->width;
    const double boxH = (a->frame.bottom - a->frame.top) * a->height;
    const double k = size / std::max(boxW, boxH);
    // The document's origin may fall outside the square. With size 128, a 512 by 256 document and
    // a box from 0.25 to 0.75 both ways, k is 0.5, x is -64 and y is 0, so the box covers 0 to 128
    // across and 32 to 96 down.
    const double x = (size - boxW * k) / 2 - a->frame.left * a->width * k;
    const double y = (size - boxH * k) / 2 - a->frame.top * a->height * k;
    std::string error;
    std::optional<Bitmap> out = svg::draw(a->svg, size, size, x, y, a->width * k, a->height * k, error);
    if (!out) {
        std::lock_guard lock(mutex_);
        warnOnce("draw:" + name, Log::cat("Pictures: the vector art for '", name, "' cannot be drawn (", error,
                                          "); the emoji is drawn instead"));
    }
    return out;
}

} // namespace engine
