// Pictures drawn at their size on a large screen, over a tour of every scene of the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/gfx/Picture.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/gfx/PixelBudget.h"
#include "engine/gfx/TextRaster.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareFrame.h"
#include "shell/ShellFixture.h"

namespace {

// A headless engine with the app's scenes at a fixed seed.
std::unique_ptr<engine::Engine> appEngine(const testsupport::TempDir& data, engine::Vec2 window) {
    shelltest::resetShellStatics();
    engine::EngineOptions options;
    options.dataDir = data.str();
    options.seed = 7;
    options.windowSize = window;
    auto made = std::make_unique<engine::Engine>(options);
    zintaro::registerScenes(made->runtime());
    return made;
}

TEST(ScreenSizedPictures, ATourOfEverySceneAt2560x1440StaysWithinTheBudget) {
    testsupport::TempDir data;
    const auto app = appEngine(data, {2560, 1440});
    engine::Engine& engine = *app;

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

// Two laps of every scene, drawn as the window draws them, under a budget smaller than what a
// lap shows: pictures, their textures and texts make room for each other, and back on the menu
// after each lap every cache together holds no more than the budget.
TEST(ScreenSizedPictures, EveryCacheTogetherStaysWithinTheBudgetLapAfterLap) {
    testsupport::TempDir data;
    const auto app = appEngine(data, {1280, 720});
    engine::Engine& engine = *app;
    engine::SoftwareFrame frame(1280, 720);
    ASSERT_TRUE(frame.ok());
    // What was drawn more than a second ago may go: seconds as the scenes count them.
    engine::WallClock::setSource([&engine] { return engine.runtime().realtime() * 1000; });

    engine::PixelBudget& budget = engine::PixelBudget::shared();
    const std::size_t saved = budget.budget();
    budget.setBudget(std::size_t{4} << 20);
    engine::PictureSizes::setEnabled(true);
    engine::DrawList list;
    auto show = [&](const std::string& scene) {
        ASSERT_TRUE(engine.runtime().loadSceneNow(scene));
        engine.advance(1.0f);
        list.build(engine.runtime());
        frame.draw(list);
        engine::PictureSizes::shared().waitIdle();
        list.build(engine.runtime());
        frame.draw(list);
    };
    for (int lap = 1; lap <= 2; ++lap) {
        SCOPED_TRACE(lap);
        for (const std::string& scene : engine.runtime().sceneList()) {
            SCOPED_TRACE(scene);
            show(scene);
        }
        show("MainMenu");
        budget.trim();
        EXPECT_LE(budget.bytes(), budget.budget()) << "pictures " << engine::Pictures::cachedBytes() << ", at a size "
                                                   << engine::PictureSizes::shared().bytes() << ", texts "
                                                   << engine::TextRaster::shared().cachedBytes();
    }

    engine::WallClock::setSource({});
    engine::PictureSizes::setEnabled(false);
    budget.setBudget(saved);
    engine::PictureSizes::shared().clear();
    engine::Pictures::clearCache();
    shelltest::resetShellStatics();
}

} // namespace
