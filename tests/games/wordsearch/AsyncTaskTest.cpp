/*
 * Exercises board generation driven by scene objects, where stepping the runtime's frames brings a
 * result to its callback. One route runs the task on a worker thread behind a global "AsyncTask"
 * object; the other does its work within the frames themselves, through a "BoardCreatorWebGl"
 * object. Both must deliver once and then remove their object, and must stay silent if that object
 * is destroyed first. Tests that use a worker hold it with a promise or join it before checking
 * that nothing was called.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Worker.h"
#include "games/wordsearch/AsyncTask.h"
#include "games/wordsearch/BoardCreator.h"
#include "games/wordsearch/BoardCreatorWebGl.h"
#include "games/wordsearch/BoardInvariants.h"

namespace zintaro {
namespace {

using engine::GameObject;

class WordSearchSceneTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so no worker is still busy when the runtime
    // goes, even if a test ended early on a failed ASSERT.
    void TearDown() override { engine::Workers::joinAll(); }

    // Steps frames until `done` holds; returns the number of frames.
    template <class Done>
    int stepUntil(Done done) {
        // Stays 0 if the condition already holds, since it is tested before each step. Nothing
        // bounds the loop, so the condition must be one that a later frame can bring about.
        int frames = 0;
        while (!done()) {
            rt.step(1.0f / 60.0f);
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }

    engine::Runtime rt;
};

TEST_F(WordSearchSceneTest, ThreadedBoardArrivesOnceOnTheMainThreadAndItsObjectGoes) {
    BoardConfig config;
    config.rowSize = config.columnSize = 9;
    config.words = {"pingüino", "coração", "熊猫", "tiger"};
    config.filterWords = {"bad"};
    const BoardConfig original = config;
    int calls = 0;
    std::optional<Board> got;
    std::thread::id thread;
    BoardCreator::createBoard(config, [&](std::optional<Board> board) {
        ++calls;
        thread = std::this_thread::get_id();
        got = std::move(board);
    });
    // Both checks come before the first step: the object and its task info must exist as soon as
    // createBoard returns.
    ASSERT_NE(GameObject::findGlobal("AsyncTask"), nullptr);
    ASSERT_NE(GameObject::findGlobal("AsyncTask")->getComponent<AsyncTask>()->taskInfo(), nullptr);
    stepUntil([&] { return calls > 0; });
    EXPECT_EQ(GameObject::findGlobal("AsyncTask"), nullptr); // gone at the end of the delivering frame
    // One frame more than needed, so that a second delivery would show in the count.
    rt.step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->usedWords.size(), 4u);
    testing::expectSoundBoard(*got, original);
}

TEST_F(WordSearchSceneTest, ObjectDestroyedFirstDeliversNothing) {
    // Keeps the task from finishing until its object is gone, so the result can only come too
    // late.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool called = false;
    AsyncTask::launch(
        7, [released](std::any in, const AsyncTaskRunner::StopRequested&) -> std::any {
            released.wait();
            return in;
        },
        [&](std::any) { called = true; });
    GameObject::destroy(GameObject::findGlobal("AsyncTask"));
    rt.step(1.0f / 60.0f);
    EXPECT_EQ(GameObject::findGlobal("AsyncTask"), nullptr);
    // Must come before the join, which would otherwise wait forever for a task blocked on the
    // gate.
    release.set_value();
    engine::Workers::joinAll();
    // These frames give the finished result a chance to reach the callback, which must not happen.
    for (int i = 0; i < 5; ++i) rt.step(1.0f / 60.0f);
    EXPECT_FALSE(called);
}

TEST_F(WordSearchSceneTest, LeavingTheSceneStopsALongGeneration) {
    bool called = false;
    rt.registerScene("Game2_WordSearch", [&] {
        // This config is gone when the scene function returns, while the generation is still
        // running, so the worker can't depend on it.
        BoardConfig config;
        config.rowSize = config.columnSize = 6;
        config.words = {"cat", "abcdefghijklmnop"}; // never all placed: would use the whole minute
        config.algoTimeoutInMilliseconds = 60000;
        BoardCreator::createBoard(config, [&](std::optional<Board>) { called = true; });
    });
    rt.registerScene("MainMenu", [] {});
    rt.loadSceneNow("Game2_WordSearch");
    rt.step(1.0f / 60.0f);
    // Nothing destroys the task's object explicitly here; the change of scene alone has to stop
    // the generation. Otherwise the join below would last for the rest of the 60000 ms.
    rt.loadSceneNow("MainMenu");
    engine::Workers::joinAll(); // returns once the worker saw the stop
    rt.step(1.0f / 60.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine::Workers::running(), 0);
}

TEST_F(WordSearchSceneTest, FrameSlicedBoardArrivesInTheFrameAfterItsLastPlacement) {
    // The empty list takes the same two frames as the three words: one with nothing to place, then
    // one that fills the board and delivers it.
    for (const auto& words : {std::vector<std::string>{}, std::vector<std::string>{"niño", "coração", "owl"}}) {
        BoardConfig config;
        config.rowSize = config.columnSize = 8;
        config.words = words;
        int calls = 0;
        std::optional<Board> got;
        BoardCreatorWebGl::createBoard(config, [&](std::optional<Board> board) {
            ++calls;
            got = std::move(board);
        });
        rt.step(1.0f / 60.0f); // every word placed
        EXPECT_EQ(calls, 0);
        rt.step(1.0f / 60.0f); // filled and delivered
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(GameObject::findGlobal("BoardCreatorWebGl"), nullptr);
        rt.step(1.0f / 60.0f);
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->usedWords.size(), words.size());
        testing::expectSoundBoard(*got, config);
    }
}

TEST_F(WordSearchSceneTest, FrameSlicedCreatorDestroyedFirstDeliversNothing) {
    BoardConfig config;
    config.rowSize = config.columnSize = 8;
    config.words = {"cat"};
    bool called = false;
    BoardCreatorWebGl::createBoard(config, [&](std::optional<Board>) { called = true; });
    GameObject::destroy(GameObject::findGlobal("BoardCreatorWebGl"));
    // An undisturbed creator delivers in its second frame, as the test above shows, so five frames
    // leave ample room for an unwanted call.
    for (int i = 0; i < 5; ++i) rt.step(1.0f / 60.0f);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace zintaro
