#pragma once
// The composition root of the engine: one runtime with its input, UI, audio and a backend
// (a real window or headless). The program makes one; every scene test makes one too and
// drives it through the same pointer path a finger takes. Components reach the pieces through
// their runtime's services (AudioOutput, UiSystem, Backend), never through the engine.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Backend.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

class AudioOutput;
class RecordingAudio;
class UiSystem;
class GameObject;
class PhysicsWorld;
class PhysicsOverlay;

struct EngineOptions {
    bool headless = true;
    Vec2 windowSize{1280, 720};    // pixels; the canvas is 720 units high
    bool fitWindowToScreen = false; // the size is the default one: shrink it to a small screen
    std::string dataDir;           // empty: the per-user data folder
    std::optional<unsigned long long> seed; // none: seeded from the clock
    std::string title = "Zintaro";
};

class Engine {
public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Runtime& runtime() { return *runtime_; }
    Backend& backend() { return *backend_; }
    AudioOutput& audio() { return *audio_; }
    // The recorded sounds when headless (null with a real audio device).
    RecordingAudio* recordedAudio();
    UiSystem& ui() { return *ui_; }
    PhysicsWorld& physics() { return *physics_; }

    // Extra calls of the program's loop, for tools (scripted input, screenshots).
    struct RunHooks {
        std::function<void(long long frame)> afterDraw; // after each frame was drawn
        std::function<void()> beforeShutdown;          // after the last frame, window still open
    };
    // Runs the program's loop until quit or the frame limit.
    int run(const LoopOptions& options, const RunHooks& hooks = {});

    // Drives frames as the loop would: events, step, draw.
    void frame(float dt = 1.0f / 60.0f);
    void advance(float seconds, float dt = 1.0f / 60.0f);

    // Pointer input in canvas units, taking effect in the next frame.
    void pointerDown(Vec2 p, int finger = 0);
    void pointerMove(Vec2 p, int finger = 0);
    void pointerUp(Vec2 p, int finger = 0);
    // Down, one frame, up, one frame.
    void tap(Vec2 p, int finger = 0);
    // Taps the centre of an object's rectangle (UI) or sprite (world); false when it has none
    // or the object is not shown.
    bool tap(const GameObject* object);
    bool tap(std::string_view path); // a view, so that tap({x, y}) stays a point
    // Centre of an object's UI rectangle or world sprite, in canvas units.
    std::optional<Vec2> centreOf(const GameObject* object) const;
    // The centre of an object as a finger can press it: shown, on the canvas, and not covered by
    // another object that takes the press (the object itself, a child or a parent of it may take
    // it). Otherwise nothing, and why in whyNot when given.
    std::optional<Vec2> pressableCentre(const GameObject* object, std::string* whyNot = nullptr) const;
    // A key press as the platform delivers it (F11 toggles a window's fullscreen first).
    void pressKey(Key key);

    bool headless() const { return headless_; }
    // Resizes the headless window, as a parent dragging its corner would; the canvas follows
    // from the next frame. False with a real window, whose size is the user's to change.
    bool setWindowSize(Vec2 pixels);
    // Saves the last drawn frame as a PNG; false (and a log line) without a window.
    bool screenshot(const std::string& pngPath);

private:
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PhysicsOverlay> physicsOverlay_;
    std::unique_ptr<Backend> backend_;
    bool headless_;
};

} // namespace engine
