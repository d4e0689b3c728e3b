/*
 * Builds the runtime, backend, audio, UI and physics, joins them through the runtime's services,
 * and drives them either through the main loop or one frame at a time. The services get raw
 * pointers while the engine keeps ownership, so the destructor's order matters. A manual frame
 * pumps events, updates the canvas size, steps the runtime and draws. Pointer calls only feed
 * Input, so the frames that follow carry them out. Input, Canvas and Random are used through
 * static calls, so their state is not held by one engine.
 */
#include "engine/Engine.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Storage.h"
#include "engine/gfx/Picture.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

Engine::Engine(const EngineOptions& options) : headless_(options.headless) {
    runtime_ = std::make_unique<Runtime>();
    // Without a folder the storage is made on first use, so tests never touch the user's.
    if (!options.dataDir.empty()) runtime_->setStorage(std::make_unique<Storage>(options.dataDir));
    if (options.seed) Random::seed(*options.seed);
    Input::reset();

    // A window that fails to open leaves both backend_ and audio_ empty, so the fallbacks below
    // serve that case as well as a headless run.
    if (!headless_) {
        WindowOptions window;
        window.title = options.title;
        window.width = static_cast<int>(options.windowSize.x);
        window.height = static_cast<int>(options.windowSize.y);
        window.fitToScreen = options.fitWindowToScreen;
        if (!Assets::folder().empty()) window.iconPath = Assets::pathOf(Assets::kIcon);
        backend_ = createWindowBackend(window);
        if (backend_) {
            auto mixer = std::make_unique<MixerAudio>();
            mixer->preload();
            audio_ = std::move(mixer);
        } else {
            Log::warning("No window could be opened; running headless");
            headless_ = true;
        }
    }
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>(options.windowSize);
    if (!audio_) audio_ = std::make_unique<RecordingAudio>();
    // Set before the UI exists, so that nothing built from here on meets an outdated canvas size.
    Canvas::setWindowSize(backend_->windowSize());

    ui_ = std::make_unique<UiSystem>();
    // The lambda reads backend_ at each call, so the backend has to outlive the UI.
    ui_->setWindowSizeSource([this] { return backend_->windowSize(); });
    runtime_->addSystem(ui_.get());
    physics_ = std::make_unique<PhysicsWorld>();
    runtime_->addSystem(physics_.get());

    Services& services = runtime_->services();
    services.provide<AudioOutput>(audio_.get());
    services.provide<UiSystem>(ui_.get());
    services.provide<Backend>(backend_.get());
    services.provide<PhysicsWorld>(physics_.get());
    physicsOverlay_ = std::make_unique<PhysicsOverlay>(*physics_);
    services.provide<FrameOverlay>(physicsOverlay_.get());
}

// Members would otherwise be destroyed in reverse order of declaration, with runtime_ last, after
// the services its objects may still call.
Engine::~Engine() {
    // The objects go first: their last calls may still reach the audio and the engine.
    runtime_->removeSystem(ui_.get());
    runtime_->removeSystem(physics_.get());
    runtime_.reset();
    // The overlay was built on *physics_, so it goes before the physics world.
    physicsOverlay_.reset();
    physics_.reset();
    ui_.reset();
    backend_.reset();
    audio_.reset();
    Input::reset();
}

RecordingAudio* Engine::recordedAudio() { return dynamic_cast<RecordingAudio*>(audio_.get()); }

namespace {
// The engine's backend as the main loop sees it, with the run's hooks around drawing and
// shutting down.
class HookedBackend final : public Backend {
public:
    HookedBackend(Backend& inner, const Engine::RunHooks& hooks, bool window)
        : inner_(inner), hooks_(hooks), window_(window) {}
    const char* name() const override { return inner_.name(); }
    bool pumpEvents(Runtime& runtime) override { return inner_.pumpEvents(runtime); }
    bool render(Runtime& runtime) override {
        const bool changed = inner_.render(runtime);
        // Counts every render call, even one that reports no change, so the first afterDraw
        // receives 1.
        ++frames_;
        // Once the first frame is shown, the catalogue's pictures are made while it stays up.
        if (frames_ == 1 && window_) Pictures::prepareCatalogue();
        if (hooks_.afterDraw) hooks_.afterDraw(frames_);
        return changed;
    }
    bool waitEvents(double seconds) override { return inner_.waitEvents(seconds); }
    double frameInterval() const override { return inner_.frameInterval(); }
    Vec2 windowSize() const override { return inner_.windowSize(); }
    void shutdown() override {
        // Runs ahead of the inner shutdown, while the hook can still use the backend, for example
        // for a screenshot.
        if (hooks_.beforeShutdown) hooks_.beforeShutdown();
        inner_.shutdown();
    }

private:
    Backend& inner_;
    // Only a reference: the hooks must live until the loop returns, which the argument of run
    // does.
    const Engine::RunHooks& hooks_;
    bool window_;
    long long frames_ = 0;
};
} // namespace

int Engine::run(const LoopOptions& options, const RunHooks& hooks) {
    HookedBackend hooked(*backend_, hooks, !headless_);
    return runMainLoop(*runtime_, hooked, options);
}

void Engine::frame(float dt) {
    // A quit request does not cut the frame short: the step and the drawing below still happen,
    // and advance stops before its next frame.
    if (!backend_->pumpEvents(*runtime_)) runtime_->quit();
    Canvas::setWindowSize(backend_->windowSize());
    runtime_->step(dt);
    backend_->render(*runtime_);
}

void Engine::advance(float seconds, float dt) {
    // Rounded, not truncated, so a quotient just under a whole number loses no frame: 0.5 s at
    // 1/60 s gives 30 frames, and 0.04 s gives 2 (from 2.4).
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames && !runtime_->quitRequested(); ++i) frame(dt);
}

bool Engine::setWindowSize(Vec2 pixels) {
    auto* headless = dynamic_cast<HeadlessBackend*>(backend_.get());
    if (!headless) return false;
    headless->resize(pixels);
    return true;
}

void Engine::pointerDown(Vec2 p, int finger) { Input::pointerDown(p, finger); }
void Engine::pointerMove(Vec2 p, int finger) { Input::pointerMove(p, finger); }
void Engine::pointerUp(Vec2 p, int finger) { Input::pointerUp(p, finger); }

// The frame between press and release lets the runtime see them in separate steps.
void Engine::tap(Vec2 p, int finger) {
    pointerDown(p, finger);
    frame();
    pointerUp(p, finger);
    frame();
}

// Presses the centre without checking for covering objects or the canvas edge; pressableCentre
// makes those checks. True means the tap was sent, not that something reacted.
bool Engine::tap(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const auto centre = centreOf(object);
    if (!centre) return false;
    tap(*centre);
    return true;
}

bool Engine::tap(std::string_view path) {
    const GameObject* o = GameObject::findGlobal(path);
    if (!o) {
        Log::warning(Log::cat("Nothing shown at '", path, "' to tap"));
        return false;
    }
    return tap(o);
}

std::optional<Vec2> Engine::centreOf(const GameObject* object) const {
    if (!object) return std::nullopt;
    ui_->layout(); // the rectangles as the next frame will see them
    // A RectTransform wins over a sprite. A sprite's centre is in world units and needs the main
    // camera to become canvas units; without a camera there is no result.
    if (const auto* rt = object->getComponent<RectTransform>()) return rt->localToCanvas(rt->rect().center());
    if (const auto* sprite = object->getComponent<SpriteRenderer>())
        if (const Camera* cam = Camera::main()) {
            const Vec2 c = sprite->worldBounds().center();
            return cam->worldToCanvas({c.x, c.y, 0});
        }
    return std::nullopt;
}

std::optional<Vec2> Engine::pressableCentre(const GameObject* object, std::string* whyNot) const {
    auto refuse = [&](std::string why) -> std::optional<Vec2> {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    if (!object || !object->activeInHierarchy()) return refuse("it is not shown");
    const auto centre = centreOf(object);
    if (!centre) return refuse("it has no rectangle or sprite to tap");
    const Vec2 canvas = Canvas::size();
    // The edges count as on screen: with a canvas 1280 wide, x = 1280 passes and x = 1281 is
    // refused.
    if (centre->x < 0 || centre->y < 0 || centre->x > canvas.x || centre->y > canvas.y)
        return refuse(Log::cat("its centre (", centre->x, ", ", centre->y, ") is off the screen (", canvas.x, " x ",
                               canvas.y, ")"));
    // Relies on the layout centreOf has just done. No hit at all is accepted, as for a world
    // sprite with no UI above it.
    if (const UiSystem::Hit hit = ui_->raycast(*centre)) {
        const GameObject& top = hit.graphic->gameObject();
        // A button's label may be hit in place of the button, or a parent in place of its child;
        // only an unrelated object counts as covering.
        if (&top != object && !top.isDescendantOf(object) && !object->isDescendantOf(&top))
            return refuse(Log::cat("it is covered by '", top.path(), "'"));
    }
    return centre;
}

// A window backend takes the key itself, so its own shortcuts apply; any other backend has the key
// put straight into Input.
void Engine::pressKey(Key key) {
    if (auto* window = dynamic_cast<WindowBackend*>(backend_.get())) window->pressKey(key);
    else Input::keyDown(key);
}

bool Engine::screenshot(const std::string& pngPath) { return takeScreenshot(*backend_, pngPath); }

} // namespace engine
