#pragma once
// The end of every game and the ways between scenes: the result overlay (WinScript), the exit
// button (Exit), the interstitial request of a game-over object (GameOver) and the start
// screen's buttons (StartButtons).
#include <string>

#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace zintaro {

// On the overlay object, which stays inactive until the game activates it. When it becomes
// active: the interstitial request, the win (or lose) sound, the praise text at once,
// continuous particles from 1.8 s, and at buttonsAfterSeconds seconds the text and particles go and the
// continue and exit buttons (buttonsPanel) appear. A lose overlay (showsPraise false) shows no text
// and no particles.
class WinScript : public engine::Behaviour<WinScript> {
public:
    engine::Sound winSound = "win";
    engine::Sound loseSound = "lose";
    engine::Ref<engine::GameObject> praiseText;  // carries the praise Text
    engine::Ref<engine::GameObject> buttonsPanel; // the panel with the two buttons; inactive until shown
    // The dim over the game, on a layer of its own under the celebration particles (which fly
    // over the dim and under the praise and the buttons): shown and hidden with the overlay.
    engine::Ref<engine::GameObject> dim;
    bool showsPraise = true;
    engine::Ref<engine::Text> continueLabel;
    engine::Ref<engine::Text> exitLabel;
    int buttonsAfterSeconds = 5;

    static constexpr float kParticlesAfter = 1.8f;

    void onEnable() override;
    void onDisable() override;
    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

    // Continue: the same game again, from a fresh start.
    void clickContinue();
    // Exit: back to the main menu.
    void returnToMainMenu();

private:
    engine::Routine showMenu();
    engine::Routine showParticles(float time);
};

// On a game's exit button. Escape (and a phone's back key) does what the button does.
class Exit : public engine::Behaviour<Exit> {
public:
    bool toMainMenu = true;
    bool toExitApp = false;      // when toMainMenu is false
    std::string sceneName;       // when both are false
    bool showInterstitial = false;

    void start() override;
    void update(float dt) override;
    void onTouchExit();
};

// When its object becomes active: a log line and, with a bridge, an interstitial.
class GameOver : public engine::Behaviour<GameOver> {
public:
    void onEnable() override;
};

// The start screen's two buttons.
class StartButtons : public engine::Behaviour<StartButtons> {
public:
    void playGame(); // the scene at position 1 of the scene list: the main menu
    void quitGame();
};

} // namespace zintaro
