/*
 * Runs the end of a round for games that finish through the result overlay. Frame by frame
 * tickRoundMeter drains the round meter until the time is up; after a success addProgress moves
 * what is left into the overall meter and then starts either the next round or the overlay. Both
 * write to roundMeter, so gameStopped has to be set before addProgress runs, or the tick would
 * overwrite the fill being drained.
 */
#include "shell/GameMeters.h"

#include <algorithm>

#include "shell/GameScene.h"

namespace zintaro {

engine::Routine openLayerAfter(engine::WeakRef<engine::GameObject> layer, float seconds) {
    co_await engine::wait(seconds);
    if (engine::GameObject* o = layer.get()) o->setActive(true);
}

engine::Routine OverlayGame::routineNamed(std::string_view name, const engine::MessageArg& arg) {
    if (name == "openWinLayer") return openWinLayer(engine::argFloat(arg, 0));
    return {};
}

float MeteredGame::roundSeconds = 25.0f;

void MeteredGame::useMeters(const GameMeterRefs& meters) {
    roundMeter = meters.roundMeter;
    overallMeter = meters.overallMeter;
    progressStars.assign(meters.progressStars.begin(), meters.progressStars.end());
}

void MeteredGame::resetRoundMeter() {
    if (roundMeter) roundMeter->setFillAmount(1);
    timeLeft = roundSeconds;
    for (engine::GameObject* o : progressStars)
        if (o) o->setActive(false);
}

bool MeteredGame::tickRoundMeter(float dt) {
    if (gameStopped) return false;
    timeLeft -= dt;
    if (roundMeter) {
        roundMeter->setFillAmount(timeLeft / roundSeconds);
        // The bar shrinks by one of its widths' worth of units at a time.
        constexpr float kBarSteps = 480;
        changeIn(roundSeconds / kBarSteps);
    }
    // The test is strict, so a round at exactly 0 lasts one more frame. Setting gameStopped keeps
    // the true answer from coming again in the next frame.
    if (timeLeft < 0) {
        gameStopped = true;
        timeLeft = roundSeconds;
        return true;
    }
    return false;
}

bool MeteredGame::overallFull() const { return overallMeter && overallMeter->fillAmount() >= 1.0f - 1e-4f; }

engine::Routine MeteredGame::routineNamed(std::string_view name, const engine::MessageArg& arg) {
    if (name == "addProgress") return addProgress();
    return OverlayGame::routineNamed(name, arg);
}

engine::Routine MeteredGame::addProgress() {
    const float fill = roundMeter ? roundMeter->fillAmount() : 0;
    // Truncated: a fill of 0.75 gives 7 steps, 1.75 s of waiting in total, and 0.05 gives 0, which
    // is raised to 1.
    int steps = static_cast<int>(fill * 10);
    if (steps <= 0) steps = 1;
    for (int i = 0; i < steps; ++i) {
        if (roundMeter) roundMeter->addFillAmount(-0.1f);
        if (i < static_cast<int>(progressStars.size()) && progressStars[i])
            progressStars[i]->setActive(true);
        co_await engine::wait(kStepSeconds);
        if (overallMeter) overallMeter->addFillAmount(meterRules.perStep);
    }
    // Clears what the truncation left behind, such as the last 0.05 of 0.75.
    if (roundMeter) roundMeter->setFillAmount(0);
    if (overallMeter) overallMeter->addFillAmount(meterRules.finalAmount);

    // Decided before transferDone runs, so that hook cannot change which branch follows.
    const bool won = overallFull();
    if (won && overallMeter) overallMeter->setFillAmount(1);
    transferDone(won);
    if (!won) {
        co_await engine::wait(meterRules.nextRoundWait);
        nextRound();
    } else {
        gameStopped = true;
        startRoutine("openWinLayer", meterRules.winWait);
    }
}

} // namespace zintaro
