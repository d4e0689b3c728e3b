// One budget for every cache of screen pictures: over it, the least recently used entry goes
// first, whichever cache holds it.
#include <gtest/gtest.h>

#include <deque>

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

} // namespace
} // namespace engine
