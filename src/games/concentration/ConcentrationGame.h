#pragma once
// Concentration: a ball rolls across the screen at a new speed on every pass, through a pipe
// that hides it near the target point. The child taps anywhere when the ball is at the target;
// the nearer it is, the more points the tap gives, and the points fill the overall meter. A
// full meter wins. Every tap stops the ball where it is, so the child sees how near it was.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "games/common/HintHand.h"
#include "shell/GameMeters.h"
#include "shell/TouchScript.h"

namespace zintaro::concentration {

class ConcentrationGame : public engine::Behaviour<ConcentrationGame, MeteredGame> {
public:
    // Scene-supplied (and, from the shared meters, overallMeter, progressStars and winLayer).
    engine::Ref<engine::GameObject> ball;        // moved by its anchored x
    engine::Ref<engine::RawImage> pipeRawImage;  // its horizontal scale follows the difficulty
    engine::Ref<engine::Animator> pipeAnimation; // plays while enabled, from a tap to the next pass
    engine::Ref<engine::GameObject> helpLayer;   // the hint as the ball nears the target
    engine::Ref<engine::GameObject> pointsView;  // children "Punto0".."Punto3" (one per point) and "Cero"
    engine::Sound soundTouch = "tap";
    engine::Sound soundWinIni = "correct";
    engine::Sound soundFallo = "wrong";
    engine::Sound soundCorrectStep = "pop";

    static constexpr float kStartX = -500;  // anchored x where a pass begins
    static constexpr float kEndX = 650;     // and where the ball rests after it
    static constexpr float kTargetX = 356;  // the target point
    static constexpr float kPointWorth = 0.13f;
    static constexpr float kBallRadius = 50; // for the ball's roll, in its own units
    static constexpr float kRollStepDegrees = 12; // the roll as shown: thirty turned pictures

    // Points for the ball's anchored x (truncated toward zero): 4 within 2 of the target, then
    // 3, 2 and 1 in wider windows, 0 beyond.
    static int pointsFor(float ballX);
    // The pipe's horizontal scale by difficulty (0.6, 1.0, else 1.5).
    static float pipeScaleFor(int difficulty);

    float ballX() const;
    int lastPoints() const { return lastPoints_; }
    // The hint hand's move: a tap as the ball reaches the target.
    std::optional<common::HintMove> firstMove() const;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update(float dt) override;

    void touchBegin(const TouchArgs& args);
    void touchMove(const TouchArgs&) {}
    void touchEnd(const TouchArgs&) {}

    // "moveBall", "removeHelp" (the wait), "addProgress" (the points), "openWinLayer".
    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

private:
    engine::Routine moveBall();
    engine::Routine removeHelp(float time);
    engine::Routine addProgress(int points);
    void play(const engine::Sound& sound);
    void showPoints(int points, bool shown);

    engine::Ref<engine::AudioSource> audioSource_;
    int lastPoints_ = 0;
};

} // namespace zintaro::concentration
