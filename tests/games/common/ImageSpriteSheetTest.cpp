/*
 * Steps the engine's clock by hand to check that a sheet drawn in code is cut into frames, that
 * each frame is put on the Image in turn, and that the last leads back to the first.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "games/common/ImageSpriteSheet.h"

namespace zintaro::common {
namespace {

using namespace engine;

TEST(ImageSpriteSheet, PlaysItsFramesAtTheirRate) {
    Engine engine;
    GameObject* o = GameObject::create("spinner");
    o->addComponent<Image>();
    auto* sheet = o->addComponent<ImageSpriteSheet>();
    sheet->spriteSheet = loadingDotsSheet(8, 32, Rgba{255, 255, 255});
    sheet->numberOfFrames = 8;
    sheet->framesASecond = 12;
    engine.frame(0.001f);
    ASSERT_EQ(sheet->frames().size(), 8u);
    EXPECT_EQ(sheet->frames()[0]->width(), 32);
    EXPECT_EQ(sheet->frameIndex(), 0);
    engine.frame(1.0f / 12.0f);
    EXPECT_EQ(sheet->frameIndex(), 1);
    EXPECT_EQ(o->getComponent<Image>()->picture, sheet->frames()[1]);
    // Frame 1 plus seven steps is 8, one past the last index, so the animation has wrapped to 0.
    for (int i = 0; i < 7; ++i) engine.frame(1.0f / 12.0f);
    EXPECT_EQ(sheet->frameIndex(), 0);
}

} // namespace
} // namespace zintaro::common
