#include "engine/gfx/Picture.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameTasks.h"
#include "engine/core/Log.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/PackedBitmap.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/gfx/PixelBudget.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "engine/gfx/VectorArt.h"

namespace engine {
namespace {

// A catalogue picture's own bitmap: from the emoji font (one 109 px strike) a little above it
// keeps them sharp without wasting memory. Vector art and shapes are drawn at the same size,
// and again at the size they are shown at by PictureSizes (a board of 35 shapes at 256 pixels
// held 9 MiB for figures shown at about 65 pixels across).
constexpr int kEmojiSize = 128;
constexpr int kShapeSize = kEmojiSize;
constexpr int kPlaceholderSize = 64;

std::size_t bytesOf(const PictureRef& p) { return p && p->bitmap ? p->bitmap->bytes() : 0; }

// The pictures made so far, under the pictures' common budget: when the screen's pictures need
// the room, the least recently asked for that nothing else holds any more go first (one still
// shown stays, so a name never has two pictures at once), to be made again when next asked for.
// Shapes are also kept packed (PackedBitmap): a fraction of their size, and made again from
// that in a fraction of the time they take to draw.
struct Cache final : PixelBudget::Holder {
    struct Entry {
        PictureRef picture;
        unsigned long long lastUse = 0;
    };
    struct Packed {
        PackedBitmap bitmap;
        unsigned long long lastUse = 0;
    };
    mutable std::mutex mutex;
    std::unordered_map<std::string, Entry> pictures;
    std::unordered_map<std::string, Packed> packed;
    std::size_t bytes = 0;

    std::size_t heldBytes() const override {
        std::lock_guard lock(mutex);
        return bytes;
    }
    unsigned long long oldestUse() const override {
        std::lock_guard lock(mutex);
        const auto [picture, shape] = oldest();
        return picture != pictures.end() ? picture->second.lastUse : shape != packed.end() ? shape->second.lastUse : 0;
    }
    void dropOldest() override {
        PictureRef dropped; // released outside the lock
        std::lock_guard lock(mutex);
        const auto [picture, shape] = oldest();
        if (picture != pictures.end()) {
            dropped = picture->second.picture;
            bytes -= bytesOf(dropped);
            pictures.erase(picture);
        } else if (shape != packed.end()) {
            bytes -= shape->second.bitmap.bytes();
            packed.erase(shape);
        }
    }
    // The least recently used entry that may go: a picture nothing else holds, or a packed shape
    // (at most one of the two is given).
    std::pair<std::unordered_map<std::string, Entry>::const_iterator, std::unordered_map<std::string, Packed>::const_iterator>
    oldest() const {
        auto picture = pictures.end();
        for (auto it = pictures.begin(); it != pictures.end(); ++it)
            if (it->second.picture.use_count() == 1 && (picture == pictures.end() || it->second.lastUse < picture->second.lastUse))
                picture = it;
        auto shape = packed.end();
        for (auto it = packed.begin(); it != packed.end(); ++it)
            if (shape == packed.end() || it->second.lastUse < shape->second.lastUse) shape = it;
        if (picture != pictures.end() && shape != packed.end()) {
            if (picture->second.lastUse < shape->second.lastUse) shape = packed.end();
            else picture = pictures.end();
        }
        return {picture, shape};
    }
};

Cache& cache() {
    static Cache* c = [] {
        auto* made = new Cache(); // never destroyed: pictures may be released during static teardown
        PixelBudget::shared().add(*made);
        return made;
    }();
    return *c;
}

std::shared_ptr<Picture> make(std::string name, Bitmap bitmap, int l = 0, int t = 0, int r = 0, int b = 0,
                              bool placeholder = false) {
    auto p = std::make_shared<Picture>();
    p->name = std::move(name);
    // A bitmap for the screen only must be writable, for its texture takes its pixels.
    if (bitmap.handOff) p->bitmap = std::make_shared<Bitmap>(std::move(bitmap));
    else p->bitmap = std::make_shared<const Bitmap>(std::move(bitmap));
    p->borderLeft = l;
    p->borderTop = t;
    p->borderRight = r;
    p->borderBottom = b;
    p->placeholder = placeholder;
    return p;
}

PictureRef makeNineSlice(std::string name, NineSliceArt art) {
    return make(std::move(name), std::move(art.bitmap), art.left, art.top, art.right, art.bottom);
}

// The UI art, white so that a tint gives it any colour.
using ArtMaker = std::function<PictureRef(const std::string&)>;
const std::unordered_map<std::string, ArtMaker>& uiArt() {
    static const std::unordered_map<std::string, ArtMaker> art = {
        {"ui:white", [](const std::string& n) { return make(n, Bitmap(8, 8, Rgba{255, 255, 255})); }},
        // A flat rounded panel: corners of 24 px kept, the middle stretched.
        {"ui:panel",
         [](const std::string& n) {
             return make(n, ShapeRasterizer::roundedRect(96, 96, 24, Rgba{255, 255, 255}), 28, 28, 28, 28);
         }},
        // A button face with a darker lip along the bottom.
        {"ui:button",
         [](const std::string& n) {
             return makeNineSlice(n, ShapeRasterizer::makeRoundedPanel(112, 112, 28, Rgba{255, 255, 255}, 0.22f));
         }},
        // Fully round ends: stretched sideways it becomes a pill.
        {"ui:round",
         [](const std::string& n) {
             return make(n, ShapeRasterizer::roundedRect(132, 132, 64, Rgba{255, 255, 255}), 64, 64, 64, 64);
         }},
        {"ui:circle", [](const std::string& n) { return make(n, ShapeRasterizer::circle(256, Rgba{255, 255, 255})); }},
        {"ui:ring", [](const std::string& n) { return make(n, ShapeRasterizer::ring(256, 28, Rgba{255, 255, 255})); }},
        {"fx:dot", [](const std::string& n) { return make(n, ShapeRasterizer::particleDot(64)); }},
        {"fx:star", [](const std::string& n) { return make(n, ShapeRasterizer::particleStar(64)); }},
        {"fx:confetti",
         [](const std::string& n) { return make(n, ShapeRasterizer::roundedRect(40, 24, 5, Rgba{255, 255, 255})); }},
    };
    return art;
}

PictureRef fromVectorArt(const std::string& name) {
    std::optional<Bitmap> b = VectorArt::shared().render(name, kEmojiSize);
    if (!b) return nullptr;
    auto p = std::make_shared<Picture>();
    p->name = name;
    p->bitmap = std::make_shared<const Bitmap>(std::move(*b));
    p->scalable = true;
    return p;
}

PictureRef cached(const std::string& name) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    const auto it = c.pictures.find(name);
    if (it == c.pictures.end()) return nullptr;
    it->second.lastUse = PixelBudget::stamp();
    return it->second.picture;
}

PictureRef keep(const std::string& name, PictureRef picture) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    const auto [it, added] = c.pictures.try_emplace(name, Cache::Entry{std::move(picture), PixelBudget::stamp()});
    if (added) c.bytes += bytesOf(it->second.picture);
    return it->second.picture;
}

// A shape at the size pictures of shapes are drawn at, from its packed copy when there is one;
// a newly drawn one leaves a packed copy.
Bitmap shapeBitmap(std::string_view shape, const std::string& name) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.packed.find(name); it != c.packed.end()) {
            it->second.lastUse = PixelBudget::stamp();
            return it->second.bitmap.unpacked();
        }
    }
    Bitmap drawn = ShapeRasterizer::drawPicture(shape, kShapeSize);
    PackedBitmap packed(drawn);
    std::lock_guard lock(c.mutex);
    const std::size_t size = packed.bytes();
    if (c.packed.try_emplace(name, Cache::Packed{std::move(packed), PixelBudget::stamp()}).second) c.bytes += size;
    return drawn;
}

// Makes a catalogue picture's own bitmap from its vector art unless it is there already.
void prepareFromVectorArt(const std::string& name) {
    if (!cached(name))
        if (PictureRef p = fromVectorArt(name)) keep(name, std::move(p));
}

PictureRef load(const std::string& name) {
    if (auto it = uiArt().find(name); it != uiArt().end()) return it->second(name);
    if (PictureCatalog::contains(name)) {
        if (PictureRef p = fromVectorArt(name)) return p;
        const RenderedPicture& r = EmojiRenderer::shared().render(name, kEmojiSize);
        return make(name, r.bitmap, 0, 0, 0, 0, r.placeholder);
    }
    if (const auto shape = ShapeRasterizer::pictureOf(name); ShapeRasterizer::hasPicture(shape)) {
        auto p = make(name, shapeBitmap(shape, name));
        p->scalable = true; // drawn by our own code at any size
        return p;
    }
    Log::warning(Log::cat("Pictures: there is no picture named '", name, "'; a placeholder is drawn"));
    return make(name, ShapeRasterizer::placeholder(kPlaceholderSize), 0, 0, 0, 0, true);
}

} // namespace

PictureRef Pictures::get(const std::string& name) {
    if (PictureRef p = cached(name)) return p;
    // Drawn outside the lock: emoji and shapes take a while and may log.
    return keep(name, load(name));
}

void Pictures::prepare(const std::string& name) {
    const auto shape = ShapeRasterizer::pictureOf(name);
    if (uiArt().contains(name) || PictureCatalog::contains(name) || !ShapeRasterizer::hasPicture(shape)) {
        get(name);
        return;
    }
    if (!cached(name)) shapeBitmap(shape, name); // its packed copy: the picture is made from it when asked for
}

void Pictures::prepareCatalogue() {
    // Vector art only: the emoji font stays on the main thread with the other fonts.
    if (!VectorArt::shared().available()) return;
    struct Worker {
        std::atomic<bool> stop{false};
        std::thread thread;
        ~Worker() {
            stop = true;
            if (thread.joinable()) thread.join();
        }
    };
    const std::vector<std::string>& names = PictureCatalog::names(); // made before the worker, so it outlives it
#ifdef __EMSCRIPTEN__
    // One thread only: a picture a step, between frames.
    static bool posted = false;
    if (posted) return;
    posted = true;
    FrameTasks::post([&names, next = std::size_t{0}]() mutable {
        if (next < names.size()) prepareFromVectorArt(names[next++]);
        return next < names.size();
    });
    return;
#endif
    static Worker worker;
    if (worker.thread.joinable()) return;
    worker.thread = std::thread([&stop = worker.stop, &names] {
        for (const std::string& name : names) {
            if (stop) return;
            prepareFromVectorArt(name);
        }
    });
}

bool Pictures::exists(const std::string& name) {
    return uiArt().contains(name) || PictureCatalog::contains(name) ||
           ShapeRasterizer::hasPicture(ShapeRasterizer::pictureOf(name));
}

PictureRef Pictures::fromBitmap(std::string name, Bitmap bitmap, int borderLeft, int borderTop, int borderRight,
                                int borderBottom) {
    return make(std::move(name), std::move(bitmap), borderLeft, borderTop, borderRight, borderBottom);
}

Bitmap Pictures::bitmapAt(const std::string& name, int pixels) {
    pixels = std::max(1, pixels);
    if (const PictureInfo* info = PictureCatalog::find(name)) {
        // The vector art first, drawn at the size asked; the emoji font when it is missing.
        if (std::optional<Bitmap> art = VectorArt::shared().render(name, pixels)) return std::move(*art);
        RenderedPicture r = EmojiRenderer::shared().renderSequence(info->emoji, pixels);
        if (!r.placeholder) return std::move(r.bitmap);
    } else if (const auto shape = ShapeRasterizer::pictureOf(name); ShapeRasterizer::hasPicture(shape)) {
        return ShapeRasterizer::drawPicture(shape, pixels);
    }
    const PictureRef own = get(name);
    return own && own->bitmap ? own->bitmap->resized(pixels, pixels) : Bitmap(pixels, pixels);
}

PictureRef Pictures::white() {
    static const PictureRef w = get("ui:white");
    return w;
}

void Pictures::clearCache() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.pictures.clear();
    c.packed.clear();
    c.bytes = 0;
}

std::size_t Pictures::cachedBytes() { return cache().heldBytes(); }

std::size_t Pictures::cachedCount() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.pictures.size();
}

} // namespace engine
