/*
 * Keeps several pixel caches within one byte limit: it adds up what the registered holders report
 * and has the one with the oldest use stamp drop an entry, until the total fits or nobody can give
 * anything up. Holders are called with mutex_ held, so a cache must not ask for the total or a
 * trim under its own lock; stamp() takes no lock and may be called there.
 */
#include "engine/gfx/PixelBudget.h"

#include <algorithm>

namespace engine {

PixelBudget& PixelBudget::shared() {
    static PixelBudget* instance = new PixelBudget(); // caches leave it during static teardown
    return *instance;
}

unsigned long long PixelBudget::stamp() {
    static std::atomic<unsigned long long> clock{0};
    return ++clock;
}

void PixelBudget::add(Holder& holder) {
    std::lock_guard lock(mutex_);
    holders_.push_back(&holder);
}

void PixelBudget::remove(Holder& holder) {
    std::lock_guard lock(mutex_);
    std::erase(holders_, &holder);
}

std::size_t PixelBudget::bytes() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Holder* h : holders_) n += h->heldBytes();
    return n;
}

void PixelBudget::setBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

void PixelBudget::trim(std::size_t room) {
    std::lock_guard lock(mutex_);
    for (;;) {
        std::size_t held = room;
        for (const Holder* h : holders_) held += h->heldBytes();
        if (held <= budget_.load()) return; // the common case: nothing is looked for
        Holder* oldest = nullptr;
        unsigned long long oldestUse = 0;
        for (Holder* h : holders_) {
            const unsigned long long use = h->oldestUse();
            // Stamps start at 1, so 0 is free to mean that a holder has nothing to drop.
            if (use != 0 && (!oldest || use < oldestUse)) {
                oldest = h;
                oldestUse = use;
            }
        }
        if (!oldest) return;
        oldest->dropOldest();
    }
}

} // namespace engine
