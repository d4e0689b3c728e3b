/*
 * Launches a task, destroys the global object that would deliver its result, then lets the worker
 * finish and checks that the callback stays silent. Workers are joined after each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <future>

#include "engine/core/AsyncTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Worker.h"

namespace engine {
namespace {

class AsyncTaskTest : public ::testing::Test {
protected:
    void TearDown() override { Workers::joinAll(); }

    Runtime rt;
};

TEST_F(AsyncTaskTest, ObjectDestroyedFirstDeliversNothing) {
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
    // The worker returns only once the object is gone; the five steps after the join give a late
    // delivery its chance to show.
    release.set_value();
    Workers::joinAll();
    for (int i = 0; i < 5; ++i) rt.step(1.0f / 60.0f);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace engine
