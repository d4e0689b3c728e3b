/*
 * Exercises a doubly linked list that removes a value at random each time one is taken. Tests call
 * takeRandom, then let contents walk the nodes to confirm that links, end and count still agree.
 * The exclude argument shields that many nodes at the tail, so a rejected value can be appended
 * and not come up again. Passing a draw function to the constructor fixes which node is picked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "games/sudoku/RandomList.h"

namespace zintaro {
namespace {

// Draws always pick the given end of [a, b).
RandomList<int>::Draw drawFirst() {
    return [](int a, int) { return a; };
}
// The guard returns a for an empty range, where b - 1 would fall below it.
RandomList<int>::Draw drawLast() {
    return [](int a, int b) { return b <= a ? a : b - 1; };
}

// Each node must point back to the one visited before it, and the last one visited must be end().
// For an empty list the loop is skipped, so end() must be null.
std::vector<int> contents(const RandomList<int>& list) {
    std::vector<int> out;
    const RandomList<int>::Node* previous = nullptr;
    for (auto* n = list.start(); n; n = n->next) {
        EXPECT_EQ(n->previous, previous);
        previous = n;
        out.push_back(n->data);
    }
    EXPECT_EQ(list.end(), previous);
    EXPECT_EQ(static_cast<size_t>(list.count()), out.size());
    return out;
}

TEST(RandomList, EmptyListYieldsTheEmptyValueOrThrows) {
    RandomList<int> list;
    EXPECT_EQ(list.takeRandom(0, false), 0);
    EXPECT_TRUE(list.isEmpty(0));
    EXPECT_EQ(list.count(), 0);
    try {
        list.takeRandom(0, true);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No values available");
    }
    RandomList<std::string> texts;
    EXPECT_EQ(texts.takeRandom(0, false), "");
    EXPECT_EQ(RandomList<int>(std::span<const int>{}).count(), 0);
}

TEST(RandomList, ExcludedTailIsNeverDrawn) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        engine::Random::seed(seed);
        RandomList<int> list{10, 20, 30, 40};
        EXPECT_EQ(list.takeRandom(3, true), 10); // exclude = count - 1: always the first node
        EXPECT_EQ(contents(list), (std::vector<int>{20, 30, 40}));
        // A rejected value goes back at the tail and stays out of the next draws.
        list.append(list.takeRandom(0, true));
        const int last = list.end()->data;
        // Each append moves last one place away from the tail, so exclude must grow by one to keep
        // it shielded. With three values, two can be drawn at exclude 1 and one at 2; at 3 isEmpty
        // ends the loop.
        for (std::uint32_t exclude = 1; !list.isEmpty(exclude); ++exclude) {
            const int drawn = list.takeRandom(exclude, true);
            EXPECT_NE(drawn, last);
            list.append(drawn);
        }
        EXPECT_EQ(list.count(), 3);
    }
    RandomList<int> list{1, 2, 3};
    for (std::uint32_t k : {3u, 4u, 100u}) EXPECT_TRUE(list.isEmpty(k));
    EXPECT_FALSE(list.isEmpty(2));
    EXPECT_EQ(list.takeRandom(3, false), 0);
    EXPECT_EQ(list.count(), 3);
}

TEST(RandomList, RemovingRelinksTheNeighbours) {
    RandomList<int> last({1, 2, 3}, drawLast());
    EXPECT_EQ(last.takeRandom(0, true), 3);
    EXPECT_EQ(last.end()->data, 2); // the predecessor becomes the end
    EXPECT_EQ(contents(last), (std::vector<int>{1, 2}));

    // Excluding one of three leaves indices 0 and 1, so drawLast picks the middle node.
    RandomList<int> middle({1, 2, 3}, drawLast());
    EXPECT_EQ(middle.takeRandom(1, true), 2);
    EXPECT_EQ(contents(middle), (std::vector<int>{1, 3}));

    RandomList<int> only({5}, drawFirst());
    EXPECT_EQ(only.takeRandom(0, true), 5);
    EXPECT_EQ(only.start(), nullptr);
    EXPECT_EQ(only.end(), nullptr);
    EXPECT_EQ(only.count(), 0);
    only.append(6); // a used list takes new nodes as before
    only.append(7);
    EXPECT_EQ(contents(only), (std::vector<int>{6, 7}));
}

TEST(RandomList, Texts) {
    RandomList<int> list;
    EXPECT_EQ(list.toString(), "Empty");
    list.append(4);
    list.append(-2);
    list.append(9);
    EXPECT_EQ(list.toString(), "List with 3 items.");
    EXPECT_EQ(list.end()->toString(), "9");
    EXPECT_EQ(list.start()->next->toString(), "-2");
}

} // namespace
} // namespace zintaro
