/*
 * Runs rounds of following a ball under moving cups. init hides the old marks, picks the ball's
 * cup and shows it, mixCups slides the cups until movesLeft is used up, and resumeGame opens the
 * round to taps; onClickCup then judges one tap. init begins again after a wrong cup or when time
 * runs out. The steps are routines started together with different delays, so those delays must
 * keep their order. gameStopped shuts out taps from an answer until resumeGame, and ballCup stays
 * an index into cups however the cups move.
 */
#include "games/cups/CupsGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Shuffle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "shell/Selection.h"

namespace zintaro::cups {

using namespace engine;

CupsGame::Setup CupsGame::setupFor(int difficulty) {
    switch (difficulty) {
    // Each pause outlasts its slide, 1.2 seconds against 1000 ms here, so a slide ends before the
    // next begins.
    case 1: return {5, 1000, 1.2f};
    case 2: return {10, 600, 0.8f};
    default: return {20, 300, 0.5f};
    }
}

void CupsGame::shuffleUntilDifferent(std::vector<int>& order, const std::vector<int>& before) {
    // A single entry can never differ from itself, so the loop below would not end.
    if (order.size() < 2) return;
    do shuffle(order);
    while (order == before);
}

CupsGame::CupsGame() {
    // A right cup adds 0.4 once its steps are done (the steps only empty the round meter).
    meterRules.perStep = 0;
    meterRules.finalAmount = 0.4f;
    meterRules.nextRoundWait = 2.0f;
    meterRules.winWait = 1.5f;
}

void CupsGame::start() {
    audioSource_ = getComponent<AudioSource>();
    difficulty_ = Selection::difficulty;
    const Setup s = setupFor(difficulty_);
    swapMs = s.swapMs;
    swapPause = s.pause;
    if (cups.size() < 2) Log::error("Game12_Cup: the scene gives fewer than two cups");
    positions.clear();
    cupsOrder.clear();
    cupsOrderBefore.clear();
    for (size_t i = 0; i < cups.size(); ++i) {
        const auto* rt = cups[i] ? cups[i]->getComponent<RectTransform>() : nullptr;
        // A missing cup still gets an entry, so positions, the orders and cups share the same
        // indices.
        positions.push_back(rt ? rt->anchoredPosition.x : 0);
        cupsOrder.push_back(static_cast<int>(i));
        cupsOrderBefore.push_back(static_cast<int>(i));
    }
    gameStopped = true;
    startRoutine(init(0));
    common::showFirstMove([this]() -> std::optional<common::HintMove> {
        if (gameStopped || ballCup < 0 || ballCup >= static_cast<int>(cups.size())) return std::nullopt;
        return common::tapOn({part(ballCup, "Cup")});
    });
}

void CupsGame::play(const Sound& sound) {
    if (audioSource_) audioSource_->playOneShot(sound);
}

GameObject* CupsGame::part(int cup, const char* name) const {
    if (cup < 0 || cup >= static_cast<int>(cups.size()) || !cups[static_cast<size_t>(cup)]) return nullptr;
    return cups[static_cast<size_t>(cup)]->find(name);
}

void CupsGame::update(float dt) {
    if (tickRoundMeter(dt)) {
        // Time is up: the ball stays hidden and a new round begins.
        play(soundFallo);
        if (choosePrompt) choosePrompt->setActive(false);
        startRoutine(init(2.0f));
    }
}

Routine CupsGame::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "init") return init(argFloat(arg));
    if (name == "mixCups") return mixCups(argFloat(arg));
    if (name == "resumeGame") return resumeGame(argFloat(arg));
    return MeteredGame::routineNamed(name, arg);
}

Routine CupsGame::init(float timeToWait) {
    co_await wait(timeToWait);
    movesLeft = setupFor(difficulty_).moves;
    resetRoundMeter();
    for (int i = 0; i < static_cast<int>(cups.size()); ++i) {
        if (GameObject* ball = part(i, "Ball")) ball->setActive(false);
        if (GameObject* mark = part(i, "Mal")) mark->setActive(false);
    }
    co_await wait(0.5f);
    if (cups.empty()) co_return;
    if (dontTouch) dontTouch->setActive(true);
    ballCup = Random::range(0, static_cast<int>(cups.size()));
    if (GameObject* ball = part(ballCup, "Ball")) ball->setActive(true);
    // Counted from here, the cup rises at 1 second, comes down from 3 to 3.5 and the mixing starts
    // at 4, with the cup back at rest.
    startRoutine(showCup(1, ballCup));
    startRoutine(hideCup(3, ballCup));
    startRoutine("mixCups", 4.0f);
}

Routine CupsGame::showCup(float time, int cup) {
    co_await wait(time);
    // From where the cup is (at rest, kDownY), so the lift never jumps.
    if (GameObject* body = part(cup, "Cup")) {
        const auto* rt = body->getComponent<RectTransform>();
        const float from = rt ? rt->anchoredPosition.y : kDownY;
        Tween::positionY(*body, Ease::CubicOut, from, kLiftedY, 500)->setUseAnchoredPosition(true);
    }
    if (GameObject* shadow = part(cup, "Sombra")) {
        Tween::scaleX(*shadow, Ease::CubicOut, 1, 1.4f, 500);
        Tween::scaleY(*shadow, Ease::CubicOut, 1, 1.4f, 500);
    }
    play(soundMove);
}

// Starts from kLiftedY without reading where the cup is, so the half-second lift of showCup must
// be over before this wait ends.
Routine CupsGame::hideCup(float time, int cup) {
    co_await wait(time);
    if (GameObject* body = part(cup, "Cup"))
        Tween::positionY(*body, Ease::CubicIn, kLiftedY, kDownY, 500)->setUseAnchoredPosition(true);
    if (GameObject* shadow = part(cup, "Sombra")) {
        Tween::scaleX(*shadow, Ease::CubicIn, 1.4f, 1, 500);
        Tween::scaleY(*shadow, Ease::CubicIn, 1.4f, 1, 500);
    }
    // The way down takes 500 ms, so the sound plays as the cup lands.
    co_await wait(0.5f);
    play(soundMove);
}

Routine CupsGame::mixCups(float time) {
    co_await wait(time);
    shuffleUntilDifferent(cupsOrder, cupsOrderBefore);
    // cupsOrder[i] is the place of cup i. If the order goes from {0, 1, 2} to {2, 0, 1}, cup 0
    // slides from positions[0] to positions[2], and the ball found under it moves along.
    for (size_t i = 0; i < cups.size(); ++i) {
        if (cups[i])
            Tween::positionX(*cups[i], Ease::Linear, positions[cupsOrderBefore[i]], positions[cupsOrder[i]],
                             static_cast<float>(swapMs))
                ->setUseAnchoredPosition(true);
        cupsOrderBefore[i] = cupsOrder[i];
    }
    --movesLeft;
    // With 5 moves the fifth slide brings movesLeft to 0 and starts resumeGame, which waits the
    // same pause, so taps open after the last slide ends.
    startRoutine(movesLeft > 0 ? "mixCups" : "resumeGame", swapPause);
    play(soundMix);
}

Routine CupsGame::resumeGame(float time) {
    co_await wait(time);
    gameStopped = false;
    if (dontTouch) dontTouch->setActive(false);
    if (choosePrompt) choosePrompt->setActive(true);
}

void CupsGame::onClickCup(int cup) {
    if (cup < 0 || cup >= static_cast<int>(cups.size())) return;
    // Between an answer and the next round a cup only says "not now".
    if (gameStopped) {
        if (cups[static_cast<size_t>(cup)]) common::answerNotNow(*cups[static_cast<size_t>(cup)]);
        return;
    }
    common::HintHand::usefulTap();
    if (choosePrompt) choosePrompt->setActive(false);
    startRoutine(showCup(0, cup));
    if (cup == ballCup) {
        play(soundAcierto);
        gameStopped = true;
        if (auto* animator = part(cup, "Ball") ? part(cup, "Ball")->getComponent<Animator>() : nullptr)
            animator->play("Bien");
        startRoutine("addProgress");
        startRoutine(hideCup(2, ballCup));
        return;
    }
    gameStopped = true;
    progress.setRound(0);
    progress.addOverall(-0.1f);
    showProgress();
    play(soundFallo);
    if (GameObject* mark = part(cup, "Mal")) mark->setActive(true);
    // The tapped cup rises at once and comes down at 1 second as the ball's cup rises; that one
    // comes down at 2, and the next round begins at 4, when init hides the cross.
    startRoutine(showCup(1, ballCup));
    startRoutine(hideCup(1, cup));
    startRoutine(hideCup(2, ballCup));
    startRoutine(init(4));
}

// No wait of its own, unlike the 2 seconds after time runs out and the 4 after a wrong cup.
void CupsGame::nextRound() { startRoutine(init(0)); }

} // namespace zintaro::cups
