#include "app/App.h"

#include "app/SceneList.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/tools/FrameCost.h"
#include "engine/tools/ScriptPlayer.h"
#include "engine/tools/TreeDump.h"
#include "shell/Selection.h"

namespace zintaro {

int runApp(const CommandLine& options) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.windowSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    engineOptions.dataDir = options.dataDir.value_or("");
    engineOptions.seed = options.seed;
    engine::Engine engine(engineOptions);
    engine::Runtime& runtime = engine.runtime();
    runtime.settings(); // read (or set aside) the settings file before anything uses it
    // --language and --difficulty hold for this run only; nothing is stored.
    Selection::setForRun(options.language, options.difficulty);

    registerScenes(runtime);
    engine::setPhysicsDebug(options.physicsDebug);
    if (options.frameCost) {
        // With a script, the script plays first (frames of 1/60 s until its last step), so the
        // cost measured is that of the screen it leads to.
        engine::ScriptPlayer warmUp;
        if (options.script && !warmUp.load(*options.script)) return 2;
        auto playScript = [&] {
            for (int i = 0; i < 60 * 600 && !warmUp.finished(); ++i) {
                engine.frame(1.0f / 60.0f);
                warmUp.update(engine, runtime.realtime());
            }
        };
        return engine::runFrameCost(engine, *options.frameCost, static_cast<int>(options.frames.value_or(600)),
                                    options.script ? std::function<void()>(playScript) : std::function<void()>());
    }
    const std::string first = options.scene.value_or(runtime.sceneList().empty() ? "" : runtime.sceneList().front());
    if (!runtime.hasScene(first)) {
        engine::Log::error(engine::Log::cat("There is no scene named '", first, "'"));
        return 2;
    }

    engine::ScriptPlayer script;
    if (options.script && !script.load(*options.script)) return 2;
    script.setScreenshotHandler([&engine](const std::string& path) { return engine.screenshot(path); });

    runtime.loadSceneNow(first);

    engine::LoopOptions loop;
    loop.frames = options.frames;
    loop.fixedDt = options.fixedDt;
    engine::Engine::RunHooks hooks;
    if (options.script) hooks.afterDraw = [&](long long) { script.update(engine, runtime.realtime()); };
    bool written = true;
    hooks.beforeShutdown = [&] {
        if (options.screenshot) written = engine.screenshot(*options.screenshot) && written;
        if (options.dumpTree) written = engine::TreeDump::write(runtime, *options.dumpTree) && written;
    };
    int code = engine.run(loop, hooks);
    if (code == 0 && !written) code = 1;
    return code;
}

} // namespace zintaro
