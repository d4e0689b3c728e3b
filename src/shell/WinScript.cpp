/*
 * Runs the result overlay from its activation to the next scene, and the other ways out of a
 * scene. Enabling the overlay starts timed routines by name; routineNamed turns each name into the
 * coroutine that swaps the praise for the buttons or starts the particles. The exits end in a load
 * or quit request to the Runtime, after any interstitial has been asked for.
 */
#include "shell/WinScript.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "shell/AdvertisingBridge.h"
#include "shell/AdHooks.h"
#include "shell/Localized.h"
#include "shell/OverlayParticles.h"

namespace zintaro {

// --- WinScript ---------------------------------------------------------------------------

void WinScript::onEnable() {
    if (dim) dim->setActive(true);
    if (AdvertisingBridge::instance) AdvertisingBridge::instance->showInterstitialAd();
    adHooks::requestInterstitial();

    if (auto* audio = getComponent<engine::AudioSource>()) audio->playOneShot(showsPraise ? winSound : loseSound);
    startRoutine("showMenu");
    // Particles start at 1.8 s and showMenu stops them at 5 s by default, so they fly for 3.2 s.
    // buttonsAfterSeconds has to stay above kParticlesAfter: otherwise the stop would run before
    // the start.
    if (showsPraise) startRoutine("showParticles", kParticlesAfter);

    if (praiseText)
        if (auto* t = praiseText->getComponentInChildren<engine::Text>(true))
            t->setText(localized("干得好!", "¡BIEN HECHO!", "BEM FEITO!"));
    if (continueLabel) continueLabel->setText(localized("继续", "Continuar", "Continuar"));
    if (exitLabel) exitLabel->setText(localized("退出", "Salir", "Sair"));

    if (!showsPraise && praiseText) praiseText->setActive(false);
}

void WinScript::onDisable() {
    // The dim is a separate object, so it is switched off here rather than relying on the
    // overlay's own deactivation.
    if (dim) dim->setActive(false);
}

engine::Routine WinScript::routineNamed(std::string_view name, const engine::MessageArg& arg) {
    if (name == "showMenu") return showMenu();
    if (name == "showParticles") return showParticles(engine::argFloat(arg, kParticlesAfter));
    // An unknown name yields an empty routine. A new timed step needs its name added here as well
    // as in startRoutine.
    return {};
}

engine::Routine WinScript::showMenu() {
    co_await engine::wait(static_cast<float>(buttonsAfterSeconds));
    if (praiseText) praiseText->setActive(false);
    if (buttonsPanel) buttonsPanel->setActive(true);
    if (showsPraise) OverlayParticles::stopContinuousParticles();
}

engine::Routine WinScript::showParticles(float time) {
    co_await engine::wait(time);
    OverlayParticles::showContinuousParticles();
}

void WinScript::clickContinue() {
    adHooks::showInterstitial();
    engine::Runtime& rt = engine::Runtime::current();
    // Loading the active scene by its own name is what restarts the game.
    rt.loadScene(rt.activeSceneName());
}

void WinScript::returnToMainMenu() {
    adHooks::showInterstitial();
    engine::Runtime::current().loadScene("MainMenu");
}


// --- Exit --------------------------------------------------------------------------------

void Exit::start() {
    // Requested when the scene starts, well ahead of the exit that shows it.
    if (showInterstitial) adHooks::requestInterstitial();
}

void Exit::update(float) {
    using engine::Input;
    using engine::Key;
    if (!Input::keyPressedThisFrame(Key::Escape) && !Input::keyPressedThisFrame(Key::Back)) return;
    // One key press leaves once, however many exit buttons the scene has.
    const engine::Runtime& rt = engine::Runtime::current();
    // An earlier Exit in the same frame has already left a pending scene or a quit request, and
    // this stops the others from asking for a second interstitial.
    if (!rt.pendingSceneName().empty() || rt.quitRequested()) return;
    onTouchExit();
}

void Exit::onTouchExit() {
    if (showInterstitial) adHooks::showInterstitial();
    engine::Runtime& rt = engine::Runtime::current();
    // The order sets the priority: toMainMenu is true by default and wins over toExitApp, so it
    // must be cleared before either of the other two targets can be reached.
    if (toMainMenu) rt.loadScene("MainMenu");
    else if (toExitApp) rt.quit();
    else rt.loadScene(sceneName);
}

// --- GameOver ----------------------------------------------------------------------------

void GameOver::onEnable() {
    engine::Log::info("游戏结束");
    if (AdvertisingBridge::instance) AdvertisingBridge::instance->showInterstitialAd();
}

// --- StartButtons ---------------------------------------------------------------------------

void StartButtons::playGame() { engine::Runtime::current().loadScene(1); }

void StartButtons::quitGame() { engine::Runtime::current().quit(); }

} // namespace zintaro
