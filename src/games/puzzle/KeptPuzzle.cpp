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

// The kept puzzle, under the pictures' common budget: it goes when the screen's other pictures
// were used more recently and need the room.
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
        return puzzle_ ? lastUse_ : 0;
    }
    void dropOldest() override { set(std::nullopt); }

    void set(std::optional<KeptPuzzle> p) {
        std::optional<KeptPuzzle> old; // released outside the lock
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(puzzle_, std::move(p));
            bytes_ = puzzle_ ? bytesOf(*puzzle_) : 0;
            lastUse_ = engine::PixelBudget::stamp();
        }
    }
    // Main thread only, as the game that reads it.
    const KeptPuzzle* get() {
        std::lock_guard lock(mutex_);
        lastUse_ = engine::PixelBudget::stamp();
        return puzzle_ ? &*puzzle_ : nullptr;
    }

private:
    mutable std::mutex mutex_;
    std::optional<KeptPuzzle> puzzle_;
    std::size_t bytes_ = 0;
    unsigned long long lastUse_ = 0;
};

} // namespace

const KeptPuzzle* KeptPuzzle::find(const std::string& picture, int side, int cellPixels) {
    const KeptPuzzle* k = Kept::shared().get();
    if (!k || k->picture != picture || k->cut.side() != side || k->cellPixels != cellPixels) return nullptr;
    if (k->losses != engine::Bitmap::handedOffLosses()) return nullptr; // its pixels went with lost textures
    return k;
}

void KeptPuzzle::keep(KeptPuzzle puzzle) {
    puzzle.losses = engine::Bitmap::handedOffLosses();
    Kept::shared().set(std::move(puzzle));
    engine::PixelBudget::shared().trim();
}

void KeptPuzzle::forget() { Kept::shared().set(std::nullopt); }

std::size_t KeptPuzzle::bytes() { return Kept::shared().heldBytes(); }

} // namespace zintaro::puzzle
