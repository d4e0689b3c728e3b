#pragma once
// The hidden-object round controller: fills the play area between four edge points with a
// dense grid of pictures and hides one to three extra copies of one picture among them; the
// child presses the copies before the countdown runs out. A win raises the overall meter, a
// timeout lowers it; a full meter opens the result overlay ("openWinLayer").
//
// Units: the edges, objectGap, the hidden copies' press radius and the speeds of the clearing
// are in the units of `view` (the scene's world: see ScreenShapeFit), whatever the window's size.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "games/common/HintHand.h"
#include "shell/GameMeters.h"
#include "shell/GameProgress.h"

namespace zintaro::find {

class FindGame : public engine::Behaviour<FindGame, OverlayGame> {
public:
    using PictureTemplates = std::vector<engine::Ref<engine::GameObject>>;

    // Scene-supplied (and winLayer, from OverlayGame).
    GameProgress progress{false};                     // the rounds won towards the win (no timed rounds)
    engine::Ref<engine::Image> progressMarker;        // the overall meter: shows progress.overall()
    std::vector<PictureTemplates> objectSets;         // each round plays one set (at least two pictures each)
    engine::Ref<engine::GameObject> view;             // the space the edges and sizes are measured in
    engine::Ref<engine::GameObject> edgeTop, edgeBottom, edgeLeft, edgeRight; // the placed pictures go under edgeTop
    float objectGap = 1;          // grid step and scale of the placed pictures (from the difficulty)
    float objectClickRadius = 1;  // of a hidden copy's press area, in the copy's own units
    engine::Vec2 hiddenObjectsRange{1, 3};
    bool showIconsOnTop = true;
    float iconsGap = 1.2f;
    float iconScale = 0.5f;       // of the icons in the top bar
    engine::Ref<engine::GameObject> topBar; // with "Base/FindObjectText", "Base/TimerText", "Base/TimerClock", "Base/GlassIcon"
    float timeLeft = 30;          // from the difficulty
    float timeLoss = 1;           // taken by a wrong press
    float hintTime = 5;           // seconds without a find before a hint
    float nextRoundDelay = 4;
    float clearSeconds = 3;       // the cleared pictures are destroyed this long after they fly
    engine::Sound audioFind = "correct", audioWin = "unlock", audioTimeup = "lose", audioHint = "tick";
    engine::Vec2 objectFallSpeedX{-2, 2}, objectFallSpeedY{3, 6};
    engine::Vec2 objectRotateSpeed{-5, 5}; // degrees per second
    engine::Ref<engine::GameObject> introLayer; // shown until the countdown first starts
    bool isPaused = true;

    // Round state.
    bool stopGame = false;
    engine::Ref<engine::AudioSource> audioSource;
    PictureTemplates objectList; // this round's set
    int hiddenObjectIndex = 0;
    int numberOfHiddenObjects = 0;
    int foundObjects = 0;
    float hintTimeCount = 0;
    float areaWidth = 0, areaHeight = 0;
    std::vector<engine::Ref<engine::GameObject>> hiddenCopies; // this round's, found ones read null once gone

    void start() override;
    void update(float dt) override;
    void lateUpdate(float dt) override;
    // "StartTimer", "PauseTimer", "ChangeTimer" (float), "Error", "UpdateFoundObjects", "NextRound".
    bool receive(std::string_view operation, const engine::MessageArg& arg) override;
    // "UpdateFoundObjects", "NextRound" (the wait in seconds) and "openWinLayer".
    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

    void startTimer();
    void pauseTimer() { isPaused = true; }
    // A hidden copy counts only while the countdown runs: not before Play, nor between rounds.
    bool takesFinds() const { return !isPaused && !stopGame; }
    void changeTimer(float changeValue);
    // A wrong press: time lost and the shake. Between rounds it costs nothing.
    void error();
    void createLevel();
    void updateTimer();
    void showHint();

    int difficulty() const { return difficulty_; }
    const std::string& hiddenName() const;
    // The number of rounds won so far.
    int wins() const { return wins_; }
    // A point of the view's space in the canvas (world units of the UI), and back.
    engine::Vec2 viewToWorld(engine::Vec2 p) const;
    engine::Vec2 worldToView(engine::Vec2 p) const;
    // Where an object is in the view's space.
    engine::Vec2 inView(const engine::GameObject* o) const;
    // The hint hand's move: the intro's play button, then a hidden copy.
    std::optional<common::HintMove> firstMove() const;

private:
    engine::Routine updateFoundObjects();
    engine::Routine nextRoundAfter(float seconds);
    void nextRound();
    void win();
    void gameOver();
    // The overall meter shows progress.
    void showProgress();
    void clearObjects();
    void play(const engine::Sound& sound);
    bool measureArea();
    void placeDecoys();
    void placeHidden(int count);
    void placeIcons();
    engine::GameObject* placeCopy(const engine::GameObject& original, engine::Vec2 at, float z);
    engine::Vec2 hiddenSpot(const std::vector<engine::Vec2>& taken);

    int difficulty_ = 3;
    int wins_ = 0;
    int findsInFlight_ = 0;
    bool clearing_ = true; // the round's pictures are flying (or not built yet)
    engine::Vec2 areaOrigin_{}; // edgeLeft's x and edgeBottom's y, view units
};

} // namespace zintaro::find
