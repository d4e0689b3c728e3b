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

// The round meter (roundMeter: the time left in the round, and the points a success
// transfers) and the overall meter (overallMeter: the game is won when it is full).
//
// Each frame while the round runs the game calls tickRoundMeter(dt); a true answer means the
// round ran out (gameStopped is set again and timeLeft is full): the game plays its failure sound
// and starts its next round. On success the game sets gameStopped, plays its success sound and
// starts "addProgress": n = roundMeter × 10 (at least 1) steps of 0.25 s each, each taking
// 0.1 off the round meter, activating progressStars[i] and adding meterRules.perStep to
// the overall meter; then meterRules.finalAmount. If the overall meter is not full yet,
// nextRound() follows after meterRules.nextRoundWait; otherwise won() is called, gameStopped
// stays set for good and "openWinLayer" starts with meterRules.winWait.
class MeteredGame : public OverlayGame {
public:
    engine::Ref<engine::Image> roundMeter;   // round meter, fill 0..1
    engine::Ref<engine::Image> overallMeter; // overall meter, fill 0..1
    std::vector<engine::Ref<engine::GameObject>> progressStars; // 10 objects, one activated per step
    static float roundSeconds;         // round length: 25 s
    float timeLeft = roundSeconds;
    bool gameStopped = true;                   // no touches and no round timer while set
    MeterRules meterRules;

    static constexpr float kStepSeconds = 0.25f;

    // Takes the meters made by buildGameMeters.
    void useMeters(const GameMeterRefs& meters);
    // The common part of a round's set-up: round meter full, timeLeft full, the 10 animation
    // objects hidden. (The game clears gameStopped when its round is ready.)
    void resetRoundMeter();
    // The round timer; call it each frame. Does nothing while gameStopped is set. True when the
    // round ran out in this frame.
    bool tickRoundMeter(float dt);
    // The overall meter counts as full from a hair below 1, so that amounts that add up to 1 on
    // paper (40 × 0.025) win even though their float sum falls a little short.
    bool overallFull() const;

    // "addProgress" (no argument) and "openWinLayer".
    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;
    engine::Routine addProgress();

protected:
    // After a transfer that did not fill the overall meter, meterRules.nextRoundWait later.
    virtual void nextRound() {}
    // Right after a transfer, before the wait: won is true when the overall meter is full.
    virtual void transferDone(bool /*won*/) {}
};

} // namespace zintaro
