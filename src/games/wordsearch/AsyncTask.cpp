/*
 * Ties a background run to a scene object of its own: Start makes the object and hands the work to
 * runner_, update polls it, and the object is destroyed once Poll returns true. Destruction
 * cancels the runner.
 */
#include "games/wordsearch/AsyncTask.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace zintaro {

AsyncTask* AsyncTask::Start(std::any inData, Task task, Callback onFinishedCallback) {
    auto* started = engine::GameObject::create("AsyncTask")->addComponent<AsyncTask>();
    started->Run(std::move(inData), std::move(task), std::move(onFinishedCallback));
    return started;
}

void AsyncTask::Run(std::any data, Task task, Callback onFinishedCallback) {
    runner_.Run(std::move(data), std::move(task), std::move(onFinishedCallback));
}

void AsyncTask::update(float) {
    if (runner_.Poll()) engine::GameObject::destroy(&gameObject());
}

void AsyncTask::onDestroy() { runner_.Cancel(); }

} // namespace zintaro
