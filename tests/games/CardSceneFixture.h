#pragma once
// Plays a card or tile scene headless: loads it at a difficulty and language with a fixed seed,
// taps objects as a finger would, and reads what the child hears.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "games/CardGameScenes.h"
#include "shell/GameHelper.h"

namespace cardtest {

class CardScene : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Random::setSource(nullptr);
        zintaro::GameHelper::DIFICULTAD = 2;
        zintaro::GameHelper::IDIOMA = 1;
    }

    // Loads the scene and runs its first frame (the controller starts).
    void load(const std::string& scene, int difficulty, unsigned long long seed = 7, int language = 2,
              engine::Vec2 window = {1280, 720}) {
        engine::EngineOptions options;
        options.windowSize = window;
        engine_.emplace(options);
        zintaro::GameHelper::DIFICULTAD = difficulty;
        zintaro::GameHelper::IDIOMA = language;
        if (source) engine::Random::setSource(source);
        else engine::Random::seed(seed);
        zintaro::registerCardGameScenes(engine().runtime());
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

    engine::Engine& engine() { return *engine_; }
    engine::RecordingAudio& audio() { return *engine().recordedAudio(); }
    int heard(const std::string& sound) { return audio().count(sound); }
    void forget() { audio().clear(); }
    bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    // When set, load draws from this source instead of a seeded one.
    std::shared_ptr<engine::RandomSource> source;
    std::optional<engine::Engine> engine_;
};

} // namespace cardtest
