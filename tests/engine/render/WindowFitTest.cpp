// The default window's size on screens of every size: as asked where it fits, else whole inside
// the usable area with room for its frame, in the default shape; never grown and never below
// the smallest window.
#include <gtest/gtest.h>

#include "engine/render/WindowFit.h"

namespace {

using engine::Vec2;

TEST(WindowFit, TheDefaultWindowFitsTheScreen) {
    const Vec2 wanted{1280, 720}, smallest{400, 400};
    struct Case { Vec2 usable; Vec2 expected; };
    for (const Case& c : {
             Case{{1920, 1080}, {1280, 720}},   // room enough: as asked
             Case{{1280, 720}, {1280, 720}},    // just its size: as asked
             Case{{1024, 600}, {981, 552}},     // a netbook: the width and the height both shrink
             Case{{1024, 568}, {924, 520}},     // the same with a panel below
             Case{{800, 1280}, {784, 441}},     // portrait: the width decides
             Case{{500, 420}, {484, 400}},      // tiny: never below the smallest window
             Case{{0, 0}, {1280, 720}},         // the screen unknown: as asked
         }) {
        SCOPED_TRACE(testing::Message() << c.usable.x << "x" << c.usable.y);
        const Vec2 got = engine::fitWindowToScreen(wanted, c.usable, smallest);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        if (c.usable.x > 0 && got.y > smallest.y && got.x < wanted.x) {
            EXPECT_LE(got.x + engine::kWindowFrameRoom.x, c.usable.x);
            EXPECT_LE(got.y + engine::kWindowFrameRoom.y, c.usable.y);
            EXPECT_NEAR(got.x / got.y, 16.0f / 9, 0.01f);
        }
    }
}

} // namespace
