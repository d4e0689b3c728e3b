/*
 * Runs a round from its countdown to the overlay that follows a won game. tickRoundMeter turns
 * frame time into the round share until the time is gone. After a success, addProgress moves what
 * is left of that share into the overall share, then asks for the next round or starts the win
 * routine by name. resetRoundMeter leaves gameStopped alone, so the game must clear it before the
 * timer runs.
 */
#include "shell/GameMeters.h"

#include <algorithm>
#include <cmath>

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
    progress = meters.progress;
    roundMeter = meters.roundMeter;
    overallMeter = meters.overallMeter;
    progressStars.assign(meters.progressStars.begin(), meters.progressStars.end());
}

namespace {
// The round bar shrinks a few units at a time, so a game left alone draws a frame only when
// the bar's end moves.
constexpr float kBarSteps = 160;
} // namespace

void MeteredGame::showProgress() {
    // Rounding up keeps a sliver of bar until the time is really gone: a share of 0.501 gives
    // ceil(80.16) / 160 = 81 / 160.
    if (roundMeter) roundMeter->setFillAmount(std::ceil(progress.round() * kBarSteps) / kBarSteps);
    if (overallMeter) overallMeter->setFillAmount(progress.overall());
}

void MeteredGame::resetRoundMeter() {
    progress.setRound(1);
    showProgress();
    timeLeft = roundSeconds;
    for (engine::GameObject* o : progressStars)
        if (o) o->setActive(false);
}

bool MeteredGame::tickRoundMeter(float dt) {
    if (gameStopped) return false;
    timeLeft -= dt;
    progress.setRound(timeLeft / roundSeconds);
    showProgress();
    if (roundMeter && timeLeft > 0) {
        // The bar's end moves again when the time left reaches the step below.
        const float step = roundSeconds / kBarSteps;
        // With 25 s rounds a step is 0.15625 s. At 24.9 s left, ceil gives 160, so the next edge
        // is at 159 steps, 24.84 s, about 0.06 s away.
        changeIn(timeLeft - (std::ceil(timeLeft / step) - 1) * step);
    }
    if (timeLeft < 0) {
        gameStopped = true;
        timeLeft = roundSeconds;
        return true;
    }
    return false;
}

engine::Routine MeteredGame::routineNamed(std::string_view name, const engine::MessageArg& arg) {
    if (name == "addProgress") return addProgress();
    return OverlayGame::routineNamed(name, arg);
}

engine::Routine MeteredGame::addProgress() {
    // Counted once, before the loop lowers the share: 0.57 gives 5 steps, and a share under 0.1
    // still gives 1.
    int steps = static_cast<int>(progress.round() * 10);
    if (steps <= 0) steps = 1;
    for (int i = 0; i < steps; ++i) {
        progress.addRound(-0.1f);
        showProgress();
        if (i < static_cast<int>(progressStars.size()) && progressStars[i])
            progressStars[i]->setActive(true);
        co_await engine::wait(kStepSeconds);
        progress.addOverall(meterRules.perStep);
        showProgress();
    }
    progress.setRound(0);
    progress.addOverall(meterRules.finalAmount);

    // settleWin raises a nearly full overall share to exactly 1, so it must run before
    // showProgress draws it.
    const bool won = progress.settleWin();
    showProgress();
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
