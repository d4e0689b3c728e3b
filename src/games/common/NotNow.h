#pragma once
// The one "not now" answer of every game: a tap the rules cannot take yet (a board that is
// being shown, covered or scored, a card already open, a letter alone) is never silent. What
// was tapped wobbles a little and a quiet, round sound plays: the same answer in every game,
// so a child learns it once. It never changes the game.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace zintaro::common {

inline constexpr const char* kNotNowSound = "notnow";
inline constexpr float kNotNowVolume = 0.45f;

// The wobble: a short turn back and forth about the object's pivot, ending where it began.
class NotNowWobble : public engine::Behaviour<NotNowWobble> {
public:
    static constexpr float kSeconds = 0.36f;
    static constexpr float kDegrees = 6.0f;    // for a card-sized object and smaller
    static constexpr float kMinDegrees = 1.5f; // a big panel turns less, so its edge moves as little

    void play();
    bool playing() const { return elapsed_ >= 0; }
    // After every update, as a turn on top of whatever turn other code gave the object this frame.
    void lateUpdate(float dt) override;
    void onDisable() override;

private:
    float base() const;
    void settle();
    float elapsed_ = -1;
    float degrees_ = kDegrees;
    float offset_ = 0;  // the turn added last frame
    float written_ = 0; // the rotation written with it
};

// Answers a tap on target: it wobbles and the sound plays (through the nearest AudioSource on
// target or above it, else straight through the audio output).
void answerNotNow(engine::GameObject& target);

// For a cover that takes the board's taps while the game is busy: each press is answered on
// the first of `targets()` (shown, under the finger), else on `fallback`, else on the cover.
class NotNowCover : public engine::Behaviour<NotNowCover>, public engine::PointerDownHandler {
public:
    std::function<std::vector<engine::GameObject*>()> targets;
    engine::Ref<engine::GameObject> fallback;

    void onPointerDown(const engine::PointerEvent& event) override;
};

// Makes cover answer its presses on the object of `targets` under the finger (a game's tiles or
// cups, kept by the game that owns the cover), else on fallback.
NotNowCover* addNotNowCover(engine::GameObject& cover, const std::vector<engine::Ref<engine::GameObject>>& targets,
                            engine::GameObject* fallback);

// The first shown object of the list whose rectangle holds the canvas point, or null.
engine::GameObject* objectAt(const std::vector<engine::GameObject*>& objects, engine::Vec2 canvasPoint);

} // namespace zintaro::common
