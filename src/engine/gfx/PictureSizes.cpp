#include "engine/gfx/PictureSizes.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/FrameTasks.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "engine/gfx/VectorArt.h"

namespace engine {
namespace {

std::atomic<bool> g_enabled{false};

std::size_t bytesOf(const Bitmap& b) { return b.bytes(); } // also once the pixels went to a texture

// A scalable picture drawn at a step: its vector art, or a shape drawn by our own code. Vector
// art is for the screen only: its pixels go to the window's texture. A shape keeps them, for the
// shapes game turns its figures, and a turned picture is painted from its pixels.
std::shared_ptr<const Bitmap> drawStep(const std::string& name, int step) {
    if (!PictureCatalog::contains(name))
        if (const std::string_view shape = ShapeRasterizer::pictureOf(name); ShapeRasterizer::hasPicture(shape))
            return std::make_shared<const Bitmap>(ShapeRasterizer::drawPicture(shape, step));
    std::optional<Bitmap> b = VectorArt::shared().render(name, step);
    if (!b) return nullptr;
    auto shared = std::make_shared<Bitmap>(std::move(*b));
    shared->handOff = true;
    return shared;
}

} // namespace

PictureSizes::~PictureSizes() {
    if (budgeted_) PixelBudget::shared().remove(*this);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

PictureSizes& PictureSizes::shared() {
    static PictureSizes instance; // its destructor stops the worker at exit
    static const bool budgeted = [] {
        instance.budgeted_ = true;
        PixelBudget::shared().add(instance);
        return true;
    }();
    (void)budgeted;
    return instance;
}

void PictureSizes::setEnabled(bool on) { g_enabled = on; }
bool PictureSizes::enabled() { return g_enabled; }

int PictureSizes::stepFor(float pixels) {
    // Written as a negation so that NaN also gives 32.
    if (!(pixels > 32)) return 32;
    const int n = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kLargestStep))));
    const int step = n <= 256 ? 16 : n <= 512 ? 32 : n <= 1024 ? 64 : 128;
    // Rounds up to a multiple of the step: 33 gives 48, 300 gives 320, 600 gives 640.
    return (n + step - 1) / step * step;
}

std::shared_ptr<const Bitmap> PictureSizes::bitmapFor(const Picture& picture, float pixels) {
    if (!picture.scalable || !picture.bitmap) return picture.bitmap;
    const int step = stepFor(pixels);
    if (step == picture.bitmap->width) return picture.bitmap;
    if (budgeted_ && stored_.exchange(false)) PixelBudget::shared().trim(); // here on the main thread
    std::unique_lock lock(mutex_);
    const Key key{picture.name, step};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = PixelBudget::stamp();
        return it->second.bitmap;
    }
    if (!pending_.contains(key) && !failed_.contains(key)) {
        pending_.insert(key);
        queue_.push_back(key);
        startWorker();
        wake_.notify_one();
    }
    // Until it is ready: the smallest bitmap at least as large, else the largest there is.
    std::shared_ptr<const Bitmap> best = picture.bitmap;
    const int own = picture.bitmap->width;
    int bestSize = own;
    for (auto it = entries_.lower_bound({picture.name, 0}); it != entries_.end() && it->first.first == picture.name; ++it) {
        const int size = it->first.second;
        const bool better = bestSize < step ? size > bestSize : (size >= step && size < bestSize);
        if (better) {
            best = it->second.bitmap;
            bestSize = size;
        }
    }
    return best;
}

void PictureSizes::prepare(const Picture& picture, float pixels) {
    if (!picture.scalable || !picture.bitmap) return;
    const int step = stepFor(pixels);
    if (step == picture.bitmap->width) return;
    const Key key{picture.name, step};
    {
        std::lock_guard lock(mutex_);
        if (entries_.contains(key)) return;
    }
    if (std::shared_ptr<const Bitmap> b = drawStep(picture.name, step)) store(key, std::move(b));
}

void PictureSizes::store(const Key& key, std::shared_ptr<const Bitmap> bitmap) {
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(key); it != entries_.end()) {
        bytes_ -= bytesOf(*it->second.bitmap);
        entries_.erase(it);
    }
    bytes_ += bytesOf(*bitmap);
    entries_.emplace(key, Entry{std::move(bitmap), PixelBudget::stamp()});
    evictLocked();
    stored_ = true;
}

unsigned long long PictureSizes::oldestUse() const {
    std::lock_guard lock(mutex_);
    if (entries_.size() <= 1) return 0; // the newest stays, as under the cache's own bound
    unsigned long long oldest = 0;
    for (const auto& [key, e] : entries_)
        if (oldest == 0 || e.lastUse < oldest) oldest = e.lastUse;
    return oldest;
}

void PictureSizes::dropOldest() {
    std::lock_guard lock(mutex_);
    if (entries_.size() > 1) dropOldestLocked();
}

void PictureSizes::evictLocked() {
    // The newest stays, so a bitmap larger than the whole budget is still drawn.
    while (bytes_ > budget_ && entries_.size() > 1) dropOldestLocked();
}

void PictureSizes::dropOldestLocked() {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    bytes_ -= bytesOf(*oldest->second.bitmap);
    entries_.erase(oldest);
}

void PictureSizes::startWorker() {
#ifdef __EMSCRIPTEN__
    // One thread only: a render a step, between frames, while any is queued.
    if (stepsPosted_) return;
    stepsPosted_ = true;
    FrameTasks::post([this] {
        std::unique_lock lock(mutex_);
        if (!stopping_ && !queue_.empty()) renderNext(lock);
        stepsPosted_ = !stopping_ && !queue_.empty();
        return stepsPosted_;
    });
#else
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
#endif
}

void PictureSizes::renderNext(std::unique_lock<std::mutex>& lock) {
    const Key key = queue_.front();
    queue_.pop_front();
    lock.unlock();
    std::shared_ptr<const Bitmap> b = drawStep(key.first, key.second);
    if (b) store(key, b);
    lock.lock();
    if (!b) failed_.insert(key);
    pending_.erase(key);
    idle_.notify_all();
}

void PictureSizes::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        renderNext(lock);
    }
    pending_.clear();
    idle_.notify_all();
}

void PictureSizes::waitIdle() {
#ifdef __EMSCRIPTEN__
    FrameTasks::runAll(); // the renders asked for run here and now
#endif
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return pending_.empty() || stopping_; });
}

std::size_t PictureSizes::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t PictureSizes::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t PictureSizes::budget() const {
    std::lock_guard lock(mutex_);
    return budget_;
}

void PictureSizes::setBudget(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    budget_ = bytes;
    evictLocked();
}

void PictureSizes::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    failed_.clear();
    bytes_ = 0;
}

} // namespace engine
