#pragma once
// Plays a card or tile scene headless: loads it at a difficulty and language with a fixed seed,
// taps objects as a finger would, and reads what the child hears.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "games/GameList.h"
#include "shell/Selection.h"
#include "support/UiScene.h"

namespace cardtest {

class CardScene : public ::testing::Test {
protected:
    void TearDown() override {
        engine::WallClock::setSource({});
        engine::Random::setDraw({});
        zintaro::Selection::difficulty = 2;
        zintaro::Selection::language = 1;
    }

    // Loads the scene and runs its first frame (the controller starts).
    void load(const std::string& scene, int difficulty, unsigned long long seed = 7, int language = 2,
              engine::Vec2 window = {1280, 720}) {
        engine::EngineOptions options;
        options.windowSize = window;
        options.dataDir = dataDir;
        engine_.emplace(options);
        // The tweens' wall clock follows the simulated frames.
        engine::WallClock::setSource(
            [this] { return kClockStartMs + (engine_ ? engine_->runtime().realtime() * 1000 : 0.0); });
        zintaro::Selection::difficulty = difficulty;
        zintaro::Selection::language = language;
        if (randomDraw) engine::Random::setDraw(randomDraw);
        else engine::Random::seed(seed);
        zintaro::registerGameScenes(engine().runtime());
        ASSERT_TRUE(engine().runtime().loadSceneNow(scene));
        engine().frame();
    }

    template <class T>
    T& controller(const std::string& name) {
        engine::GameObject* o = engine::GameObject::findGlobal("Canvas/" + name);
        EXPECT_NE(o, nullptr);
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // Down and up on the object's centre, as a finger would.
    void tap(const engine::GameObject* o) { ASSERT_TRUE(engine().tap(o)); }
    void advance(float seconds) { engine().advance(seconds); }

    // The parent drags the window to a new size; one frame later the canvas and the board follow.
    void resizeWindow(engine::Vec2 pixels) {
        ASSERT_TRUE(engine().setWindowSize(pixels));
        engine().frame();
    }

    static engine::Rect rectOf(const engine::GameObject* o) {
        return testsupport::canvasRect(*o->getComponent<engine::RectTransform>());
    }

    // The copies lie inside the board, no two overlap, the grid sits in the middle of the board
    // and spans most of it one way. Returns the grid's outline.
    static engine::Rect expectGridFitsBoard(const engine::GameObject* board,
                                            const std::vector<engine::Ref<engine::GameObject>>& copies) {
        constexpr float e = 0.05f;
        const engine::Rect area = rectOf(board);
        engine::Rect grid{};
        if (copies.empty()) {
            ADD_FAILURE() << "no copies";
            return grid;
        }
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        for (size_t i = 0; i < copies.size(); ++i) {
            const engine::Rect r = rectOf(copies[i]);
            EXPECT_GE(r.x, area.x - e) << copies[i]->name();
            EXPECT_GE(r.y, area.y - e) << copies[i]->name();
            EXPECT_LE(r.x + r.w, area.x + area.w + e) << copies[i]->name();
            EXPECT_LE(r.y + r.h, area.y + area.h + e) << copies[i]->name();
            left = std::min(left, r.x);
            bottom = std::min(bottom, r.y);
            right = std::max(right, r.x + r.w);
            top = std::max(top, r.y + r.h);
            for (size_t j = 0; j < i; ++j) {
                const engine::Rect o = rectOf(copies[j]);
                const bool apart = r.x + r.w <= o.x + e || o.x + o.w <= r.x + e || r.y + r.h <= o.y + e ||
                                   o.y + o.h <= r.y + e;
                EXPECT_TRUE(apart) << copies[i]->name() << " overlaps " << copies[j]->name();
            }
        }
        grid = {left, bottom, right - left, top - bottom};
        EXPECT_NEAR(left - area.x, area.x + area.w - right, 0.5f);
        EXPECT_NEAR(bottom - area.y, area.y + area.h - top, 0.5f);
        EXPECT_GE(std::max(grid.w / area.w, grid.h / area.h), 0.7f);
        return grid;
    }

    // The overlay opens seconds from now (a tenth of a second either way), with the fanfare.
    void expectOverlayAfter(const engine::GameObject* winLayer, float seconds) {
        advance(seconds - 0.1f);
        EXPECT_FALSE(shown(winLayer));
        advance(0.2f);
        EXPECT_TRUE(shown(winLayer));
        EXPECT_EQ(heard("win"), 1);
    }

    engine::Engine& engine() { return *engine_; }
    engine::RecordingAudio& audio() { return *engine().recordedAudio(); }
    int heard(const std::string& sound) { return audio().count(sound); }
    void forget() { audio().clear(); }
    bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    // The wall clock in milliseconds, as the tweens read it.
    double nowMs() { return engine::WallClock::nowMs(); }
    static constexpr double kClockStartMs = 1.7e12;

    // When set, the scene keeps its settings there (else in the per-user data folder).
    std::string dataDir;
    // When set, load draws from these instead of a seeded source.
    engine::RandomDraw randomDraw;
    std::optional<engine::Engine> engine_;
};

} // namespace cardtest
