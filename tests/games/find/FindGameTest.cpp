#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Settings.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "app/SceneList.h"
#include "games/common/CardSceneFixture.h"
#include "games/common/PressAreas.h"
#include "games/find/FindButtons.h"
#include "games/find/FindContent.h"
#include "games/find/FindEffects.h"
#include "games/find/FindGame.h"
#include "games/find/ScreenShapeFit.h"
#include "shell/SettingsKeys.h"
#include "support/TempDir.h"

namespace cardtest {
namespace {

using namespace engine;
using namespace zintaro::find;

class FindScene : public CardScene {
protected:
    // folder_ is a member, so it exists before this body runs, and load hands dataDir to the
    // engine it builds. Starts within one test share the folder, which lets a later start read the
    // settings an earlier one stored.
    FindScene() { dataDir = folder_.str(); }

    FindGame& start(int difficulty, unsigned long long seed = 5, Vec2 window = {1280, 720}) {
        load("Game6_Find", difficulty, seed, 2, window);
        zintaro::registerScenes(engine().runtime()); // the menu too, for the way back
        return game();
    }
    FindGame& game() { return controller<FindGame>("Game6_Find"); }
    zintaro::common::PressRouter& router() {
        return *GameObject::findGlobal("Canvas/Presses")->getComponent<zintaro::common::PressRouter>();
    }
    GameObject* find(const std::string& path) { return GameObject::findGlobal(path); }
    float marker() { return game().progressMarker->fillAmount(); }
    std::vector<GameObject*> hidden() {
        std::vector<GameObject*> out;
        for (GameObject* o : game().hiddenCopies)
            if (o && o->parent() == game().edgeTop.get()) out.push_back(o);
        return out;
    }
    // The play button of the start panel: the countdown runs from here.
    void pressPlay() { tap(find("Canvas/Intro/Play")); }
    void findAll() {
        for (GameObject* copy : hidden()) tap(copy);
        advance(0.2f);
    }
    // A point of the board that no hidden copy covers: a press there is a wrong press.
    Vec2 missPoint() {
        const Rect board = rectOf(find("Canvas/World/Board"));
        for (float y = board.y + 40; y < board.y + board.h; y += 17)
            for (float x = board.x + 40; x < board.x + board.w; x += 23) {
                Shape* s = router().areaAt({x, y});
                if (s && &s->gameObject() == find("Canvas/World/Board")) return {x, y};
            }
        ADD_FAILURE() << "no free point on the board";
        return {};
    }
    // The rounds played until the overall meter is full, each won by pressing every copy.
    int winRounds() {
        int rounds = 0;
        while (!game().stopGame && rounds < 10) {
            findAll();
            ++rounds;
            advance(game().nextRoundDelay + 0.1f);
        }
        return rounds;
    }
    // Every hidden copy lies inside the play area and on the screen, below the top bar, and a
    // press on its centre reaches it.
    void expectCopiesPressable() {
        FindGame& g = game();
        const Vec2 canvas = Canvas::size();
        const Rect bar = rectOf(find("Canvas/World/TopBar/Base/FindPanel"));
        ASSERT_FALSE(hidden().empty());
        for (GameObject* copy : hidden()) {
            const Vec2 at = g.inView(copy);
            const Vec2 lo = g.inView(g.edgeLeft), hi = g.inView(g.edgeRight);
            EXPECT_GE(at.x, lo.x);
            EXPECT_LE(at.x, hi.x);
            EXPECT_GE(at.y, g.inView(g.edgeBottom).y);
            EXPECT_LE(at.y, g.inView(g.edgeTop).y);
            const Vec2 centre = *engine().centreOf(copy);
            EXPECT_GT(centre.x, 0);
            EXPECT_LT(centre.x, canvas.x);
            EXPECT_GT(centre.y, 0);
            EXPECT_LT(centre.y + 10, bar.y);
            Shape* area = router().areaAt(centre);
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(&area->gameObject(), copy) << "covered: " << copy->name();
        }
    }

    testsupport::TempDir folder_;
};

TEST(FindContent, TheDifficultyTable) {
    struct Row { int difficulty; float gap, first, later, gain; };
    // Difficulty 7 expects the same numbers as 3, so values above the range fall back to the
    // hardest row. At 3 the first round is shorter than the later ones, 10 s against 12.
    for (const Row& r : {Row{1, 1.3f, 15, 15, 0.25f}, Row{2, 0.8f, 12, 12, 0.2f}, Row{3, 0.6f, 10, 12, 0.2f},
                         Row{7, 0.6f, 10, 12, 0.2f}}) {
        const DifficultyRules rules = rulesFor(r.difficulty);
        EXPECT_FLOAT_EQ(rules.objectGap, r.gap) << r.difficulty;
        EXPECT_FLOAT_EQ(rules.firstRoundSeconds, r.first) << r.difficulty;
        EXPECT_FLOAT_EQ(rules.laterRoundSeconds, r.later) << r.difficulty;
        EXPECT_FLOAT_EQ(rules.meterGain, r.gain) << r.difficulty;
    }
}

// Every picture of every set is in the catalogue, and no set names one twice.
TEST(FindContent, PictureSetsComeFromTheCatalogue) {
    for (int d = 1; d <= 3; ++d)
        for (const PictureSet& set : pictureSetsFor(d)) {
            EXPECT_GE(set.size(), 6u);
            // A std::set drops repeats: eight names with one given twice would leave seven, and
            // the sizes would differ.
            EXPECT_EQ(std::set<std::string>(set.begin(), set.end()).size(), set.size());
            for (const std::string& name : set) EXPECT_TRUE(PictureCatalog::contains(name)) << name;
        }
}

TEST(FindScreenShapes, AspectKeysRoundHalvesToEven) {
    // The key is the ratio times 100, rounded: 1.7778 gives 177.78 and so 178. 0.125 is exact in
    // binary, which makes 12.5 a true tie; rounding halves up would give 13 instead of 12.
    EXPECT_EQ(aspectKey(1920.0f / 1080), 178);
    EXPECT_EQ(aspectKey(16.0f / 9), 178);
    EXPECT_EQ(aspectKey(0.125f), 12);  // 12.5
    EXPECT_EQ(aspectKey(0.135f), 14);  // 13.5 (as a float a hair under): the nearest
    EXPECT_EQ(aspectKey(4.0f / 3), 133);
}

TEST(FindScreenShapes, TheTableMatchesTheCommonWindowsAndTheLastMatchWins) {
    struct Case { Vec2 window; float ratio; };
    for (const Case& c : {Case{{1920, 1080}, 16.0f / 9}, Case{{1280, 800}, 1.6f}, Case{{1024, 768}, 4.0f / 3},
                          Case{{1440, 960}, 1.5f}, Case{{2160, 1080}, 2}, Case{{2520, 1080}, 21.0f / 9},
                          Case{{720, 1280}, 9.0f / 16}}) {
        const auto match = matchAspect(standardAspects(), c.window.x / c.window.y);
        ASSERT_TRUE(match) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(ratioOf(match->aspect), c.ratio, 1e-4f);
    }
    // 2560 / 1080 is 2.370, close to 21:9 at 2.333 but not to be taken for it.
    EXPECT_FALSE(matchAspect(standardAspects(), 2560.0f / 1080));
    std::vector<AspectEntry> twice = standardAspects();
    // Adds a second entry of the same shape that differs in its camera size, so the 9 below shows
    // which of the two was chosen. The first table entry has to be the 16:9 one for this to work.
    twice.push_back(twice[0]);
    twice.back().cameraSize = 9;
    EXPECT_EQ(matchAspect(twice, 1.7778f)->cameraSize, 9);
}

// The standard entries are what the rules give for their shapes, and every shape the rules
// meet (the table's and any other) has a play area inside the view, below the bar, that fills
// most of the view.
TEST(FindScreenShapes, EveryShapeGetsAFullFairArea) {
    auto expectFair = [](const AspectEntry& e, float aspect) {
        const float halfW = aspect * e.cameraSize, halfH = e.cameraSize;
        SCOPED_TRACE(aspect);
        EXPECT_GE(e.left.x - kPictureRoom, -halfW - 2e-3f);
        EXPECT_LE(e.right.x + kPictureRoom, halfW + 2e-3f);
        EXPECT_GE(e.bottom.y - kPictureRoom, -halfH - 2e-3f);
        EXPECT_LE(e.top.y + kPictureRoom, e.topBarPosition.y - bar::kHalfHeight + 1e-3f);
        EXPECT_LE(e.topBarPosition.y + bar::kHalfHeight + (e.twoRowBar ? bar::kRowStep : 0), halfH);
        EXPECT_GE((e.right.x - e.left.x + 2 * kPictureRoom) / (2 * halfW), 0.85f);
        EXPECT_GE((e.top.y - e.bottom.y + 2 * kPictureRoom) / (2 * halfH), 0.6f);
        // The bar clears the exit button and the right edge.
        const float exitRight = -halfW + kExitRight / 360 * e.cameraSize;
        if (e.twoRowBar) {
            EXPECT_LE(bar::kNarrowHalfWidth, halfW);
            EXPECT_LE(e.topBarPosition.y + bar::kHalfHeight, halfH - kExitBottomFromTop / 360 * e.cameraSize + 1e-3f);
        } else {
            EXPECT_GE(e.topBarPosition.x - bar::kLeft, exitRight);
            EXPECT_LE(e.topBarPosition.x + bar::kRight, halfW);
        }
    };
    for (const AspectEntry& e : standardAspects()) {
        const float aspect = ratioOf(e.aspect);
        expectFair(e, aspect);
        const AspectEntry rule = computedAspect(aspect);
        EXPECT_EQ(e.twoRowBar, rule.twoRowBar);
        EXPECT_NEAR(e.cameraSize, rule.cameraSize, 1e-3f);
        for (auto [a, b] : {std::pair{e.top.y, rule.top.y}, {e.bottom.y, rule.bottom.y}, {e.left.x, rule.left.x},
                            {e.topBarPosition.x, rule.topBarPosition.x}, {e.topBarPosition.y, rule.topBarPosition.y}})
            EXPECT_NEAR(a, b, 0.011f) << aspect;
    }
    for (float aspect = 0.4f; aspect <= 3.6f; aspect += 0.05f) expectFair(computedAspect(aspect), aspect);
}

// The title speaks the child's language, the Chinese too.
TEST_F(FindScene, TheTitleIsInTheChildsLanguage) {
    struct Row { int language; const char* title; };
    for (const Row& r : {Row{1, "找一找"}, Row{2, "ENCUENTRA"}, Row{3, "ENCONTRE"}}) {
        load("Game6_Find", 2, 5, r.language, {1280, 720});
        EXPECT_EQ(find("Canvas/World/TopBar/Base/FindObjectText")->getComponent<Text>()->text, r.title);
        EXPECT_EQ(find("Canvas/World/TopBar/Base/FindObjectText/Shadow")->getComponent<Text>()->text, r.title);
    }
}

TEST_F(FindScene, TheSceneAppliesTheDifficultyAndTheFirstRoundWaitsForPlay) {
    struct Row { int difficulty; float gap, first; };
    for (const Row& r : {Row{1, 1.3f, 15}, Row{2, 0.8f, 12}, Row{3, 0.6f, 10}}) {
        FindGame& g = start(r.difficulty);
        EXPECT_FLOAT_EQ(g.objectGap, r.gap);
        EXPECT_FLOAT_EQ(g.timeLeft, r.first);
        // These times have two digits, so to_string matches the display; at zero the timer shows
        // "00", which to_string would not give.
        EXPECT_EQ(find("Canvas/World/TopBar/Base/TimerText")->getComponent<Text>()->text, std::to_string(static_cast<int>(r.first)));
        EXPECT_EQ(find("Canvas/World/TopBar/Base/FindObjectText")->getComponent<Text>()->text, "ENCUENTRA");
        EXPECT_EQ(find("Canvas/World/TopBar/Base/FindObjectText/Shadow")->getComponent<Text>()->text, "ENCUENTRA");
        EXPECT_GE(g.numberOfHiddenObjects, 1);
        EXPECT_LE(g.numberOfHiddenObjects, 3);
        EXPECT_EQ(static_cast<int>(hidden().size()), g.numberOfHiddenObjects);
        // A dense grid: columns and rows at the step, less the hidden copies.
        const int columns = static_cast<int>(std::floor(g.areaWidth / g.objectGap)) + 1;
        // The small addition keeps a row when the height is a whole multiple of the gap: 6.5 / 1.3
        // may come out a hair under 5, and floor would then make it 4.
        const int rows = static_cast<int>(std::floor(g.areaHeight / g.objectGap + 1e-4f)) + 1;
        // Hidden copies come on top of a full grid and do not replace cells of it.
        EXPECT_EQ(static_cast<int>(g.edgeTop->childCount()), columns * rows + g.numberOfHiddenObjects);
        for (const auto& child : g.edgeTop->children()) {
            // A decoy with the hidden picture would look right to the child yet not count as a
            // find.
            const bool decoy = !child->getComponent<HiddenObject>()->isHidden;
            EXPECT_TRUE(!decoy || child->name() != g.hiddenName() + "(Clone)") << child->name();
        }
        advance(3);
        EXPECT_FLOAT_EQ(g.timeLeft, r.first); // still waiting for the play button
        pressPlay();
        EXPECT_FALSE(shown(g.introLayer));
        advance(1);
        EXPECT_NEAR(g.timeLeft, r.first - 1, 0.05f);
    }
}

// Before Play nothing counts: a press on a hidden copy outside the intro panel leaves it in
// place and finds nothing, so no round is won with the clock never running; after Play the same
// copies count, and the next round's countdown runs with the panel gone.
TEST_F(FindScene, HiddenCopiesCountOnlyOnceTheCountdownRuns) {
    FindGame& g = start(1, 3);
    int outside = 0;
    for (GameObject* copy : hidden()) {
        Shape* area = router().areaAt(*engine().centreOf(copy));
        if (!area || &area->gameObject() != copy) continue; // under the panel
        ++outside;
        tap(copy);
    }
    ASSERT_GT(outside, 0) << "every copy lies under the intro panel";
    advance(g.nextRoundDelay + 1);
    EXPECT_EQ(g.foundObjects, 0);
    EXPECT_EQ(static_cast<int>(hidden().size()), g.numberOfHiddenObjects);
    EXPECT_NEAR(marker(), 0, 1e-4f);
    EXPECT_TRUE(g.isPaused);
    EXPECT_TRUE(shown(g.introLayer));
    EXPECT_FLOAT_EQ(g.timeLeft, 15);

    pressPlay();
    findAll();
    EXPECT_EQ(g.foundObjects, g.numberOfHiddenObjects);
    EXPECT_NEAR(marker(), 0.25f, 1e-4f);
    advance(g.nextRoundDelay + 1);
    EXPECT_FALSE(shown(g.introLayer));
    EXPECT_FALSE(g.isPaused);
    EXPECT_LT(g.timeLeft, 15);
}

TEST_F(FindScene, EveryHiddenCopyCanBeSeenAndPressedAtEveryDifficultyAndShape) {
    // 2560x1080 has no table entry, so the computed layout is tried here along with the tabled
    // ones. Seeds are fixed and named in the trace, so a failing board can be loaded again.
    for (Vec2 window : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{720, 1280}, Vec2{2560, 1080}})
        for (int d = 1; d <= 3; ++d)
            for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull}) {
                SCOPED_TRACE(testing::Message() << window.x << "x" << window.y << " d" << d << " seed " << seed);
                start(d, seed, window);
                pressPlay();
                expectCopiesPressable();
            }
}

TEST_F(FindScene, FindsTakeIconsAndWrongPressesCostTimeWithAShake) {
    FindGame& g = start(2, 11);
    pressPlay();
    const int n = g.numberOfHiddenObjects;
    for (int i = 0; i < n; ++i) EXPECT_TRUE(find("Canvas/World/TopBar/HiddenIcon" + std::to_string(i)));
    forget();
    const float before = g.timeLeft;
    auto& shake = *find("Canvas/Game6_Find")->getComponent<ShakeTarget>();
    const Vec3 origin = find("Canvas/World")->transform().localPosition();
    engine().tap(missPoint());
    // The press costs one second, and the tap itself runs two frames of 1/60 s on the countdown:
    // from 12 s about 10.97 would be left.
    EXPECT_NEAR(g.timeLeft, before - 1 - 2.0f / 60, 0.01f);
    EXPECT_EQ(heard("wrong"), 1);
    EXPECT_TRUE(shake.isShaking);
    EXPECT_NE(find("Canvas/World")->transform().localPosition().x, origin.x);
    advance(0.6f);
    EXPECT_FALSE(shake.isShaking);
    // Exact equality on purpose: the shake must put the stored position back, or the board would
    // drift a little with each wrong press.
    EXPECT_EQ(find("Canvas/World")->transform().localPosition(), origin);

    GameObject* first = hidden().front();
    tap(first);
    tap(first); // a second press during its find state is ignored
    advance(0.2f);
    EXPECT_EQ(g.foundObjects, 1);
    // Icons are numbered from 0 and go from the highest number down, so the first find takes n -
    // 1.
    EXPECT_EQ(find("Canvas/World/TopBar/HiddenIcon" + std::to_string(n - 1)), nullptr);
    if (n > 1) {
        EXPECT_EQ(heard("correct"), 1);
    }
    advance(0.5f);
    // The copy may be destroyed by now, so its address is compared but not read. Either no entry
    // refers to it any more or the front entry has become null.
    EXPECT_TRUE(std::none_of(g.hiddenCopies.begin(), g.hiddenCopies.end(), [&](auto& r) { return r.get() == first; }) ||
                g.hiddenCopies.front().get() == nullptr);
}

TEST_F(FindScene, AHintFollowsFiveSecondsWithoutAFind) {
    FindGame& g = start(3, 4);
    pressPlay();
    forget();
    // 4.9 s and then 5.1 s bracket the five-second wait; the frames of the play tap fit into the
    // slack.
    advance(4.9f);
    EXPECT_EQ(heard("tick"), 0);
    advance(0.2f);
    EXPECT_EQ(heard("tick"), 1);
    auto* animator = hidden().front()->getComponent<Animator>();
    EXPECT_EQ(animator->currentState(), "Hint");
    // With a single copy the find would end the round, leaving no wait to start again.
    if (g.numberOfHiddenObjects > 1) {
        tap(hidden().back());
        advance(0.2f);
        forget();
        // With the 0.2 s above this makes 4.9 s since the find, though far more than five since
        // the round began.
        advance(4.7f); // the find started the wait again
        EXPECT_EQ(heard("tick"), 0);
    }
}

// The countdown runs out: the pictures fly up and fall out of view, the meter loses 0.15, and
// the next round (12 s at difficulty 3, not 10) follows 4 s later.
TEST_F(FindScene, ATimeoutClearsTheRoundAndLowersTheMeter) {
    FindGame& g = start(3, 8);
    pressPlay();
    // A won round first puts 0.2 on the meter, so the loss can be read in full: 0.2 - 0.15 = 0.05.
    findAll();
    ASSERT_NEAR(marker(), 0.2f, 1e-4f);
    advance(4.1f);
    // 0.2 + 4.1 s have passed since the finds and the round came after about 4, so up to 0.3 s of
    // it may be gone.
    ASSERT_NEAR(g.timeLeft, 12, 0.35f);
    forget();
    // Taken while the round still runs; the object is gone once the board has been cleared, so it
    // is not touched after that check.
    GameObject* watched = g.edgeTop->child(0);
    advance(g.timeLeft + 0.05f);
    EXPECT_EQ(heard("lose"), 1);
    EXPECT_TRUE(g.stopGame);
    EXPECT_NEAR(marker(), 0.05f, 1e-4f);
    EXPECT_EQ(find("Canvas/World/TopBar/Base/TimerText")->getComponent<Text>()->text, "00");
    EXPECT_EQ(find("Canvas/World/TopBar/HiddenIcon0"), nullptr);
    ASSERT_NE(watched->getComponent<Body>(), nullptr);
    const float y0 = engine().centreOf(watched)->y;
    advance(0.15f);
    EXPECT_GT(engine().centreOf(watched)->y, y0); // up first
    advance(2.0f);
    EXPECT_LT(engine().centreOf(watched)->y, 0);  // then out of view
    advance(1.0f);
    EXPECT_EQ(g.edgeTop->childCount(), 0u);
    // 0.05 + 0.15 + 2 + 1 + 1 makes 4.2 s since the clock ran out, just past the 4 s pause.
    advance(1.0f);
    EXPECT_FALSE(g.stopGame);
    EXPECT_FALSE(g.isPaused);
    EXPECT_NEAR(g.timeLeft, 12 - 0.15f, 0.05f); // the round began about 0.15 s ago
    EXPECT_GT(g.edgeTop->childCount(), 50u);
}

TEST_F(FindScene, TheMeterFillsAfterFourWinsAtOneAndFiveAtThreeThenTheOverlayOpens) {
    for (auto [difficulty, wins] : {std::pair{1, 4}, {3, 5}}) {
        FindGame& g = start(difficulty);
        pressPlay();
        // The meter's gain sets the count: 1 / 0.25 is four wins, 1 / 0.2 is five.
        EXPECT_EQ(winRounds(), wins);
        EXPECT_FLOAT_EQ(marker(), 1);
        EXPECT_TRUE(g.isPaused);
        EXPECT_TRUE(shown(g.winLayer));
    }
}

TEST_F(FindScene, TheToggleStoresTheVolumeAndSilencesTheMusic) {
    start(1);
    auto& toggle = *find("Canvas/World/TopBar/Base/SoundToggle")->getComponent<SoundToggle>();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1); // on: the toggle gives the music its full volume
    tap(&toggle.gameObject());
    EXPECT_FALSE(toggle.isOn());
    // The default of -1 tells a stored 0 from a setting that was not written.
    EXPECT_FLOAT_EQ(engine().runtime().settings().getFloat(zintaro::settingsKeys::kSoundVolume, -1), 0);
    EXPECT_FLOAT_EQ(toggle.getComponent<Image>()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0);
    // The game's own sound source is silenced along with the music.
    EXPECT_FLOAT_EQ(find("Canvas/Game6_Find")->getComponent<AudioSource>()->volume, 0);
    tap(&toggle.gameObject());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(toggle.getComponent<Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1);

    // Off again, and the next start of the scene begins silent and dimmed.
    tap(&toggle.gameObject());
    // Writes the settings to the test's folder before the next start replaces this engine.
    engine().runtime().flushSettings();
    start(1);
    auto& again = *find("Canvas/World/TopBar/Base/SoundToggle")->getComponent<SoundToggle>();
    EXPECT_FALSE(again.isOn());
    EXPECT_FLOAT_EQ(again.getComponent<Image>()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(find("Canvas/Game6_Find")->getComponent<AudioSource>()->volume, 0);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0);
}

TEST_F(FindScene, TheMusicPlaysOnceAcrossSceneLoads) {
    start(1);
    EXPECT_EQ(audio().musicStarts(), 1);
    EXPECT_EQ(audio().currentMusic(), "music");
    // Goes from game to menu and back twice, which needs the menu that start registers. A scene
    // that brought a second music object would show up as a count of 2 or another music start.
    for (const char* scene : {"MainMenu", "Game6_Find", "MainMenu", "Game6_Find"}) {
        engine().runtime().loadScene(scene);
        engine().frame();
        engine().frame();
        EXPECT_EQ(GameObject::findAllWithTag("Music").size(), 1u) << scene;
    }
    EXPECT_EQ(audio().musicStarts(), 1);
    EXPECT_EQ(audio().currentMusic(), "music");
}

// A new window shape mid-round: the edges follow and the round is laid out again inside them,
// the copies not found yet still pressable.
TEST_F(FindScene, TheRoundFollowsTheWindowShape) {
    FindGame& g = start(2, 6);
    pressPlay();
    auto& fit = *find("Canvas/World")->getComponent<ScreenShapeFit>();
    EXPECT_TRUE(fit.matched());
    EXPECT_FLOAT_EQ(fit.applied().cameraSize, 5);
    const int n = g.numberOfHiddenObjects;
    // resizeWindow runs one frame itself; the frame after it gives the round time to be laid out
    // again before the copies are read.
    resizeWindow({1024, 768});
    engine().frame();
    EXPECT_FLOAT_EQ(fit.applied().cameraSize, 6.2f);
    EXPECT_EQ(static_cast<int>(hidden().size()), n);
    expectCopiesPressable();
    // A square window has no table entry, so the fit falls back on the computed shape.
    resizeWindow({1000, 1000});
    engine().frame();
    EXPECT_FALSE(fit.matched());
    expectCopiesPressable();
}

// The whole game through a finger only: play, then every copy of every round, to the overlay.
TEST_F(FindScene, AChildPlaysToTheOverlayWithTapsOnly) {
    start(1, 21);
    pressPlay();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (GameObject* copy : hidden()) {
            // Taps the point and not the object, so whatever lies on top there gets the press, as
            // under a real finger.
            engine().tap(*engine().centreOf(copy));
        }
        advance(0.2f);
        // Together 4.4 s, past the pause between rounds, so the next pass of the loop reads the
        // new copies.
        advance(4.2f);
    }
    advance(3.0f);
    ASSERT_TRUE(shown(game().winLayer));
    advance(5.1f);
    ASSERT_TRUE(engine().tap("WinCanvas/WinLayer/MenuExit/Exit"));
    advance(0.1f);
    EXPECT_EQ(engine().runtime().activeSceneName(), "MainMenu");
}

} // namespace
} // namespace cardtest
