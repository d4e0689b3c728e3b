#pragma once
// A headless engine with the app's scenes, a fresh data folder and the process-wide values of
// the shell back at their defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneList.h"
#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/host/SystemLanguage.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AdvertisingBridge.h"
#include "shell/Selection.h"
#include "shell/MainMenu.h"
#include "shell/TouchScript.h"
#include "support/TempDir.h"

namespace shelltest {

inline void resetShellStatics() {
    zintaro::Selection::language = 1;
    zintaro::Selection::difficulty = 2;
    zintaro::Selection::runLanguage.reset();
    zintaro::Selection::runDifficulty.reset();
    zintaro::AdvertisingBridge::platform = zintaro::StoreFlavour::Vivo;
    zintaro::TouchScript::onTouchBegin.clear();
    zintaro::TouchScript::onTouchMove.clear();
    zintaro::TouchScript::onTouchEnd.clear();
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetShellStatics();
        engine::SystemLanguage::setOverride("English");
        engine::Log::setEnabled(true);
        restart();
    }
    void TearDown() override {
        engine::WallClock::setSource({});
        engine_.reset();
        engine::SystemLanguage::setOverride(std::nullopt);
        engine::Log::setEnabled(true);
        resetShellStatics();
    }

    // A new engine on the same data folder: what a restart of the app sees.
    void restart() {
        engine_.reset();
        engine::EngineOptions options;
        options.dataDir = data_.str();
        options.seed = 7;
        engine_ = std::make_unique<engine::Engine>(options);
        zintaro::registerScenes(engine_->runtime());
        // The tweens' wall clock follows the simulated frames, as a real second follows another.
        engine::WallClock::setSource([this, start = 1.7e12] { return start + (engine_ ? engine_->runtime().realtime() * 1000 : 0.0); });
    }

    engine::Engine& engine() { return *engine_; }
    engine::Runtime& runtime() { return engine_->runtime(); }
    engine::Settings& settings() { return runtime().settings(); }
    engine::RecordingAudio& audio() { return *engine_->recordedAudio(); }

    // Loads a scene at once and runs its first frame (its components' start).
    void open(const std::string& scene) {
        ASSERT_TRUE(runtime().loadSceneNow(scene)) << scene;
        engine_->frame();
    }
    // Runs frames until a pending scene load has happened.
    void settle() { engine_->frame(); }

    static engine::GameObject* find(const std::string& path) { return engine::GameObject::findGlobal(path); }
    static bool shown(const std::string& path) {
        const engine::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    static std::string text(const std::string& path) {
        const engine::GameObject* o = engine::GameObject::findGlobal(path);
        if (!o) return "<no object " + path + ">";
        const auto* t = o->getComponentInChildren<engine::Text>(true);
        return t ? t->text : "<no text at " + path + ">";
    }
    void pressKey(engine::Key key) {
        engine::Input::keyDown(key);
        engine_->frame();
    }

    testsupport::TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace shelltest
