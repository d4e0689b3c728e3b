#include "games/puzzle/KeptPuzzle.h"

#include <mutex>
#include <utility>

#include "engine/gfx/PixelBudget.h"

namespace zintaro::puzzle {
namespace {

std::size_t bytesOf(const engine::PictureRef& p) { return p && p->bitmap ? p->bitmap->bytes() : 0; }

std::size_t bytesOf(const KeptPuzzle& k) {
    std::size_t n = bytesOf(k.images.whole) + bytesOf(k.images.outlines);
    for (const auto& p : k.images.pieces) n += bytesOf(p);
    for (const auto& p : k.images.shadows) n += bytesOf(p);
    return n;
}

// The kept puzzle and the one made ahead, under the pictures' common budget: they go when the
// screen's other pictures were used more recently and need the room, the one made ahead first.
class Kept final : public engine::PixelBudget::Holder {
public:
    static Kept& shared() {
        static Kept* k = [] {
            auto* kept = new Kept(); // never destroyed: the budget holds it to the end
            engine::PixelBudget::shared().add(*kept);
            return kept;
        }();
        return *k;
    }

    std::size_t heldBytes() const override {
        std::lock_guard lock(mutex_);
        return bytes_;
    }
    unsigned long long oldestUse() const override {
        std::lock_guard lock(mutex_);
        return puzzle_ || ahead_ ? lastUse_ : 0;
    }
    void dropOldest() override {
        std::optional<KeptPuzzle> old; // released outside the lock
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(ahead_ ? ahead_ : puzzle_, std::nullopt);
            count();
        }
    }

    void set(std::optional<KeptPuzzle> p) { replace(puzzle_, std::move(p)); }
    void offer(std::optional<KeptPuzzle> p) { replace(ahead_, std::move(p)); }

    // Main thread only, as the game that reads it: the one made ahead is looked at here, so
    // the kept one never changes under a reader.
    const KeptPuzzle* get(const std::string& picture, int side, int cellPixels) {
        std::optional<KeptPuzzle> old; // released outside the lock
        std::lock_guard lock(mutex_);
        lastUse_ = engine::PixelBudget::stamp();
        const bool kept = puzzle_ && puzzle_->fits(picture, side, cellPixels);
        if (ahead_) {
            old = std::exchange(ahead_, std::nullopt);
            if (!kept && old->fits(picture, side, cellPixels)) std::swap(old, puzzle_);
            count();
        }
        return puzzle_ && puzzle_->fits(picture, side, cellPixels) ? &*puzzle_ : nullptr;
    }

private:
    void replace(std::optional<KeptPuzzle>& slot, std::optional<KeptPuzzle> p) {
        std::optional<KeptPuzzle> old; // released outside the lock
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(slot, std::move(p));
            count();
            lastUse_ = engine::PixelBudget::stamp();
        }
    }
    void count() { bytes_ = (puzzle_ ? bytesOf(*puzzle_) : 0) + (ahead_ ? bytesOf(*ahead_) : 0); }

    mutable std::mutex mutex_;
    std::optional<KeptPuzzle> puzzle_;
    std::optional<KeptPuzzle> ahead_; // made on a worker for the next visit
    std::size_t bytes_ = 0;
    unsigned long long lastUse_ = 0;
};

} // namespace

const KeptPuzzle* KeptPuzzle::find(const std::string& picture, int side, int cellPixels) {
    return Kept::shared().get(picture, side, cellPixels);
}

void KeptPuzzle::keep(KeptPuzzle puzzle) {
    Kept::shared().set(std::move(puzzle));
    engine::PixelBudget::shared().trim();
}

void KeptPuzzle::offer(KeptPuzzle puzzle) { Kept::shared().offer(std::move(puzzle)); }

void KeptPuzzle::forget() {
    Kept::shared().set(std::nullopt);
    Kept::shared().offer(std::nullopt);
}

std::size_t KeptPuzzle::bytes() { return Kept::shared().heldBytes(); }

} // namespace zintaro::puzzle
