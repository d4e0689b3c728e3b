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

float MeteredGame::_TIME_PROGRESS_BAR = 25.0f;

void MeteredGame::useMeters(const GameMeterRefs& meters) {
    progress_bar = meters.progress_bar;
    progressMarker = meters.progressMarker;
    progress_animation = meters.progress_animation;
}

void MeteredGame::resetRoundMeter() {
    if (progress_bar) progress_bar->setFillAmount(1);
    timeLeft = _TIME_PROGRESS_BAR;
    for (engine::GameObject* o : progress_animation)
        if (o) o->setActive(false);
}

bool MeteredGame::tickRoundMeter(float dt) {
    if (STOP_GAME) return false;
    timeLeft -= dt;
    if (progress_bar) progress_bar->setFillAmount(timeLeft / _TIME_PROGRESS_BAR);
    if (timeLeft < 0) {
        STOP_GAME = true;
        timeLeft = _TIME_PROGRESS_BAR;
        return true;
    }
    return false;
}

bool MeteredGame::overallFull() const { return progressMarker && progressMarker->fillAmount() >= 1.0f - 1e-4f; }

engine::Routine MeteredGame::routineNamed(std::string_view name, const engine::MessageArg& arg) {
    if (name == "addProgress") return addProgress();
    return OverlayGame::routineNamed(name, arg);
}

engine::Routine MeteredGame::addProgress() {
    const float fill = progress_bar ? progress_bar->fillAmount() : 0;
    int steps = static_cast<int>(fill * 10);
    if (steps <= 0) steps = 1;
    for (int i = 0; i < steps; ++i) {
        if (progress_bar) progress_bar->addFillAmount(-0.1f);
        if (i < static_cast<int>(progress_animation.size()) && progress_animation[i])
            progress_animation[i]->setActive(true);
        co_await engine::wait(kStepSeconds);
        if (progressMarker) progressMarker->addFillAmount(meterRules.perStep);
    }
    if (progress_bar) progress_bar->setFillAmount(0);
    if (progressMarker) progressMarker->addFillAmount(meterRules.finalAmount);

    const bool won = overallFull();
    if (won && progressMarker) progressMarker->setFillAmount(1);
    transferDone(won);
    if (!won) {
        co_await engine::wait(meterRules.nextRoundWait);
        nextRound();
    } else {
        STOP_GAME = true;
        startRoutine("openWinLayer", meterRules.winWait);
    }
}

void MeteredGame::remapReferences(const engine::CloneMap& map) {
    OverlayGame::remapReferences(map);
    map.remap(progress_bar);
    map.remap(progressMarker);
    map.remap(progress_animation);
}

} // namespace zintaro
