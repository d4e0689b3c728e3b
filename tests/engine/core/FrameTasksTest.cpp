/*
 * Posts small steps to a shared static queue and records the order in which they run. A step
 * returns true to be called again and false to leave the queue, so tests drain it afterwards to
 * stay independent.
 */
#include "engine/core/FrameTasks.h"

#include <gtest/gtest.h>

#include <string>

using engine::FrameTasks;

namespace {

// Clears what a failed test left queued, so the next one starts empty.
class FrameTasksTest : public ::testing::Test {
protected:
    void TearDown() override { FrameTasks::runAll(); }
};

} // namespace

TEST_F(FrameTasksTest, TasksTakeTurnsAndLeaveTheQueueWhenDone) {
    std::string order;
    int a = 0;
    FrameTasks::post([&] {
        order += 'a';
        return ++a < 3;
    });
    FrameTasks::post([&] {
        order += 'b';
        return false;
    });
    EXPECT_EQ(FrameTasks::count(), 2);
    FrameTasks::runAll();
    // The first task returns true at counts 1 and 2 and false at 3; the second runs once after its
    // first turn, giving a, b, a, a.
    EXPECT_EQ(order, "abaa");
    EXPECT_FALSE(FrameTasks::pending());
}

TEST_F(FrameTasksTest, ABudgetOfNothingStillRunsOneStep) {
    int steps = 0;
    FrameTasks::post([&] { return ++steps < 100; });
    FrameTasks::run(0);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(FrameTasks::pending());
    FrameTasks::run(10); // ample for the rest
    EXPECT_EQ(steps, 100);
    EXPECT_FALSE(FrameTasks::pending());
    FrameTasks::run(0); // nothing queued: nothing happens
}

TEST_F(FrameTasksTest, AStepMayQueueAnotherTaskAndAnEmptyOneIsRefused) {
    std::string order;
    FrameTasks::post(nullptr);
    EXPECT_FALSE(FrameTasks::pending());
    FrameTasks::post([&] {
        order += 'a';
        FrameTasks::post([&] {
            order += 'c';
            return false;
        });
        return false;
    });
    FrameTasks::post([&] {
        order += 'b';
        return false;
    });
    FrameTasks::runAll();
    // The task posted during the first step joins behind the one already waiting, so c comes after
    // b.
    EXPECT_EQ(order, "abc");
}
