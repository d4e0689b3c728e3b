#include "shell/WinScript.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "shell/AdEmpty.h"
#include "shell/AdHooks.h"
#include "shell/Localized.h"
#include "shell/OverlayParticles.h"

namespace zintaro {

// --- WinScript ---------------------------------------------------------------------------

void WinScript::onEnable() {
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
    adHooks::requestInterstitial();

    if (auto* audio = getComponent<engine::AudioSource>()) audio->playOneShot(WIN_TEXT ? soundWin : soundLose);
    startRoutine("showMenu");
    if (WIN_TEXT) startRoutine("showParticles", kParticlesAfter);

    if (textWin)
        if (auto* t = textWin->getComponentInChildren<engine::Text>(true))
            t->setText(localized("干得好!", "¡BIEN HECHO!", "BEM FEITO!"));
    if (txtContinue) txtContinue->setText(localized("继续", "Continuar", "Continuar"));
    if (txtExit) txtExit->setText(localized("退出", "Salir", "Sair"));

    if (!WIN_TEXT && textWin) textWin->setActive(false);
}

engine::Routine WinScript::routineNamed(std::string_view name, const engine::MessageArg& arg) {
    if (name == "showMenu") return showMenu();
    if (name == "showParticles") return showParticles(engine::argFloat(arg, kParticlesAfter));
    return {};
}

engine::Routine WinScript::showMenu() {
    co_await engine::wait(static_cast<float>(_TIME));
    if (textWin) textWin->setActive(false);
    if (menuExit) menuExit->setActive(true);
    if (WIN_TEXT) OverlayParticles::StopContinuousParticles();
}

engine::Routine WinScript::showParticles(float time) {
    co_await engine::wait(time);
    OverlayParticles::ShowContinuousParticles();
}

void WinScript::clickContinue() {
    adHooks::showInterstitial();
    engine::Runtime& rt = engine::Runtime::current();
    rt.loadScene(rt.activeSceneName());
}

void WinScript::returnToMainMenu() {
    adHooks::showInterstitial();
    engine::Runtime::current().loadScene("MainMenu");
}

void WinScript::remapReferences(const engine::CloneMap& map) {
    map.remap(textWin);
    map.remap(menuExit);
    map.remap(txtContinue);
    map.remap(txtExit);
}

// --- Exit --------------------------------------------------------------------------------

void Exit::start() {
    if (showIntestitial) adHooks::requestInterstitial();
}

void Exit::update(float) {
    using engine::Input;
    using engine::Key;
    if (!Input::keyPressedThisFrame(Key::Escape) && !Input::keyPressedThisFrame(Key::Back)) return;
    // One key press leaves once, however many exit buttons the scene has.
    const engine::Runtime& rt = engine::Runtime::current();
    if (!rt.pendingSceneName().empty() || rt.quitRequested()) return;
    onTouchExit();
}

void Exit::onTouchExit() {
    if (showIntestitial) adHooks::showInterstitial();
    engine::Runtime& rt = engine::Runtime::current();
    if (toMainMenu) rt.loadScene("MainMenu");
    else if (toExitApp) rt.quit();
    else rt.loadScene(sceneName);
}

// --- GameOver ----------------------------------------------------------------------------

void GameOver::onEnable() {
    engine::Log::info("游戏结束");
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

// --- stargame ---------------------------------------------------------------------------

void stargame::PlayGame() { engine::Runtime::current().loadScene(1); }

void stargame::QuitGame() { engine::Runtime::current().quit(); }

} // namespace zintaro
