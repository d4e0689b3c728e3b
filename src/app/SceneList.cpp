#include "app/SceneList.h"

#include "engine/core/Runtime.h"
#include "shell/StartScene.h"

namespace zintaro {

void registerScenes(engine::Runtime& runtime) {
    runtime.registerScene("Start", buildStartScene);
}

} // namespace zintaro
