#pragma once
// One budget of pixel bytes for every cache that keeps pictures for the screen (pictures at a
// size, texts, a game's kept images), sized for a tablet: when together they hold more, the
// least recently used entry among them goes first, whichever cache holds it. A cache counts an
// entry's bytes whether its pixels are still in memory or went to their texture, so the budget
// bounds what the screen's pictures take either way.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class PixelBudget {
public:
    // A tablet's share for cached pictures: the rest of the program takes about 60 MiB.
    static constexpr std::size_t kTablet = std::size_t{24} << 20;

    // A cache under the budget.
    class Holder {
    public:
        virtual ~Holder() = default;
        virtual std::size_t heldBytes() const = 0;
        // The use stamp of its least recently used entry that may go; 0 when none may.
        virtual unsigned long long oldestUse() const = 0;
        virtual void dropOldest() = 0;
    };

    static PixelBudget& shared();
    // A new use stamp, later than every one before (any thread).
    static unsigned long long stamp();

    void add(Holder& holder);
    void remove(Holder& holder);

    std::size_t bytes() const;
    std::size_t budget() const { return budget_.load(); }
    void setBudget(std::size_t bytes);
    // Drops least recently used entries until the caches together, and `room` bytes more, fit
    // the budget. Called on the main thread, outside any cache's lock.
    void trim(std::size_t room = 0);
    // A new scene began (WallClock ms): what only the scenes before drew is off the screen, so
    // the grace that keeps a picture drawn within the last second no longer holds for it.
    void newScene(double nowMs) { sceneStartMs_ = nowMs; }
    double sceneStartMs() const { return sceneStartMs_.load(); }

private:
    mutable std::mutex mutex_;
    std::vector<Holder*> holders_;
    std::atomic<std::size_t> budget_{kTablet};
    std::atomic<double> sceneStartMs_{0};
};

// The entry of a cache's map that goes first: the least recently used (its `lastUse` stamp)
// among those `mayGo` allows that were not drawn within `graceMs` of `nowMs` (their
// `lastUseMs`) in this scene, so what is on screen is never made again every frame; end() when
// none may go.
template <class Map, class MayGo>
typename Map::const_iterator leastRecentlyUsed(const Map& map, double nowMs, double graceMs, MayGo mayGo) {
    const double sceneStart = PixelBudget::shared().sceneStartMs();
    auto found = map.end();
    for (auto it = map.begin(); it != map.end(); ++it)
        if (mayGo(it->second) && (nowMs - it->second.lastUseMs >= graceMs || it->second.lastUseMs < sceneStart) &&
            (found == map.end() || it->second.lastUse < found->second.lastUse))
            found = it;
    return found;
}

} // namespace engine
