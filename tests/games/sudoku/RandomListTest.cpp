/*
 * Checks which value RandomList hands out and what it leaves behind. The draw function is passed
 * in, so fixed draws that pick either end of the range make results exact, while seeded draws
 * cover the rule that excluded tail values stay out. The tests rely on takeRandom shrinking the
 * list and append adding at the tail.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "games/sudoku/RandomList.h"
#include "support/SeededDraw.h"

namespace zintaro::sudoku {
namespace {

// Draws always pick the given end of [a, b).
engine::RandomDraw drawFirst() {
    return [](int a, int) { return a; };
}
engine::RandomDraw drawLast() {
    // An empty range, b <= a, yields a instead of an index before the range.
    return [](int a, int b) { return b <= a ? a : b - 1; };
}

RandomList<int> listOf(std::initializer_list<int> items, engine::RandomDraw draw) {
    RandomList<int> list(std::move(draw));
    for (int i : items) list.append(i);
    return list;
}

TEST(RandomList, EmptyListYieldsTheEmptyValueOrThrows) {
    RandomList<int> list(drawFirst());
    EXPECT_EQ(list.takeRandom(0, false), 0);
    EXPECT_TRUE(list.isEmpty(0));
    EXPECT_EQ(list.count(), 0);
    // Caught by hand so the message can be checked too; FAIL covers the case where nothing is
    // thrown.
    try {
        list.takeRandom(0, true);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No values available");
    }
    RandomList<std::string> texts(drawFirst());
    EXPECT_EQ(texts.takeRandom(0, false), "");
}

TEST(RandomList, ExcludedTailIsNeverDrawn) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        RandomList<int> list = listOf({10, 20, 30, 40}, testsupport::seededDraw(seed));
        EXPECT_EQ(list.takeRandom(3, true), 10); // exclude = count - 1: always the first value
        // A rejected value goes back at the tail and stays out of the next draws.
        const int last = list.takeRandom(0, true);
        list.append(last);
        // With three values left this draws twice: exclude 1 leaves two candidates, exclude 2
        // leaves one, and exclude 3 ends the loop. Each append pushes the tail one longer, so
        // exclude has to grow with it.
        for (std::uint32_t exclude = 1; !list.isEmpty(exclude); ++exclude) {
            const int drawn = list.takeRandom(exclude, true);
            EXPECT_NE(drawn, last);
            list.append(drawn);
        }
        EXPECT_EQ(list.count(), 3);
    }
    RandomList<int> list = listOf({1, 2, 3}, drawFirst());
    // An exclude above the count must read as empty too; a bare unsigned 3 - 4 would wrap to a
    // huge range.
    for (std::uint32_t k : {3u, 4u, 100u}) EXPECT_TRUE(list.isEmpty(k));
    EXPECT_FALSE(list.isEmpty(2));
    EXPECT_EQ(list.takeRandom(3, false), 0);
    EXPECT_EQ(list.count(), 3);
}

TEST(RandomList, TakingKeepsTheOthersInOrder) {
    RandomList<int> last = listOf({1, 2, 3}, drawLast());
    EXPECT_EQ(last.takeRandom(0, true), 3);
    EXPECT_EQ(last.takeRandom(0, true), 2);

    // Exclude 2 of four leaves indexes 0 and 1, so the last draw takes 2. From 1, 3, 4 exclude 1
    // then takes 3, which shows that the gap closed without reordering.
    RandomList<int> middle = listOf({1, 2, 3, 4}, drawLast());
    EXPECT_EQ(middle.takeRandom(2, true), 2);
    EXPECT_EQ(middle.count(), 3);
    EXPECT_EQ(middle.takeRandom(1, true), 3);
    EXPECT_EQ(middle.takeRandom(1, true), 1);
    EXPECT_EQ(middle.takeRandom(0, true), 4);

    RandomList<int> only = listOf({5}, drawFirst());
    EXPECT_EQ(only.takeRandom(0, true), 5);
    EXPECT_EQ(only.count(), 0);
    only.append(6); // a used list takes new values as before
    only.append(7);
    EXPECT_EQ(only.takeRandom(0, true), 6);
    EXPECT_EQ(only.takeRandom(0, true), 7);
}

} // namespace
} // namespace zintaro::sudoku
