// The frame loop's idea of an idle screen: what the frame's components and the runtime report
// about the next frame, and how the loop waits, steps and draws on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

class Waiter : public Behaviour<Waiter> {
public:
    enum class Kind { Game, Real, Frame };
    Kind kind = Kind::Game;
    float seconds = 1;
    bool done = false;
    void start() override { startRoutine(run()); }
    // Started once from start(), it makes a single wait of the chosen kind. done turns true in the
    // frame where that wait ends, which is what the loop tests watch for.
    Routine run() {
        if (kind == Kind::Game) co_await wait(seconds);
        else if (kind == Kind::Real) co_await waitRealtime(seconds);
        else co_await nextFrame();
        done = true;
    }
};

// Moves for a number of frames, as an animation would, and says so.
class Mover : public Behaviour<Mover> {
public:
    int framesLeft = 0;
    void update(float) override {
        // The count drops before it is tested, so the last moving frame asks for nothing more.
        // With framesLeft at 5, four updates ask for another frame and the fifth does not; at 0
        // the mover is silent.
        if (framesLeft > 0 && --framesLeft > 0) keepAnimating();
    }
};

TEST(FrameDemand, TheRuntimeReportsItsRoutinesWaitsDestroysAndNewComponents) {
    const struct {
        const char* what;
        Waiter::Kind kind;
        float timeScale;
        bool animating;
        double dueIn; // seconds of real time after the frame; <0: never
    } cases[] = {
        {"a game-time wait", Waiter::Kind::Game, 1, false, 2},
        {"a game-time wait at half speed", Waiter::Kind::Game, 0.5f, false, 4},
        {"a game-time wait while time stands still", Waiter::Kind::Game, 0, false, -1},
        {"a real-time wait, whatever the time scale", Waiter::Kind::Real, 0, false, 2},
        {"the next frame", Waiter::Kind::Frame, 1, true, -1},
    };
    for (const auto& c : cases) {
        Runtime rt;
        rt.setTimeScale(c.timeScale);
        auto* w = GameObject::create("W")->addComponent<Waiter>();
        // Setting the fields after addComponent is early enough, because start() runs in the first
        // step and reads them there.
        w->kind = c.kind;
        // Two seconds of game time last 2 / timeScale real seconds: 4 at half speed, and no end at
        // all at scale zero.
        w->seconds = 2;
        EXPECT_TRUE(rt.demand().isAnimating()) << c.what << ": before the first frame";
        rt.step(0.1f); // starts the routine
        EXPECT_EQ(rt.demand().isAnimating(), c.animating) << c.what;
        // nextChange() is a point on the realtime clock, not a duration, so realtime() is
        // subtracted before comparing with dueIn.
        if (c.dueIn < 0) EXPECT_EQ(rt.demand().nextChange(), FrameDemand::kNever) << c.what;
        else EXPECT_NEAR(rt.demand().nextChange() - rt.realtime(), c.dueIn, 1e-4) << c.what;
    }

    Runtime rt;
    GameObject* o = GameObject::create("Gone");
    rt.step(0.1f);
    EXPECT_FALSE(rt.demand().isAnimating()) << "a still scene";
    EXPECT_EQ(rt.demand().nextChange(), FrameDemand::kNever);
    GameObject::destroy(o, 1.5f);
    rt.step(0.1f);
    EXPECT_NEAR(rt.demand().nextChange() - rt.realtime(), 1.4, 1e-4) << "a delayed destroy, 0.1 s on";
    rt.step(0.1f);
    o = GameObject::create("Late");
    // This mover has framesLeft 0 and never asks for a frame itself, so the demand seen next can
    // only come from its pending start.
    o->addComponent<Mover>();
    EXPECT_TRUE(rt.demand().isAnimating()) << "a component made between frames starts in the next one";
    rt.registerScene("Next", [] { GameObject::create("Thing")->addComponent<Mover>(); });
    rt.loadScene("Next");
    rt.step(0.1f);
    EXPECT_TRUE(rt.sceneLoadedInLastStep());
    EXPECT_TRUE(rt.demand().isAnimating()) << "a new scene starts in the next frame";
    rt.step(0.1f);
    EXPECT_FALSE(rt.sceneLoadedInLastStep());
}

// Timed changes wait for the tick they fall in, so changes due close together are stepped in
// one frame; one due on a tick, or already due, is not put off.
TEST(FrameDemand, ADueTimeWaitsForItsTick) {
    const struct {
        std::vector<double> due;
        double wait; // from 1.0 s
    } cases[] = {{{1.01, 1.049}, 0.05}, {{1.049}, 0.05}, {{1.1}, 0.1}, {{0.9}, 0}, {{}, FrameDemand::kNever}};
    for (const auto& c : cases) {
        FrameDemand d;
        d.clear();
        for (double t : c.due) d.changeAt(t);
        if (c.wait == FrameDemand::kNever) EXPECT_EQ(d.wait(1.0), FrameDemand::kNever);
        else EXPECT_NEAR(d.wait(1.0), c.wait, 1e-9) << c.due.front();
    }
}

// A backend that draws nothing and keeps a record: what it drew, and how long it was asked
// to wait (it does wait, so the loop's clock sees the time go by).
class RecordingBackend : public HeadlessBackend {
public:
    std::vector<long long> renders;
    std::vector<double> waits;
    std::vector<long long> waitedAfter; // the frame drawn last before each wait
    int changingFrames = 0; // the next so many frames show something new
    bool render(Runtime& rt) override {
        // Frame numbers are kept instead of a plain count, so that a test can tell which frame was
        // drawn or left out.
        renders.push_back(rt.frame());
        if (changingFrames <= 0) return false;
        --changingFrames;
        return true;
    }
    bool waitEvents(double seconds) override {
        // A request for no time leaves no entry, so waits stays empty in a run that never idles.
        if (seconds <= 0) return false;
        waits.push_back(seconds);
        waitedAfter.push_back(renders.empty() ? 0 : renders.back());
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return false;
    }
};

TEST(FrameLoop, AStillScreenWaitsForItsNextTimedChangeAndCountsTheWaitInFull) {
    Runtime rt;
    auto* w = GameObject::create("W")->addComponent<Waiter>();
    w->seconds = 0.3f; // longer than a stalled frame may count
    RecordingBackend backend;
    std::vector<float> dts;
    LoopOptions options;
    options.waitWhenIdle = true;
    // Runs after each step. It collects the step lengths and ends the loop once the routine is
    // through; without the quit nothing here would stop it.
    options.afterStep = [&](long long) {
        dts.push_back(rt.unscaledDeltaTime());
        if (w->done) rt.quit();
    };
    runMainLoop(rt, backend, options);
    EXPECT_TRUE(w->done);
    ASSERT_FALSE(backend.waits.empty());
    EXPECT_NEAR(backend.waits.front(), 0.3, 0.05);
    // Stepping through 0.3 s at 60 frames a second would take about 18 frames, so fewer than 8
    // shows that the loop slept instead.
    EXPECT_LT(rt.frame(), 8) << "no frames stepped while waiting";
    // Which step follows the wait is not fixed, so the longest one is taken. A step clipped to the
    // stall limit would stay below the 0.25 checked here.
    float longest = 0;
    for (float dt : dts) longest = std::max(longest, dt);
    EXPECT_GE(longest, 0.25f) << "the wait counts in the frame after it";
}

TEST(FrameLoop, AnimatingOrChangingFramesComeOneAfterAnother) {
    Runtime rt;
    GameObject::create("M")->addComponent<Mover>()->framesLeft = 5;
    RecordingBackend backend;
    backend.changingFrames = 8; // one more changing frame than the mover reports
    LoopOptions options;
    options.waitWhenIdle = true;
    // Only a ceiling: the quit after step 10 comes first, and that step is still drawn, which
    // gives 10 renders.
    options.frames = 12;
    options.afterStep = [&](long long n) {
        if (n == 10) rt.quit();
    };
    auto* w = GameObject::create("W")->addComponent<Waiter>();
    // This gives the loop a timed change to wait for after the changing frames are over.
    w->seconds = 0.05f;
    runMainLoop(rt, backend, options);
    EXPECT_EQ(backend.renders.size(), 10u);
    ASSERT_FALSE(backend.waits.empty()) << "once nothing changes, the loop waits";
    // The backend reports a change for draws 1 to 8 and none for draw 9, so the first wait comes
    // after frame 9.
    EXPECT_EQ(backend.waitedAfter.front(), 9) << "a changing frame is followed by another without waiting";
}

// Changes every 50 ms of real time and names its next change, as a decoration's steps do.
class Ticker : public Behaviour<Ticker> {
public:
    bool ticked = false; // since the last frame drawn
    double due = 0;
    void update(float) override {
        const double now = gameObject().runtime().realtime();
        if (now + 1e-6 >= due) {
            ticked = true;
            due += 0.05;
        }
        changeIn(due - now);
    }
};

class TickBackend : public RecordingBackend {
public:
    Ticker* ticker = nullptr;
    bool render(Runtime& rt) override {
        renders.push_back(rt.frame());
        return std::exchange(ticker->ticked, false);
    }
};

TEST(FrameLoop, ATimedChangeThatNamesTheNextOneIsNotFollowedAtOnce) {
    Runtime rt;
    TickBackend backend;
    backend.ticker = GameObject::create("T")->addComponent<Ticker>();
    LoopOptions options;
    options.waitWhenIdle = true;
    options.afterStep = [&](long long) {
        if (rt.realtime() >= 0.5) rt.quit();
    };
    runMainLoop(rt, backend, options);
    // One frame a tick (and a second after the very first); a follow-up after every tick
    // would step twice as many.
    EXPECT_LE(rt.frame(), 14);
    EXPECT_GE(backend.waits.size(), 8u);
}

TEST(FrameLoop, IdleWorkRunsWhileTheScreenIsStill) {
    Runtime rt;
    auto* w = GameObject::create("W")->addComponent<Waiter>();
    w->seconds = 0.2f;
    std::vector<bool> ranBeforeTheWaitEnded;
    // Each piece of work notes whether the routine was still waiting when it ran. Three true
    // entries mean that all of them ran inside the idle time and none was run twice.
    for (int i = 0; i < 3; ++i) rt.addIdleWork([&] { ranBeforeTheWaitEnded.push_back(!w->done); });
    RecordingBackend backend;
    LoopOptions options;
    options.waitWhenIdle = true;
    options.afterStep = [&](long long) {
        if (w->done) rt.quit();
    };
    runMainLoop(rt, backend, options);
    EXPECT_EQ(ranBeforeTheWaitEnded, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(rt.hasIdleWork());
    EXPECT_LT(rt.frame(), 8) << "the work took the place of the wait, not of frames";
}

TEST(FrameLoop, FixedFrameRunsStepAndDrawEveryFrame) {
    Runtime rt;
    GameObject::create("Still");
    rt.registerScene("Next", [] { GameObject::create("Thing"); });
    RecordingBackend backend;
    LoopOptions options;
    options.waitWhenIdle = true;
    options.paceToDisplay = true;
    // A fixed step overrides both options above: no wait is made, and each of the 30 frames is
    // drawn, including the one that loads the scene.
    options.fixedDt = 0.02f;
    options.frames = 30;
    options.afterStep = [&](long long n) {
        if (n == 10) rt.loadScene("Next");
    };
    runMainLoop(rt, backend, options);
    EXPECT_TRUE(backend.waits.empty());
    EXPECT_EQ(backend.renders.size(), 30u) << "the scene's first frame is drawn too";
}

TEST(FrameLoop, ANewScenesFirstDrawnFrameIsItsSecondStep) {
    Runtime rt;
    rt.registerScene("Next", [] { GameObject::create("Thing")->addComponent<Mover>()->framesLeft = 2; });
    RecordingBackend backend;
    // More than the 6 frames of the run, so each draw reports a change and stillness cannot be the
    // reason for a frame left out.
    backend.changingFrames = 100;
    LoopOptions options;
    options.frames = 6;
    long long loadedAt = 0;
    options.afterStep = [&](long long n) {
        if (n == 2) rt.loadScene("Next");
        // The load asked for after step 2 happens at the end of the following step, and this notes
        // the number of that frame.
        if (rt.sceneLoadedInLastStep()) loadedAt = rt.frame();
    };
    runMainLoop(rt, backend, options);
    // Without this check a scene that never loaded would leave loadedAt at 0, and the count of
    // zero below would pass for the wrong reason.
    ASSERT_GT(loadedAt, 0);
    EXPECT_EQ(std::count(backend.renders.begin(), backend.renders.end(), loadedAt), 0)
        << "the frame that built the scene is not shown";
    EXPECT_EQ(std::count(backend.renders.begin(), backend.renders.end(), loadedAt + 1), 1);
}

} // namespace
} // namespace engine
