#pragma once
// Pictures drawn from vector art, and shapes, at the size they are shown at. The renderer asks for the
// bitmap of a picture at so many device pixels across; it gets the bitmap of that size's
// step when one is ready, else the nearest there is (the picture's own at worst), and the
// step is rendered on a worker thread, so a frame never waits for a picture. Bitmaps are kept
// in a cache bounded in bytes; the least recently drawn go first. The shared cache is also
// under the pictures' common budget (PixelBudget).
//
// The window turns it on (setEnabled); headless, pictures draw with their own bitmap.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelBudget.h"

namespace engine {

struct Picture;

class PictureSizes : public PixelBudget::Holder {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t{32} << 20; // bytes of pixels
    static constexpr int kLargestStep = 2048;

    PictureSizes() = default;
    ~PictureSizes() override; // waits for the render under way
    PictureSizes(const PictureSizes&) = delete;
    PictureSizes& operator=(const PictureSizes&) = delete;

    static PictureSizes& shared();
    static void setEnabled(bool on);
    static bool enabled();

    // The size a bitmap is rendered at to be shown `pixels` across: steps of 16 pixels up to
    // 256, 32 up to 512, 64 up to 1024 and 128 up to kLargestStep (at least 32).
    static int stepFor(float pixels);

    // The bitmap to draw `picture` with at `pixels` device pixels across (see above). A
    // picture that is not scalable (a photo-like bitmap, UI art) always gets its own bitmap.
    std::shared_ptr<const Bitmap> bitmapFor(const Picture& picture, float pixels);
    // Renders the step for `pixels` now, on this thread, unless it is there already
    // (ahead of a frame that will show it).
    void prepare(const Picture& picture, float pixels);
    // Returns once every render asked for so far is done.
    void waitIdle();

    std::size_t bytes() const;
    std::size_t count() const;
    std::size_t budget() const;
    void setBudget(std::size_t bytes);
    void clear();

    std::size_t heldBytes() const override { return bytes(); }
    unsigned long long oldestUse() const override;
    void dropOldest() override;

private:
    using Key = std::pair<std::string, int>; // picture name, step
    struct Entry {
        std::shared_ptr<const Bitmap> bitmap;
        unsigned long long lastUse = 0;
    };
    void store(const Key& key, std::shared_ptr<const Bitmap> bitmap);
    void evictLocked();
    void dropOldestLocked(); // entries_ not empty
    void startWorker();
    void renderNext(std::unique_lock<std::mutex>& lock); // the queue's front, outside the lock
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<Key, Entry> entries_;
    std::deque<Key> queue_;
    std::set<Key> pending_; // queued or being rendered
    std::set<Key> failed_;  // not asked for again
    std::size_t bytes_ = 0;
    std::size_t budget_ = kDefaultBudget;
    std::atomic<bool> stored_{false}; // a bitmap came in since the budget was last trimmed
    bool budgeted_ = false;           // under the common budget (the shared cache)
    bool stopping_ = false;
    std::thread worker_;
#ifdef __EMSCRIPTEN__
    bool stepsPosted_ = false; // one thread only: the renders' task is queued (FrameTasks)
#endif
};

} // namespace engine
