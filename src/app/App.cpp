#include "app/App.h"

#include "app/ExitSignals.h"
#include "app/SceneList.h"
#include "app/TemporaryDataFolder.h"
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/TextRaster.h"
#include "engine/gfx/VectorArt.h"
#include "engine/render/SdlBackend.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/tools/FrameCost.h"
#include "engine/tools/LoopStats.h"
#include "engine/tools/ScriptPlayer.h"
#include "engine/tools/TreeDump.h"
#include "shell/Scenes.h"
#include "shell/Selection.h"

namespace zintaro {
namespace {
// Where the build put the program's files (the build sets these): beside the installed
// program, or, for a run from the build tree, the source tree's assets folder.
engine::Assets::Search assetSearch() {
    engine::Assets::Search search;
    search.installed = ZINTARO_ASSET_RELATIVE;
    search.buildTree = ZINTARO_BUILD_TREE;
    search.sourceDir = engine::Assets::sourceFolder();
    return search;
}
} // namespace

namespace {
// Every text is drawn with the text font: without it nothing on the screen could be read. The
// pictures are drawn from their vector art, and from the emoji font only where that has none,
// so the emoji font is needed only when there is no art. What is missing, or empty when
// nothing needed is; a missing emoji font beside the art is a warning.
std::string missingFonts() {
    std::string missing;
    if (!engine::TextRaster::shared().fontAvailable())
        missing += engine::Log::cat("the text font (", engine::TextRaster::kRegularFile, ", package fonts-noto-cjk)");
    if (!engine::EmojiRenderer::shared().fontAvailable()) {
        if (engine::VectorArt::shared().available())
            engine::Log::warning(engine::Log::cat("Zintaro starts without the picture font (", engine::EmojiRenderer::kFontFile,
                                                  ", package fonts-noto-color-emoji): the pictures are drawn from their ",
                                                  "vector art"));
        else
            missing += engine::Log::cat(missing.empty() ? "" : " and ", "the picture font (", engine::EmojiRenderer::kFontFile,
                                        ", package fonts-noto-color-emoji)");
    }
    return missing;
}
} // namespace

int runApp(const CommandLine& options) {
    engine::Assets::locate(assetSearch(), engine::Assets::runningProgramDir());
    if (const std::string missing = missingFonts(); !missing.empty()) {
        const std::string message = engine::Log::cat(
            "Zintaro cannot start: ", missing, " cannot be found. Install it (sudo apt-get install fonts-noto-cjk ",
            "fonts-noto-color-emoji) and start Zintaro again.");
        engine::Log::error(message);
        if (!options.headless) engine::showErrorDialog("Zintaro cannot start", message);
        return kExitMissingFonts;
    }
    ExitSignals::install();
    engine::EngineOptions engineOptions;
    engineOptions.title = appName();
    engineOptions.headless = options.headless;
    engineOptions.windowSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    engineOptions.fitWindowToScreen = !options.sizeGiven;
    engineOptions.dataDir = options.dataDir.value_or("");
    // A measuring run starts from a fresh install and leaves the player's settings alone.
    std::optional<TemporaryDataFolder> measuringFolder;
    if (options.frameCost && !options.dataDir) engineOptions.dataDir = measuringFolder.emplace().path();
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
                                    options.script ? std::function<void()>(playScript) : std::function<void()>(),
                                    options.frameCostDrawn);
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
    // What the next scenes draw is drawn after the first frame, while the screen is quiet.
    if (!engine.headless()) warmUpScenes(runtime);

    engine::LoopOptions loop;
    loop.frames = options.frames;
    loop.fixedDt = options.fixedDt;
    // With a fixed frame time the tweens' wall clock follows the frames too, so a run repeats
    // however fast the machine draws; it counts from zero, not from today's date, so the
    // tweens' fractions repeat to the last bit too.
    if (options.fixedDt)
        engine::WallClock::setSource([&runtime] { return runtime.realtime() * 1000; });
    // In real time the window draws no faster than the display and waits while nothing moves;
    // a script plays at its times, so it keeps every frame coming.
    loop.paceToDisplay = true;
    loop.waitWhenIdle = !options.script;
    std::optional<engine::LoopStats> stats;
    if (options.loopStats) {
        stats.emplace(runtime);
        loop.afterFrame = [&stats](const engine::LoopFrame& f) { stats->frame(f); };
    }
    loop.afterStep = [&runtime](long long) {
        if (const int signal = ExitSignals::received(); signal != 0 && !runtime.quitRequested()) {
            engine::Log::info(engine::Log::cat("Signal ", signal, " received: saving and closing"));
            runtime.quit();
        }
    };
    engine::Engine::RunHooks hooks;
    if (options.script) hooks.afterDraw = [&](long long) { script.update(engine, runtime.realtime()); };
    bool written = true;
    hooks.beforeShutdown = [&] {
        if (options.screenshot) written = engine.screenshot(*options.screenshot) && written;
        if (options.dumpTree) written = engine::TreeDump::write(runtime, *options.dumpTree) && written;
    };
    int code = engine.run(loop, hooks);
    engine::WallClock::setSource({});
    if (code == 0 && !written) code = 1;
    return code;
}

} // namespace zintaro
