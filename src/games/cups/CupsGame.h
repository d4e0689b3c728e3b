#pragma once
// Cups: the ball is shown under one of the cups, the cup is put down, and the cups swap places
// several times; then the child taps the cup that holds the ball before the round timer runs
// out. A right cup fills the overall meter by a fixed amount; a full meter wins.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/GameMeters.h"

namespace zintaro::cups {

class CupsGame : public engine::Behaviour<CupsGame, MeteredGame> {
public:
    // Scene-supplied (and, from the shared meters, roundMeter, overallMeter, progressStars and
    // winLayer). Each cup has the children "Cup" (lifted and put down), "Sombra" (its shadow),
    // "Ball" (shown in the ball's cup only) and "Mal" (the mark of a wrong choice); its button
    // calls onClickCup with its number.
    std::vector<engine::Ref<engine::GameObject>> cups;
    engine::Ref<engine::GameObject> dontTouch;   // blocks taps while the ball is shown and the cups mix
    engine::Ref<engine::GameObject> choosePrompt; // shown while the child chooses
    engine::Sound soundAcierto = "correct";
    engine::Sound soundFallo = "wrong";
    engine::Sound soundMove = "flip";
    engine::Sound soundMix = "whoosh";

    // Game state.
    std::vector<float> positions;  // the anchored x of each slot
    std::vector<int> cupsOrder;    // the slot of each cup after the current swap
    std::vector<int> cupsOrderBefore; // and before it
    int ballCup = 0;               // the cup that holds the ball
    int movesLeft = 5;             // swaps left in this round
    int swapMs = 1000;             // one swap's duration
    float swapPause = 2;           // from one swap's start to the next (and to the release)

    static constexpr float kLiftedY = 100; // the "Cup" child lifted
    static constexpr float kDownY = -80;   // and put down

    // Shuffles order until it differs from before in at least one place (with two cups: they
    // exchange). Orders of fewer than two cups stay as they are.
    static void shuffleUntilDifferent(std::vector<int>& order, const std::vector<int>& before);

    struct Setup { int moves; int swapMs; float pause; };
    static Setup setupFor(int difficulty);

    CupsGame();
    void start() override;
    void update(float dt) override;
    void onClickCup(int cup);
    // The slot cup i stands in now (after the last swap).
    int slotOf(int cup) const { return cupsOrder[static_cast<size_t>(cup)]; }

    // "mixCups" and "resumeGame" (each with its wait), "init" (the wait), "addProgress",
    // "openWinLayer".
    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

protected:
    void nextRound() override;

private:
    engine::Routine init(float timeToWait);
    engine::Routine showCup(float time, int cup);
    engine::Routine hideCup(float time, int cup);
    engine::Routine mixCups(float time);
    engine::Routine resumeGame(float time);
    engine::GameObject* part(int cup, const char* name) const;
    void play(const engine::Sound& sound);

    int difficulty_ = 3;
    engine::Ref<engine::AudioSource> audioSource_;
};

} // namespace zintaro::cups
