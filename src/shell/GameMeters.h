#pragma once
// The game side of the result overlay, and the two meters of the metered games.
//
// A game controller that ends through the overlay derives from OverlayGame (a game with
// meters from MeteredGame) through Behaviour:
//
//     class Memory2Game : public engine::Behaviour<Memory2Game, MeteredGame> { … };
//
// and starts the routines by name, as the overlay protocol has it:
//
//     startRoutine("openWinLayer", 3.0f);   // waits 3 s, then activates winLayer
//     startRoutine("addProgress");          // the transfer from the round meter (MeteredGame)
//
// A controller that has routines of its own overrides routineNamed and hands every other name
// to the base class's routineNamed.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "shell/GameProgress.h"

namespace zintaro {

struct GameMeterRefs;

// Waits seconds of game time, then activates layer (if it still exists).
engine::Routine openLayerAfter(engine::WeakRef<engine::GameObject> layer, float seconds);

class OverlayGame : public engine::Component {
public:
    engine::Ref<engine::GameObject> winLayer; // the scene's result overlay (carries WinScript)

    // "openWinLayer" (argument: the wait in seconds).
    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;
    engine::Routine openWinLayer(float time) { return openLayerAfter(winLayer.get(), time); }
};

// One metered game's terms for the transfer ("addProgress").
struct MeterRules {
    float perStep = 0;       // added to the overall meter after each step's wait
    float finalAmount = 0;   // added once after the last step
    float nextRoundWait = 1; // seconds from the end of a transfer to nextRound() when not won
    float winWait = 3;       // the wait given to "openWinLayer" once the overall meter is full
};

// A game's progress (GameProgress: the round's share, the time left in the round and the points a
// success transfers; the overall share, the game is won when it is full) and the two meters that
// show it (roundMeter and overallMeter). The game changes progress and then calls
// showProgress(); the meters decide nothing.
//
// Each frame while the round runs the game calls tickRoundMeter(dt); a true answer means the
// round ran out (gameStopped is set again and timeLeft is full): the game plays its failure sound
// and starts its next round. On success the game sets gameStopped, plays its success sound and
// starts "addProgress": n = round share × 10 (at least 1) steps of 0.25 s each, each taking
// 0.1 off the round share, activating progressStars[i] and adding meterRules.perStep to
// the overall share; then meterRules.finalAmount. If the game is not won yet (GameProgress's
// win rule), transferDone(false) is called and nextRound() follows after
// meterRules.nextRoundWait; otherwise the overall meter shows full, transferDone(true) is
// called, gameStopped stays set for good and "openWinLayer" starts with meterRules.winWait.
class MeteredGame : public OverlayGame {
public:
    GameProgress progress;                   // what the meters show
    engine::Ref<engine::Image> roundMeter;   // shows progress.round()
    engine::Ref<engine::Image> overallMeter; // shows progress.overall()
    std::vector<engine::Ref<engine::GameObject>> progressStars; // 10 objects, one activated per step
    static float roundSeconds;         // round length: 25 s
    float timeLeft = roundSeconds;
    bool gameStopped = true;                   // no touches and no round timer while set
    MeterRules meterRules;

    static constexpr float kStepSeconds = 0.25f;

    // Takes the meters made by buildGameMeters and the progress they start with.
    void useMeters(const GameMeterRefs& meters);
    // The meters show progress; call it after changing progress.
    void showProgress();
    // The common part of a round's set-up: round share full, timeLeft full, the 10 animation
    // objects hidden. (The game clears gameStopped when its round is ready.)
    void resetRoundMeter();
    // The round timer; call it each frame. Does nothing while gameStopped is set. True when the
    // round ran out in this frame.
    bool tickRoundMeter(float dt);

    // "addProgress" (no argument) and "openWinLayer".
    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;
    engine::Routine addProgress();

protected:
    // After a transfer that did not win the game, meterRules.nextRoundWait later.
    virtual void nextRound() {}
    // Right after a transfer, before the wait: won is true when the transfer won the game.
    virtual void transferDone(bool /*won*/) {}
};

} // namespace zintaro
