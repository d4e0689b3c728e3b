#pragma once
// The hand that shows a child the first move: a cartoon hand (HintHandPicture) that taps a
// point, taps points in turn or drags along a path on the real board, with a ripple at each
// press, and loops gently until the child touches the screen.
//
// It is a picture, never a control: it takes no presses (a finger goes through it to the
// board), it never presses anything itself and never changes the board or a meter. When it
// plays:
//   - at +3 (difficulty 1) from the first moment the game has a move to show, once per visit;
//   - at every difficulty again after kIdleSeconds without a useful tap (one the game counts:
//     the game says so with HintHand::usefulTap());
//   - it goes away at the child's first touch, and whenever the game has no move to show
//     (between rounds, while a result is shown);
//   - like the app's other decorations it settles after ui::kDecorationSeconds (at the end of
//     a round of its loop) and comes back after the idle time, so a screen left alone is
//     mostly still and the loop rests.
// A game hooks it in with one call when it starts:
//     common::showFirstMove([this] { return firstMove(); });
// where firstMove() reads the real board each time it is asked (every frame while the hand
// is shown), so the hand follows a board that moves or is laid out again.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Picture.h"
#include "engine/ui/Image.h"

namespace zintaro::common {

// One gesture on canvas points (canvas units, y up).
struct HintMove {
    std::vector<engine::Vec2> points; // a tap on each in turn; a drag: the path, pressed throughout
    bool drag = false;
    // When set, each press waits until it holds (the hand hovers over the point meanwhile):
    // the moment matters, as when a moving ball nears its target.
    std::function<bool()> pressWhen;
    // A drag may carry a see-through copy of what it moves (a puzzle piece, the maze's ball),
    // centred under the fingertip while the finger is down, at this size in canvas units.
    engine::PictureRef carried;
    engine::Vec2 carriedSize{};
    engine::Color carriedTint = engine::Color::white();
    // A drag may draw a soft capsule this wide behind the finger, from its start to the
    // fingertip, as a line of letters is chosen (0: none).
    float trailWidth = 0;
};

using HintMoveSource = std::function<std::optional<HintMove>()>;

class HintHand : public engine::Behaviour<HintHand> {
public:
    static constexpr float kIdleSeconds = 8.0f;
    static constexpr float kHandHeight = 140.0f; // canvas units, the picture cut close

    HintMoveSource moveSource;  // nothing: nothing to show now
    bool showAtStart = false;   // plays as soon as there is a move, until the first touch

    // The game counted a tap or a drag: the idle time starts again.
    void noteUsefulTap();
    // The scene's hand (null in a scene without one), and the same call for a game's tap
    // handler, which does nothing without a hand.
    static HintHand* inScene();
    static void usefulTap() {
        if (HintHand* hand = inScene()) hand->noteUsefulTap();
    }

    // A game whose first round begins after a screen of choices (the word search's
    // categories) says so when it begins: at +3 the hand plays on it as on a first round.
    static void firstRoundBegins();

    bool showing() const { return showing_; }
    // Where the fingertip is (canvas units) while it shows.
    engine::Vec2 fingertip() const { return fingertip_; }
    // The gesture being shown (empty when hidden).
    const HintMove& move() const { return move_; }

    engine::Ref<engine::Image> hand;   // the picture, pivot at the fingertip
    engine::Ref<engine::Image> ripple; // the ring that spreads from a press
    engine::Ref<engine::Image> ghost;  // the copy a drag carries
    engine::Ref<engine::Image> trail;  // the capsule a drag draws

    void start() override;
    void update(float dt) override;

private:
    enum class Step { Enter, Move, Press, Release, Slide, Rest, Leave, Gap };
    struct Phase {
        Step step;
        float seconds;
        int point = 0;     // the point the phase goes to, presses or rests on
        bool held = false; // a rest with the finger down
    };
    void show(HintMove move);
    void hide();
    void plan();
    bool advance(float dt); // true when the hand has played long enough and rests
    void pose(float dt);
    void placeHand(engine::Vec2 tip, float press, float alpha, float dt);
    float stillFor() const; // seconds the hand stays as it is posed now, 0 while it moves

    bool showing_ = false;
    float idle_ = 0;
    HintMove move_;
    std::vector<Phase> phases_;
    size_t phase_ = 0;
    float phaseTime_ = 0;
    float rippleTime_ = -1; // seconds since the last press, < 0: none
    engine::Vec2 rippleAt_{};
    engine::Vec2 fingertip_{};
    float angle_ = 20; // degrees, eased towards one that keeps the hand on the canvas
    bool snapAngle_ = true;
    float recheck_ = 0; // seconds until the game is asked again for a move
    float hover_ = 0;   // seconds spent waiting for a press's moment
    float shownFor_ = 0; // seconds since it came
    float lag_ = 0;      // seconds since it was last posed
    float due_ = 0;      // seconds between the last pose and the next
    bool rearm_ = false; // a first round began
};

// Adds the hand to the running scene (on a canvas of its own, over the game and under its
// dialogs and overlays) for the game's difficulty, showing the moves the source gives.
HintHand* showFirstMove(HintMoveSource moves);

// The centre of a UI object in canvas units (nothing for a missing or hidden object).
std::optional<engine::Vec2> canvasCentre(const engine::GameObject* object);
// A move that taps the centres of the objects in turn (nothing when one is missing or hidden).
std::optional<HintMove> tapOn(std::initializer_list<const engine::GameObject*> objects);

} // namespace zintaro::common
