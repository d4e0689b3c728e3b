/*
 * Ties a task runner to a scene object's life: update() polls it and onDestroy() cancels it.
 */
#include "engine/core/AsyncTask.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

AsyncTask* AsyncTask::launch(std::any inData, Task task, Callback onFinishedCallback) {
    auto* started = GameObject::create("AsyncTask")->addComponent<AsyncTask>();
    started->run(std::move(inData), std::move(task), std::move(onFinishedCallback));
    return started;
}

void AsyncTask::run(std::any data, Task task, Callback onFinishedCallback) {
    runner_.run(std::move(data), std::move(task), std::move(onFinishedCallback));
}

void AsyncTask::update(float) {
    keepAnimating(); // the result is looked for every frame until it comes
    // poll() has already run the callback when it returns true, so the object is destroyed only
    // after delivery.
    if (runner_.poll()) GameObject::destroy(&gameObject());
}

void AsyncTask::onDestroy() { runner_.cancel(); }

} // namespace engine
