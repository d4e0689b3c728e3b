// Pictures drawn at their size on a large screen, over a tour of every scene of the app.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/Picture.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/render/DrawList.h"
#include "shell/ShellFixture.h"

namespace {

TEST(ScreenSizedPictures, ATourOfEverySceneAt2560x1440StaysWithinTheBudget) {
    shelltest::resetShellStatics();
    testsupport::TempDir data;
    engine::EngineOptions options;
    options.dataDir = data.str();
    options.seed = 7;
    options.windowSize = {2560, 1440};
    engine::Engine engine(options);
    zintaro::registerScenes(engine.runtime());

    engine::PictureSizes& sizes = engine::PictureSizes::shared();
    const std::size_t budget = sizes.budget();
    sizes.clear();
    sizes.setBudget(std::size_t{6} << 20);
    engine::PictureSizes::setEnabled(true);

    engine::DrawList list;
    std::size_t most = 0;
    int menuPicture = 0; // the width of the bitmap a game's picture on the menu is drawn with
    for (const std::string& scene : engine.runtime().sceneList()) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine.runtime().loadSceneNow(scene));
        engine.advance(1.0f); // its pictures in place
        list.build(engine.runtime()); // asks for the sizes they are shown at
        sizes.waitIdle();
        list.build(engine.runtime());
        if (scene == "MainMenu") {
            const engine::GameObject* picture = engine::GameObject::findGlobal("Canvas/Games/Game1/Picture");
            ASSERT_NE(picture, nullptr);
            const auto commands = list.commandsOf(picture);
            ASSERT_EQ(commands.size(), 1u);
            menuPicture = commands[0]->texture->width;
        }
        most = std::max(most, sizes.bytes());
        EXPECT_LE(sizes.bytes(), sizes.budget());
    }
    // About 108 canvas units high, two pixels each.
    EXPECT_EQ(menuPicture, engine::PictureSizes::stepFor(216)) << "drawn at its size on screen";
    EXPECT_GT(most, 0u);

    engine::PictureSizes::setEnabled(false);
    sizes.setBudget(budget);
    sizes.clear();
    engine::Pictures::clearCache();
    shelltest::resetShellStatics();
}

} // namespace
