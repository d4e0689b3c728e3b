/*
 * Picks the smallest halving of a bitmap that is still large enough for the size drawn, making
 * halvings when first needed. forSize finds or makes the bitmap's entry, extends its chain of
 * halves and notes the use; sweep, clear and dropOldest remove whole entries. Together they keep
 * bytes_ equal to the sum of the entries' bytes, which heldBytes reports for the shared budget.
 */
#include "engine/render/ReducedCopies.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

ReducedCopies::ReducedCopies() { PixelBudget::shared().add(*this); }

ReducedCopies::~ReducedCopies() { PixelBudget::shared().remove(*this); }

ReducedCopies::Copy ReducedCopies::forSize(const std::shared_ptr<const Bitmap>& bitmap, float pixels, float least) {
    const auto longer = [](const Bitmap& b) { return static_cast<float>(std::max(b.width, b.height)); };
    if (bitmap->released() || bitmap->empty()) return {*bitmap, bitmap};
    auto it = entries_.find(bitmap.get());
    if (it != entries_.end() && it->second.source.lock() != bitmap) { // an old bitmap at the same address
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry made{bitmap};
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (bitmap->opaqueBounds(x0, y0, x1, y1)) {
            const float w = static_cast<float>(bitmap->width), h = static_cast<float>(bitmap->height);
            // With w = 128 and drawn columns 10 to 99, u0 is 9/128 and u1 is 101/128; the clamps
            // keep the part within 0..1 at the edges.
            made.u0 = std::max(0.0f, static_cast<float>(x0 - 1) / w);
            made.v0 = std::max(0.0f, static_cast<float>(y0 - 1) / h);
            made.u1 = std::min(1.0f, static_cast<float>(x1 + 2) / w);
            made.v1 = std::min(1.0f, static_cast<float>(y1 + 2) / h);
        }
        it = entries_.emplace(bitmap.get(), std::move(made)).first;
    }
    Entry& e = it->second;
    e.lastUse = PixelBudget::stamp();
    std::shared_ptr<const Bitmap> best = bitmap;
    bool made = false;
    pixels *= least;
    // The condition looks at the full bitmap, so the breaks inside end the walk. For a 128-pixel
    // bitmap, pixels 65 and least 0.9 give 58.5: the 64-pixel half is taken and 32 is too small.
    // With least 1 the loop is not entered, as 128 < 130.
    for (std::size_t level = 0; longer(*bitmap) >= 2 * pixels; ++level) {
        if (level == e.halves.size()) {
            const Bitmap& from = *best;
            // (a half smaller than asked for would not be taken: none is made)
            if (from.width < 2 || from.height < 2 || static_cast<float>(std::max(from.width, from.height) / 2) < pixels) break;
            e.halves.push_back(std::make_shared<const Bitmap>(from.resized(from.width / 2, from.height / 2)));
            e.bytes += e.halves.back()->bytes();
            bytes_ += e.halves.back()->bytes();
            made = true;
        }
        // A half this small can be left from an earlier, smaller drawing.
        if (longer(*e.halves[level]) < pixels) break;
        best = e.halves[level];
    }
    e.lastUseMs = WallClock::nowMs();
    grew_ = grew_ || made;
    // The shared pointer keeps the pixels alive for the caller even when the entry is dropped.
    return {*best, best, e.u0, e.v0, e.u1, e.v1};
}

void ReducedCopies::sweep() {
    const double now = WallClock::nowMs();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired() || now - it->second.lastUseMs > kForgetMs) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ReducedCopies::fitBudget() {
    if (!grew_) return;
    grew_ = false;
    PixelBudget::shared().trim();
}

void ReducedCopies::clear() {
    entries_.clear();
    bytes_ = 0;
}

std::unordered_map<const Bitmap*, ReducedCopies::Entry>::const_iterator ReducedCopies::oldest() const {
    return leastRecentlyUsed(entries_, WallClock::nowMs(), kInUseMs, [](const Entry&) { return true; });
}

unsigned long long ReducedCopies::oldestUse() const {
    const auto it = oldest();
    return it == entries_.end() ? 0 : it->second.lastUse;
}

void ReducedCopies::dropOldest() {
    const auto oldest = this->oldest();
    if (oldest == entries_.end()) return;
    // The bytes come off first, since erasing ends the iterator; all halvings of the bitmap go
    // together.
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
}

} // namespace engine
