/*
 * Plays pass after pass of the ball until a tap stops it, scores the tap by the ball's anchored x,
 * and goes on until the overall meter is full. moveBall restarts itself at the end of a pass;
 * touchBegin breaks that chain and hands over to addProgress, which starts moveBall again or, on a
 * win, opens the win layer. gameStopped is set from an accepted tap until the next pass, so no
 * second tap is scored meanwhile.
 */
#include "games/concentration/ConcentrationGame.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "shell/Selection.h"

namespace zintaro::concentration {

using namespace engine;

int ConcentrationGame::pointsFor(float ballX) {
    // The windows nest, so the narrowest is tested first. Truncation makes 358.9 count as 358 and
    // give 4, while 353.9 becomes 353 and gives 3.
    const int x = static_cast<int>(ballX); // toward zero
    if (x >= 354 && x <= 358) return 4;
    if (x >= 340 && x <= 370) return 3;
    if (x >= 310 && x <= 400) return 2;
    if (x >= 281 && x <= 433) return 1;
    return 0;
}

float ConcentrationGame::pipeScaleFor(int difficulty) {
    switch (difficulty) {
    case 1: return 0.6f;
    case 2: return 1.0f;
    default: return 1.5f;
    }
}

float ConcentrationGame::ballX() const {
    const auto* rt = ball ? ball->getComponent<RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition.x : kEndX;
}

void ConcentrationGame::onEnable() {
    TouchScript::subscribe(this, &ConcentrationGame::touchBegin, &ConcentrationGame::touchMove, &ConcentrationGame::touchEnd);
}

void ConcentrationGame::onDisable() {
    TouchScript::unsubscribe(this, &ConcentrationGame::touchBegin, &ConcentrationGame::touchMove, &ConcentrationGame::touchEnd);
}

void ConcentrationGame::start() {
    audioSource_ = getComponent<AudioSource>();
    if (!ball || !ball->getComponent<RectTransform>()) Log::error("Game3_Concentration: the scene gives no ball");
    // Only the width changes: the scene's 300-unit pipe becomes 180, 300 or 450 wide, so a higher
    // difficulty hides more of the approach.
    if (pipeRawImage) pipeRawImage->gameObject().transform().setLocalScale(Vec3{pipeScaleFor(Selection::difficulty), 1, 1});
    if (pipeAnimation) pipeAnimation->setEnabled(false);
    gameStopped = false;
    startRoutine("moveBall");
    common::showFirstMove([this] { return firstMove(); });
}

std::optional<common::HintMove> ConcentrationGame::firstMove() const {
    GameObject* track = ball ? ball->parent() : nullptr;
    const auto* trackRect = track ? track->getComponent<RectTransform>() : nullptr;
    if (gameStopped || !trackRect) return std::nullopt;
    // A touch anywhere stops the ball: the hand waits over the target and taps as the ball arrives.
    common::HintMove move;
    // Local position and anchored x differ by a fixed offset, so the remaining distance is added
    // to the local position: at anchored x 100 the point lies 256 further on.
    move.points = {trackRect->localToCanvas(ball->transform().localPosition().xy() + Vec2{kTargetX - ballX(), 0})};
    move.pressWhen = [this] {
        const float x = ballX();
        // From 334 to 366, where a tap is worth 2 to 4 points.
        return x >= kTargetX - 22 && x <= kTargetX + 10;
    };
    return move;
}

void ConcentrationGame::play(const Sound& sound) {
    if (audioSource_) audioSource_->playOneShot(sound);
}

void ConcentrationGame::update(float) {
    const float x = ballX();
    // The ball rolls: one turn per circumference travelled, shown in steps of kRollStepDegrees,
    // so its turned pictures repeat and are drawn from the few kept ones.
    if (ball) {
        // One turn takes about 314 units. At x 100 the turn is -114.6 degrees, 9.55 steps of 12,
        // so it shows as -120.
        const float turn = -x / kBallRadius * 180.0f / std::numbers::pi_v<float>;
        ball->transform().setLocalRotation(std::round(turn / kRollStepDegrees) * kRollStepDegrees);
    }
    // The hint, as the ball nears the target, until the first point is scored.
    const int whole = static_cast<int>(x);
    // The activeSelf test keeps later frames in the window from starting another removeHelp while
    // the hint is up.
    if (helpLayer && !helpLayer->activeSelf() && progress.overall() == 0 && whole >= 277 &&
        whole <= 295) {
        helpLayer->setActive(true);
        startRoutine("removeHelp", 2.0f);
    }
}

void ConcentrationGame::touchBegin(const TouchArgs&) {
    // While a tap is scored, another only gets the "not now", on the points or the stopped ball.
    if (gameStopped) {
        if (winLayer && winLayer->activeInHierarchy()) return; // the overlay's buttons take it
        GameObject* shown = pointsView && pointsView->activeInHierarchy() ? pointsView.get() : ball.get();
        if (shown) common::answerNotNow(*shown);
        return;
    }
    common::HintHand::usefulTap();
    gameStopped = true;
    // A moveBall left waiting would start a new pass while the points are still shown. The tween
    // goes too, so the ball stays at the x that is scored.
    stopRoutine("moveBall");
    Tween::removeAll(ball);
    lastPoints_ = pointsFor(ballX());
    startRoutine(addProgress(lastPoints_));
}

Routine ConcentrationGame::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "moveBall") return moveBall();
    if (name == "removeHelp") return removeHelp(argFloat(arg));
    if (name == "addProgress") return addProgress(argInt(arg));
    return MeteredGame::routineNamed(name, arg);
}

Routine ConcentrationGame::moveBall() {
    showPoints(0, false);
    const float seconds = Random::range(3.0f, 10.0f);
    if (ball) Tween::positionX(*ball, Ease::Linear, kStartX, kEndX, seconds * 1000)->setUseAnchoredPosition(true);
    // Whole seconds plus one outlast the tween: a 3.7 second pass waits 4, so the ball rests up to
    // a second at the end.
    co_await wait(static_cast<float>(static_cast<int>(seconds) + 1));
    startRoutine("moveBall");
}

Routine ConcentrationGame::removeHelp(float time) {
    co_await wait(time);
    if (helpLayer) helpLayer->setActive(false);
}

Routine ConcentrationGame::addProgress(int points) {
    if (pipeAnimation) pipeAnimation->setEnabled(true);
    play(soundTouch);
    co_await wait(1.5f);
    play(points > 0 ? soundWinIni : soundFallo);
    showPoints(points, true);
    co_await wait(1.0f);
    if (points > 0) play(soundCorrectStep);
    // Four points add 0.52, so two perfect taps add up to 1.04, past a full meter.
    progress.addOverall(points * kPointWorth);
    showProgress();
    // One star flies into the overall meter per point.
    for (int i = 0; i < points && i < static_cast<int>(progressStars.size()); ++i) {
        if (!progressStars[i]) continue;
        progressStars[i]->setActive(false);
        progressStars[i]->setActive(true);
    }
    co_await wait(1.0f);
    if (progress.settleWin()) {
        showProgress();
        startRoutine("openWinLayer", 1.5f);
        // gameStopped stays true here, so taps after the win are not scored and no new pass
        // begins.
        co_return;
    }
    startRoutine("moveBall");
    gameStopped = false;
    if (pipeRawImage) pipeRawImage->color = Color::white();
    if (pipeAnimation) {
        pipeAnimation->setEnabled(false);
        pipeAnimation->reset();
    }
    if (pipeRawImage) pipeRawImage->color = Color::white();
}

void ConcentrationGame::showPoints(int points, bool shown) {
    if (!pointsView) return;
    pointsView->setActive(shown);
    if (!shown) return;
    for (int i = 0; i < 4; ++i)
        if (GameObject* star = pointsView->find("Punto" + std::to_string(i))) star->setActive(i < points);
    if (GameObject* none = pointsView->find("Cero")) none->setActive(points == 0);
}

} // namespace zintaro::concentration
