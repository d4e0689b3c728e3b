// One budget for every cache of screen pictures: over it, the least recently used entry goes
// first, whichever cache holds it.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/gfx/PixelBudget.h"

namespace engine {
namespace {

// A cache of entries of `size` bytes each, oldest first.
class FakeCache : public PixelBudget::Holder {
public:
    explicit FakeCache(std::size_t size) : size_(size) {}
    void use() { uses_.push_back(PixelBudget::stamp()); }
    std::size_t count() const { return uses_.size(); }
    std::size_t heldBytes() const override { return uses_.size() * size_; }
    unsigned long long oldestUse() const override { return uses_.empty() ? 0 : uses_.front(); }
    void dropOldest() override { uses_.pop_front(); }

private:
    std::size_t size_;
    std::deque<unsigned long long> uses_;
};

TEST(PixelBudget, TheLeastRecentlyUsedGoFirstAcrossCaches) {
    PixelBudget budget;
    FakeCache pictures(100), texts(10);
    budget.add(pictures);
    budget.add(texts);
    budget.setBudget(1000);
    for (int i = 0; i < 5; ++i) pictures.use(); // older
    for (int i = 0; i < 40; ++i) texts.use();   // newer
    EXPECT_EQ(budget.bytes(), 900u);
    budget.trim();
    EXPECT_EQ(pictures.count(), 5u) << "within the budget nothing goes";

    for (int i = 0; i < 30; ++i) texts.use(); // 1200 bytes in all
    budget.trim();
    EXPECT_EQ(pictures.count(), 3u) << "the two oldest pictures went";
    EXPECT_EQ(texts.count(), 70u);
    EXPECT_LE(budget.bytes(), 1000u);

    budget.setBudget(0);
    EXPECT_EQ(budget.bytes(), 0u) << "a cache that may drop everything is emptied";
    budget.remove(pictures);
    budget.remove(texts);
}

// Room asked for ahead of making something large is made as if it were held already.
TEST(PixelBudget, RoomAskedForIsMadeFirst) {
    PixelBudget budget;
    FakeCache pictures(100);
    budget.add(pictures);
    budget.setBudget(1000);
    for (int i = 0; i < 8; ++i) pictures.use();
    budget.trim(400);
    EXPECT_EQ(pictures.count(), 6u);
    budget.remove(pictures);
}

// A picture drawn within the grace stays, unless only an earlier scene drew it: after a scene
// change what the last scene showed may go at once, the oldest first.
TEST(PixelBudget, AfterASceneChangeWhatOnlyTheLastSceneDrewMayGo) {
    struct Entry {
        unsigned long long lastUse;
        double lastUseMs;
    };
    std::map<int, Entry> drawn{{1, {1, 1000}}, {2, {2, 1500}}};
    const auto any = [](const Entry&) { return true; };
    EXPECT_EQ(leastRecentlyUsed(drawn, 1600, 1000, any), drawn.end()) << "both drawn within a second";
    PixelBudget::shared().newScene(1550);
    EXPECT_EQ(leastRecentlyUsed(drawn, 1600, 1000, any)->first, 1);
    drawn[1].lastUseMs = 1580; // drawn again by the new scene
    EXPECT_EQ(leastRecentlyUsed(drawn, 1600, 1000, any)->first, 2);
    PixelBudget::shared().newScene(0);
}

} // namespace
} // namespace engine
