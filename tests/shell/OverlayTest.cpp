// The result overlay, the exit button and the game meters, in a small game scene built the way
// the game scenes build theirs.
#include "ShellFixture.h"

#include <algorithm>

#include "engine/anim/ParticleEmitter.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "shell/GameMeters.h"
#include "shell/GameScene.h"
#include "shell/OverlayParticles.h"
#include "shell/WinScript.h"

using namespace shelltest;
using namespace zintaro;

namespace {

// A metered game that only records what the shared transfer asks of it.
class ProbeGame : public engine::Behaviour<ProbeGame, MeteredGame> {
public:
    // Tallies of the callbacks: a test reads them to tell a restarted round from a won game and
    // from a round lost on time.
    int nextRounds = 0, wins = 0, lostRounds = 0;
    void update(float dt) override {
        // tickRoundMeter returns true when the round's time has run out. It also stops the game
        // then, so one timeout adds a single lost round.
        if (tickRoundMeter(dt)) ++lostRounds;
    }

protected:
    void nextRound() override { ++nextRounds; }
    void transferDone(bool won) override { wins += won ? 1 : 0; }
};

// Wires the game to the overlay layer and the meters, as the shared routines reach both through
// the game. The 0.25 is the overall meter's starting fill, which the replay test expects back
// after Continue.
void buildProbeScene(OverlayForm form) {
    engine::GameObject* canvas = buildGameCanvas();
    auto* game = engine::GameObject::create("Probe")->addComponent<ProbeGame>();
    game->winLayer = buildResultOverlay(form).layer;
    game->useMeters(buildGameMeters(canvas, {true, 0.25f}));
    buildExitButton(canvas);
}

class OverlayTest : public ShellTest {
protected:
    // The base SetUp goes first: it makes the engine whose runtime the two scenes are registered
    // with.
    void SetUp() override {
        ShellTest::SetUp();
        runtime().registerScene("WinGame", [] { buildProbeScene(OverlayForm::Win); }, false);
        runtime().registerScene("LoseGame", [] { buildProbeScene(OverlayForm::Lose); }, false);
    }
    // Looks the game up anew on each call, because opening or replaying a scene builds new objects
    // and a pointer kept from before would dangle.
    ProbeGame* game() { return find("Probe")->getComponent<ProbeGame>(); }
    // Only for WinGame: the lose scene has no Celebration, so the lookup would give null there.
    engine::ParticleEmitter* emitter() { return find("Celebration/ParticleNode")->getComponent<engine::ParticleEmitter>(); }
    // Counts the stars switched on. The transfer shows one for each step it takes, so this is also
    // the number of steps begun.
    int animationsShown() {
        int n = 0;
        for (engine::GameObject* o : game()->progressStars) n += o->activeSelf() ? 1 : 0;
        return n;
    }
    // Shows an overlay at once, without the openWinLayer routine and its delay. The first letter
    // of the layer picks its canvas: W means WinCanvas, anything else LoseCanvas. The assertion
    // leaves only this helper, not the calling test.
    void activateOverlay(const char* layer) {
        engine::GameObject* o = find(layer[0] == 'W' ? "WinCanvas" : "LoseCanvas")->find(layer);
        ASSERT_NE(o, nullptr);
        o->setActive(true);
    }
};

} // namespace

TEST_F(OverlayTest, WinOverlayTimeline) {
    open("WinGame");
    struct Case {
        int language;
        const char* praise;
        const char* cont;
        const char* exit;
    };
    // Languages 3 and 5 must give the same words.
    for (const Case c : {Case{1, "干得好!", "继续", "退出"}, Case{2, "¡BIEN HECHO!", "Continuar", "Salir"},
                         Case{3, "BEM FEITO!", "Continuar", "Sair"}, Case{5, "BEM FEITO!", "Continuar", "Sair"}}) {
        // The language is set before the scene is reopened, so the texts are built in it and the
        // overlay starts hidden again. The sounds are then cleared so that the counts below belong
        // to this pass alone.
        Selection::language = c.language;
        open("WinGame");
        audio().clear();
        engine::LogCapture log;
        game()->startRoutine("openWinLayer", 3.0f);
        engine().advance(2.95f);
        EXPECT_FALSE(shown("WinCanvas/WinLayer"));
        // The layer is due at 3 s, but the exact frame depends on rounding. Stopping at the frame
        // it appears makes that the zero of the times below.
        for (int i = 0; i < 6 && !shown("WinCanvas/WinLayer"); ++i) engine().frame();
        ASSERT_TRUE(shown("WinCanvas/WinLayer"));
        EXPECT_TRUE(log.contains("*** RequestInterstitial"));

        EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"win", 1.0f}}));
        EXPECT_TRUE(shown("WinCanvas/WinLayer/TextWin"));
        EXPECT_EQ(text("WinCanvas/WinLayer/TextWin/Text"), c.praise);
        EXPECT_FALSE(shown("WinCanvas/WinLayer/MenuExit"));

        // Each mark is checked from both sides: 1.75 s and 1.85 s around the particles' start at
        // 1.8 s, then 4.95 s and 5.05 s around the buttons at 5 s.
        engine().advance(1.75f);
        EXPECT_FALSE(emitter()->isPlaying()) << "particles start at 1.8 s";
        engine().advance(0.1f);
        EXPECT_TRUE(emitter()->isPlaying());
        EXPECT_TRUE(emitter()->loop);

        engine().advance(3.1f); // 4.95 s
        EXPECT_FALSE(shown("WinCanvas/WinLayer/MenuExit"));
        EXPECT_TRUE(shown("WinCanvas/WinLayer/TextWin"));
        engine().advance(0.1f); // 5.05 s
        EXPECT_TRUE(shown("WinCanvas/WinLayer/MenuExit"));
        EXPECT_FALSE(shown("WinCanvas/WinLayer/TextWin"));
        // The praise, the looping particles and the buttons change over together: a looping
        // emitter would not end by itself, so something must stop it.
        EXPECT_FALSE(emitter()->isPlaying());
        EXPECT_EQ(text("WinCanvas/WinLayer/MenuExit/Continue/Text"), c.cont);
        EXPECT_EQ(text("WinCanvas/WinLayer/MenuExit/Exit/Text"), c.exit);
        EXPECT_EQ(audio().count("win"), 1);
    }
}

TEST_F(OverlayTest, LoseOverlayHasNoTextNoParticlesAndButtonsAtFiveSeconds) {
    open("LoseGame");
    audio().clear();
    activateOverlay("LoseLayer");
    engine().frame();
    EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"lose", 1.0f}}));
    // The lose layer does have a TextWin object; it must stay switched off.
    EXPECT_FALSE(find("LoseCanvas")->find("LoseLayer/TextWin")->activeSelf());
    EXPECT_EQ(find("Celebration"), nullptr) << "a lose-only scene makes no particles";
    // 4.8 s and then 5.1 s, on either side of the 5 s mark for the buttons.
    engine().advance(4.8f);
    EXPECT_FALSE(shown("LoseCanvas/LoseLayer/MenuExit"));
    engine().advance(0.3f);
    EXPECT_TRUE(shown("LoseCanvas/LoseLayer/MenuExit"));
}

TEST_F(OverlayTest, ContinueReplaysTheSameGameFromAFreshStartAndExitGoesToTheMenu) {
    open("WinGame");
    // 0.9 is far from the scene's starting fill of 0.25, so a fill carried over into the replay
    // would show.
    game()->progress.setOverall(0.9f);
    game()->showProgress();
    activateOverlay("WinLayer");
    engine().advance(5.1f);
    {
        engine::LogCapture log;
        ASSERT_TRUE(engine().tap("WinCanvas/WinLayer/MenuExit/Continue"));
        // Fatal, as the two lines are indexed next. The order matters: an interstitial is shown on
        // leaving the old scene, then another is requested.
        ASSERT_GE(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "*** ShowIntestitial");
        EXPECT_EQ(log.lines()[1], "*** RequestInterstitial");
    }
    EXPECT_EQ(runtime().activeSceneName(), "WinGame");
    EXPECT_FALSE(shown("WinCanvas/WinLayer"));
    EXPECT_FLOAT_EQ(game()->overallMeter->fillAmount(), 0.25f) << "the scene's own starting fill";

    // The particles are those of the new scene.
    OverlayParticles::showParticles(6);
    // showParticles is static and takes no scene, so it must have moved on from the emitter that
    // went with the replaced scene. All six particles have to be in the new one.
    EXPECT_EQ(emitter()->particles().size(), 6u);

    activateOverlay("WinLayer");
    engine().advance(5.1f);
    ASSERT_TRUE(engine().tap("WinCanvas/WinLayer/MenuExit/Exit"));
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
}

TEST_F(OverlayTest, TheConfettiFliesOverTheDimAndUnderTheButtons) {
    open("WinGame");
    activateOverlay("WinLayer");
    engine().advance(5.1f);
    ASSERT_TRUE(shown("WinCanvas/WinLayer/MenuExit"));
    std::vector<std::string> order;
    for (const engine::Canvas* c : engine::UiSystem::canvasesInDrawOrder()) order.push_back(c->gameObject().name());
    // The place of a canvas in the drawing order: a smaller index is drawn earlier and so lies
    // underneath.
    auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("Canvas"), at("WinDim"));
    EXPECT_LT(at("WinDim"), at("Celebration"));
    EXPECT_LT(at("Celebration"), at("WinCanvas")) << "the buttons are drawn over every particle";
    // The dim still takes the touches meant for the game under it, and goes with the overlay.
    const auto exitButton = engine().centreOf(find("Canvas/ExitButton"));
    // Tapping a point rather than a path lets the touch land on whatever is on top there, which
    // should be the dim and not the exit button.
    engine().tap(*exitButton);
    EXPECT_EQ(runtime().activeSceneName(), "WinGame");
    find("WinCanvas/WinLayer")->setActive(false);
    EXPECT_FALSE(shown("WinDim"));
}

TEST_F(OverlayTest, ButtonsAreOutOfReachUntilShownAndTheGameUnderneathIsCovered) {
    open("WinGame");
    activateOverlay("WinLayer");
    engine().frame();
    // The overlay is up but its buttons wait for 5 s, so a tap aimed at Continue by its path finds
    // nothing to press and returns false.
    EXPECT_FALSE(engine().tap("WinCanvas/WinLayer/MenuExit/Continue"));
    // The dim takes the touch meant for the game's exit button under it.
    const auto exitButton = engine().centreOf(find("Canvas/ExitButton"));
    engine().tap(*exitButton);
    EXPECT_EQ(runtime().activeSceneName(), "WinGame");
}

TEST_F(OverlayTest, ExitButtonAndEscapeLeaveAGame) {
    open("WinGame");
    ASSERT_TRUE(engine().tap("Canvas/ExitButton"));
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");

    open("WinGame");
    pressKey(engine::Key::Escape);
    // pressKey has already run one frame with the key down; this one lets the pending scene load
    // happen.
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");

    open("WinGame");
    pressKey(engine::Key::Back);
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
}

TEST_F(OverlayTest, ExitTargets) {
    open("WinGame");
    Exit* exit = find("Canvas/ExitButton")->getComponent<Exit>();
    // With toMainMenu off, sceneName decides where the button leads.
    exit->toMainMenu = false;
    exit->sceneName = "LoseGame";
    exit->onTouchExit();
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "LoseGame");

    // Fetched again: the earlier pointer belonged to the button of the scene just left.
    exit = find("Canvas/ExitButton")->getComponent<Exit>();
    exit->toMainMenu = false;
    // sceneName is filled in as well, yet the app is expected to quit.
    exit->toExitApp = true;
    exit->sceneName = "WinGame";
    exit->onTouchExit();
    EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(OverlayTest, ExitWithInterstitialsRequestsOneAtStartAndShowsOneOnLeaving) {
    runtime().registerScene("Quiz", [] {
        engine::GameObject* canvas = buildGameCanvas();
        buildExitButton(canvas)->showInterstitial = true;
    }, false);
    // The capture starts before the scene opens, or the request made at the scene's start would be
    // missed.
    engine::LogCapture log;
    open("Quiz");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"*** RequestInterstitial"});
    log.clear();
    ASSERT_TRUE(engine().tap("Canvas/ExitButton"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"*** ShowIntestitial", "*** RequestInterstitial"}));
}

TEST_F(OverlayTest, GameOverLogsAndAsksTheBridgeForAnInterstitial) {
    engine::RecordingHost host;
    // Installed before the scene is built, so that calls from the bridge's first moment on are
    // recorded.
    engine::HostBridge::install(&host);
    runtime().registerScene("Over", [] {
        buildAdvertisingBridge();
        engine::GameObject* o = engine::GameObject::create("Over");
        o->addComponent<GameOver>();
        // Starts switched off so that GameOver does its work only when the test activates it, with
        // the log capture in place.
        o->setActive(false);
    }, false);
    open("Over");
    engine::LogCapture log; // the bridge has switched the log off; the capture listens anyway
    find("AdEmpty")->find("CustomCanvas"); // the bridge is there
    engine::GameObject* over = nullptr;
    for (auto& r : runtime().roots())
        if (r->name() == "Over") over = r.get();
    ASSERT_NE(over, nullptr);
    over->setActive(true);
    EXPECT_TRUE(log.contains("游戏结束"));
    EXPECT_EQ(host.methods(), std::vector<std::string>{"ADShowChaPing"});
    // The host is a local of this test while HostBridge keeps its address, so it must be
    // uninstalled before the function returns. The engine goes first, while the host is still
    // there; TearDown's own reset then finds nothing left to do.
    engine_.reset();
    engine::HostBridge::install(nullptr);
}

// The transfer on success ("addProgress") for the members of the family.
TEST_F(OverlayTest, TransferTable) {
    struct Case {
        const char* name;
        MeterRules rules;
        float bar, marker;
        int steps;
        float markerAfter;
        bool won;
    };
    // The steps are the tenths of the round meter, at least one: 0.62 gives 6 and 0.05 gives 1.
    // The first rule is added at each step, the second once at the end: 0.5 + 6 × 0.025 = 0.65,
    // and 0.6 + 0.3 = 0.9. Sums over 1 stop at 1, as with 0.9 + 0.3.
    const Case cases[] = {
        {"a nearly empty round meter still takes one step", {0.04f, 0, 1, 3}, 0.05f, 0, 1, 0.04f, false},
        {"a full round meter takes ten steps", {0.04f, 0, 1, 3}, 1.0f, 0, 10, 0.4f, false},
        {"Guess wins only after all its steps", {0.04f, 0, 2.5f, 3}, 0.3f, 0.98f, 3, 1.0f, true},
        {"Shapes", {0.025f, 0, 1, 3}, 0.62f, 0.5f, 6, 0.65f, false},
        {"Memory 2 adds its final amount", {0, 0.3f, 1, 3}, 0.45f, 0.6f, 4, 0.9f, false},
        {"Memory 2's fourth clean round wins", {0, 0.3f, 1, 3}, 0.8f, 0.9f, 8, 1.0f, true},
        {"Cups", {0, 0.4f, 2, 1.5f}, 0.2f, 0.8f, 2, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("WinGame");
        ProbeGame* g = game();
        g->meterRules = c.rules;
        g->progress.setRound(c.bar);
        g->progress.setOverall(c.marker);
        g->showProgress();
        // A stopped game holds the round timer, so the bar under test changes only through the
        // transfer.
        g->gameStopped = true;
        g->startRoutine("addProgress");
        // Steps of 0.25 s: just before the last one ends, the transfer is still going.
        engine().advance(c.steps * 0.25f - 0.05f);
        EXPECT_EQ(animationsShown(), c.steps);
        EXPECT_EQ(g->nextRounds + g->wins, 0);
        engine().advance(0.1f);
        EXPECT_FLOAT_EQ(g->roundMeter->fillAmount(), 0);
        EXPECT_NEAR(g->overallMeter->fillAmount(), c.markerAfter, 1e-5f);
        EXPECT_EQ(g->wins, c.won ? 1 : 0);
        EXPECT_TRUE(g->gameStopped);
        if (c.won) {
            // The clock stands 0.05 s past the end of the transfer, so this stops 0.05 s short of
            // the wait and the next advance goes 0.1 s beyond it.
            engine().advance(c.rules.winWait - 0.1f);
            EXPECT_FALSE(shown("WinCanvas/WinLayer"));
            engine().advance(0.15f);
            EXPECT_TRUE(shown("WinCanvas/WinLayer"));
            EXPECT_EQ(g->nextRounds, 0) << "nothing restarts a won game";
        } else {
            engine().advance(c.rules.nextRoundWait - 0.1f);
            EXPECT_EQ(g->nextRounds, 0);
            engine().advance(0.15f);
            EXPECT_EQ(g->nextRounds, 1);
            EXPECT_FALSE(shown("WinCanvas/WinLayer"));
        }
    }
}

TEST_F(OverlayTest, FortySmallStepsFillTheOverallMeter) {
    open("WinGame");
    ProbeGame* g = game();
    g->meterRules = {0.025f, 0, 1, 3};
    g->progress.setOverall(0);
    // Four rounds of ten steps add 40 × 0.025 = 1. Floats added one by one need not reach 1
    // exactly, and the game must be won all the same.
    for (int round = 0; round < 4; ++round) {
        g->progress.setRound(1);
        g->startRoutine("addProgress");
        // Ten steps take 2.5 s; the extra 0.1 s lets the transfer finish before the bar is filled
        // again.
        engine().advance(2.6f);
    }
    EXPECT_EQ(g->wins, 1) << "four quick answers of ten steps each win";
    EXPECT_FLOAT_EQ(g->overallMeter->fillAmount(), 1);
}

TEST_F(OverlayTest, RoundMeterRunsDownOnlyWhileTheRoundRuns) {
    open("WinGame");
    ProbeGame* g = game();
    g->resetRoundMeter();
    EXPECT_EQ(animationsShown(), 0);
    engine().advance(3.0f);
    EXPECT_FLOAT_EQ(g->roundMeter->fillAmount(), 1) << "STOP_GAME holds the timer";
    g->gameStopped = false;
    // A round lasts 25 s, so 12.5 s leaves half the meter. The 12.6 s after it pass the end by 0.1
    // s.
    engine().advance(12.5f);
    EXPECT_NEAR(g->roundMeter->fillAmount(), 0.5f, 0.01f);
    engine().advance(12.6f);
    EXPECT_EQ(g->lostRounds, 1);
    EXPECT_TRUE(g->gameStopped);
    // The time is already back at a full round, but the game is stopped, so the further second
    // must not cost another round.
    EXPECT_FLOAT_EQ(g->timeLeft, MeteredGame::roundSeconds);
    engine().advance(1.0f);
    EXPECT_EQ(g->lostRounds, 1);
}
