#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Shuffle.h"

namespace engine {
namespace {

// The draws for a seed are fixed by our own code, not by the standard library: a seeded run
// deals the same boards whichever compiler built it.
TEST(RandomGenerator, ASeedGivesTheSameDrawsEverywhere) {
    RandomGenerator generator(7);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(generator.range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{389, 16, 900, 582, 452, 249, 467, 328}));

    RandomGenerator floats(7);
    EXPECT_FLOAT_EQ(floats.range(0.0f, 1.0f), 0.389829755f);
    EXPECT_FLOAT_EQ(floats.range(-2.0f, 3.0f), -1.91605878f);

    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000), 389); // the process-wide source is the same generator
    EXPECT_FLOAT_EQ(Random::value(), 0.0167882442f);
    EXPECT_EQ(Random::generatorSeed(), 16616194903467311066ull);
}

TEST(RandomGenerator, RangesStayInsideAndReachEveryValue) {
    RandomGenerator generator(3);
    EXPECT_EQ(generator.range(5, 5), 5);
    EXPECT_EQ(generator.range(5, -2), 5);
    EXPECT_EQ(generator.range(0), 0);
    EXPECT_EQ(generator.range(-4), 0);
    int seen[7] = {};
    for (int i = 0; i < 7000; ++i) {
        const int v = generator.range(-3, 4);
        ASSERT_TRUE(v >= -3 && v < 4) << v;
        ++seen[v + 3];
    }
    for (int c : seen) EXPECT_GT(c, 850);
    for (int i = 0; i < 1000; ++i) {
        const float f = generator.range(2.0f, 2.5f);
        ASSERT_TRUE(f >= 2.0f && f <= 2.5f) << f;
    }
}

TEST(Shuffle, ShufflesInPlaceWithEveryOrderEquallyLikely) {
    Random::seed(2024);
    std::vector<int> none;
    shuffle(none);
    EXPECT_TRUE(none.empty());
    int one[] = {42};
    shuffle(one);
    EXPECT_EQ(one[0], 42);

    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 60000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> a{0, 1, 2};
        shuffle(a);
        ++seen[a];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, kRuns / 6 * 0.05) << order[0] << order[1] << order[2];

    // Object references shuffle the same way, every element kept.
    std::array<std::string, 5> names{"dog", "cat", "owl", "fox", "pig"};
    shuffle(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::array<std::string, 5>{"cat", "dog", "fox", "owl", "pig"}));

    // A given draw decides alone: element i swaps with the one the draw names in [i, n).
    std::vector<int> b{1, 2, 3, 4};
    shuffleWith(std::span(b), [](int, int n) { return n - 1; });
    EXPECT_EQ(b, (std::vector<int>{4, 1, 2, 3}));
}

} // namespace
} // namespace engine
