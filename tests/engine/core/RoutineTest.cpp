/*
 * Checks how coroutine routines wait, nest, stop and end, and how the game and real clocks drive
 * them. Timeline offers one routine for each kind of wait, and each writes a word to its log when
 * it gets past a wait. The tests start routines, move the runtime on in steps and compare the log.
 * The last tests check the Time values for one step and the replaceable wall clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class Timeline : public Behaviour<Timeline> {
public:
    std::vector<std::string> log;

    Routine gameWait(float s) {
        co_await wait(s);
        log.push_back("game");
    }
    Routine realWait(float s) {
        co_await waitRealtime(s);
        log.push_back("real");
    }
    Routine frames() {
        log.push_back("f0");
        co_await nextFrame();
        log.push_back("f1");
        co_await nextFrame();
        log.push_back("f2");
    }
    Routine inner() {
        co_await wait(0.5f);
        log.push_back("inner");
    }
    // Awaiting inner() holds this routine until inner has returned, so "inner" is logged before
    // "outer end".
    Routine outer() {
        log.push_back("outer start");
        co_await inner();
        log.push_back("outer end");
    }
    // This never returns by itself. It ends only from outside: stopped by name, or with its object
    // switched off or destroyed.
    Routine counter() {
        for (;;) {
            co_await wait(1.0f);
            log.push_back("tick");
        }
    }
    // Maps a name to a new routine. The empty Routine at the end means an unknown name and makes
    // startRoutine return false; counter ignores the argument.
    Routine routineNamed(std::string_view name, const MessageArg& arg) override {
        if (name == "openWinLayer") return gameWait(argFloat(arg));
        if (name == "counter") return counter();
        return {};
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Runtime rt;
    // Members are initialised in the order they are declared, so rt has to stand before the object
    // and the component made here.
    GameObject* obj = GameObject::create("Owner");
    Timeline* t = obj->addComponent<Timeline>();
    void run(float seconds) { rt.advance(seconds, 0.1f); }
};
} // namespace

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZeroButRealTimeRuns) {
    t->startRoutine(t->gameWait(1.0f));
    t->startRoutine(t->realWait(1.0f));
    rt.setTimeScale(0);
    // Two real seconds pass but no game time, so the game wait still has its full second to go.
    // After 0.9 s at scale 1 it is not over; after 1.1 s it is.
    run(2.0f);
    EXPECT_EQ(t->log, std::vector<std::string>{"real"});
    rt.setTimeScale(1);
    run(0.9f);
    EXPECT_EQ(t->log.size(), 1u);
    run(0.2f);
    EXPECT_EQ(t->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, WaitEndsOnTheFrameItsTimeIsReached) {
    t->startRoutine(t->gameWait(0.3f));
    rt.step(0.1f);
    rt.step(0.1f);
    EXPECT_TRUE(t->log.empty());
    // Neither 0.1 nor 0.3 is exact as a float, yet the third step has to count as reaching the
    // time, not the fourth.
    rt.step(0.1f);
    EXPECT_EQ(t->log.size(), 1u);
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenFrameByFrame) {
    t->startRoutine(t->frames());
    EXPECT_EQ(t->log, std::vector<std::string>{"f0"});
    rt.step(0.01f);
    EXPECT_EQ(t->log.back(), "f1");
    rt.step(0.01f);
    EXPECT_EQ(t->log.back(), "f2");
    EXPECT_EQ(t->runningRoutines(), 0);
}

TEST_F(RoutineTest, AwaitedRoutineFinishesBeforeItsCallerGoesOn) {
    t->startRoutine(t->outer());
    run(0.4f);
    EXPECT_EQ(t->log, std::vector<std::string>{"outer start"});
    // At 0.6 s the inner wait of 0.5 is over, and both routines finish without a further wait
    // between them.
    run(0.2f);
    EXPECT_EQ(t->log, (std::vector<std::string>{"outer start", "inner", "outer end"}));
}

TEST_F(RoutineTest, StartAndStopByNameWithOneArgument) {
    EXPECT_TRUE(t->startRoutine("openWinLayer", 0.5f));
    EXPECT_TRUE(t->startRoutine("counter"));
    EXPECT_FALSE(t->startRoutine("noSuchRoutine"));
    // Ending between two steps keeps the check clear of rounding at exactly 1.0. By then the 0.5 s
    // wait and one tick have passed.
    run(1.05f);
    EXPECT_EQ(t->log, (std::vector<std::string>{"game", "tick"}));
    t->stopRoutine("counter");
    // Long enough for two more ticks if the counter were still running.
    run(2.0f);
    EXPECT_EQ(t->log, (std::vector<std::string>{"game", "tick"}));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedAndDoesNotResumeOnReactivation) {
    t->startRoutine("counter");
    run(1.05f);
    obj->setActive(false);
    run(2.0f);
    // Switching the object on again brings no tick in the next two seconds, so the routine was
    // ended and not merely paused.
    obj->setActive(true);
    run(2.0f);
    EXPECT_EQ(t->log, std::vector<std::string>{"tick"});
    EXPECT_EQ(t->runningRoutines(), 0);
    // An inactive object cannot start one.
    obj->setActive(false);
    EXPECT_FALSE(t->startRoutine("counter"));
}

TEST_F(RoutineTest, EndsWithItsObjectAndWithItsScene) {
    rt.registerScene("Game", [] {
        auto* tl = GameObject::create("Scene object")->addComponent<Timeline>();
        tl->startRoutine("counter");
    });
    rt.registerScene("Menu", [] {});
    rt.loadSceneNow("Game");
    auto* sceneTimeline = GameObject::findGlobal("Scene object")->getComponent<Timeline>();
    EXPECT_EQ(sceneTimeline->runningRoutines(), 1);
    rt.loadScene("Menu");
    // The old scene, its object and the routine go at the end of this step; sceneTimeline must not
    // be used from here on.
    rt.step(0.1f);
    run(3.0f); // a resumed routine of a freed object would crash under the sanitizers
    EXPECT_EQ(GameObject::findGlobal("Scene object"), nullptr);
}

TEST(Time, FrameDurationsScaledAndUnscaled) {
    Runtime rt;
    rt.setTimeScale(0.5f);
    // At half speed 0.2 real seconds count as 0.1 of game time, while the unscaled values keep the
    // full 0.2.
    rt.step(0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2, 1e-6);
    // A negative scale is raised to zero, so game time cannot run backwards.
    Time::setTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(Time, WallClockIsReplaceable) {
    WallClock::setSource([] { return 1234.5; });
    EXPECT_EQ(WallClock::nowMs(), 1234.5);
    // An empty source brings back the system clock. Left out, the fixed time would stay in force
    // for later tests in this process.
    WallClock::setSource({});
    EXPECT_GT(WallClock::nowMs(), 1.7e12); // milliseconds since 1970, today
}
