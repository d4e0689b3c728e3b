#include "app/App.h"

#include <memory>

#include "app/SceneList.h"
#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Storage.h"

namespace zintaro {

int runApp(const CommandLine& options) {
    engine::Runtime runtime;
    runtime.setStorage(std::make_unique<engine::Storage>(options.dataDir.value_or("")));
    runtime.settings(); // read (or set aside) the settings file before anything uses it
    if (options.seed) engine::Random::seed(*options.seed);
    else engine::Random::seedFromClock();

    registerScenes(runtime);
    const std::string first = options.scene.value_or(runtime.sceneList().empty() ? "" : runtime.sceneList().front());
    if (!runtime.hasScene(first)) {
        engine::Log::error(engine::Log::cat("There is no scene named '", first, "'"));
        return 2;
    }

    std::unique_ptr<engine::Backend> backend = std::make_unique<engine::HeadlessBackend>(
        engine::Vec2(static_cast<float>(options.width), static_cast<float>(options.height)));
    runtime.loadSceneNow(first);

    engine::LoopOptions loop;
    loop.frames = options.frames;
    loop.fixedDt = options.fixedDt;
    return engine::runMainLoop(runtime, *backend, loop);
}

} // namespace zintaro
