#pragma once
// The task runner's scene object: a component that runs one task on a worker
// thread and, in the first frame after the worker finished, calls the finishing
// callback on the main thread and then destroys its own object. Destroyed
// earlier (with its scene, say), it delivers nothing; the worker is asked to
// stop and finishes on its own without touching freed memory.
#include <any>
#include <memory>

#include "engine/core/AsyncTaskRunner.h"
#include "engine/core/Component.h"

namespace engine {

class AsyncTask : public Component {
public:
    using TaskInfo = AsyncTaskRunner::TaskInfo;
    using Task = AsyncTaskRunner::Task;
    using Callback = AsyncTaskRunner::Callback;

    // Makes a new scene object named "AsyncTask" at the root of the current
    // scene, with one AsyncTask on it, and runs the task there.
    static AsyncTask* launch(std::any inData, Task task, Callback onFinishedCallback);

    // Starts the task on a new worker thread and returns at once.
    void run(std::any data, Task task, Callback onFinishedCallback);

    // The state shared with the worker; none until started, and none again
    // once the result was delivered.
    const std::shared_ptr<TaskInfo>& taskInfo() const { return runner_.info(); }

    void update(float dt) override;
    void onDestroy() override;

private:
    AsyncTaskRunner runner_;
};

} // namespace engine
