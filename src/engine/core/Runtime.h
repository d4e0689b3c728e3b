#pragma once
// The running program: the object world, the scene list, timed routines and the frame step.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameDemand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Services.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Settings;
class Storage;

// Something of the engine that takes part in every frame (input, layout, animation…).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void beforeUpdate(float /*dt*/) {}
    // The fixed tick (physics): zero or more times a frame, after beforeUpdate, fixedDt of game time each.
    virtual void fixedUpdate(float /*fixedDt*/) {}
    virtual void afterUpdate(float /*dt*/) {}
    virtual void sceneUnloaded() {}
};

class Runtime {
public:
    using SceneBuilder = std::function<void()>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process (the newest one alive).
    static Runtime& current();
    static bool exists();

    // Scene list: builders by name, and the order for loading by position.
    void registerScene(const std::string& name, SceneBuilder builder, bool inList = true);
    bool hasScene(const std::string& name) const;
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    // Loads at the end of the current frame; an unknown scene is logged and refused.
    bool loadScene(const std::string& name);
    bool loadScene(int position);
    // Loads at once (outside a frame): used to start the program and by tests.
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    const std::string& pendingSceneName() const { return pendingScene_; }
    // True when the last step ended by building a new scene: its objects have not started
    // or been laid out yet, so a window does not show that frame.
    bool sceneLoadedInLastStep() const { return sceneLoadedInStep_; }

    // One frame of the given real duration.
    void step(float unscaledDt);
    // Runs frames of a fixed duration covering the given seconds.
    void advance(float seconds, float dt = 1.0f / 60.0f);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Time
    float deltaTime() const { return dt_; }
    float unscaledDeltaTime() const { return unscaledDt_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double time() const { return time_; }
    // Length of the fixed tick in game seconds; game time is cut into ticks of this length.
    float fixedDeltaTime() const { return fixedDt_; }
    void setFixedDeltaTime(float seconds) { fixedDt_ = seconds > 1e-4f ? seconds : 1e-4f; }
    double realtime() const { return realtime_; }
    long long frame() const { return frame_; }

    // Whether the next frame changes anything, as this frame's components and systems reported
    // it (cleared when a step starts; the runtime adds its routines' waits, its delayed
    // destroys and the components that start next frame).
    FrameDemand& demand() { return demand_; }
    const FrameDemand& demand() const { return demand_; }

    // Work that can wait for a quiet moment (drawing pictures before a scene needs them): the
    // window loop runs it between frames, in the time a frame leaves or while nothing moves.
    // It must not depend on being run: a scene that needs its result makes it itself.
    void addIdleWork(std::function<void()> job) { idleWork_.push_back(std::move(job)); }
    bool hasIdleWork() const { return !idleWork_.empty(); }
    // Runs queued jobs, oldest first, while less than `seconds` went by.
    void runIdleWork(double seconds);

    // Frame systems are not owned; they must outlive their registration.
    void addSystem(FrameSystem* system);
    void removeSystem(FrameSystem* system);

    // What the program's composition hands the components (audio output, UI system…);
    // a component reaches them through its object: gameObject().runtime().services().
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    Settings& settings();
    // Writes the settings' pending changes (the runtime does so after every frame, before a
    // scene change and when it ends).
    void flushSettings();
    // The app went out of sight (a browser's tab hidden or closed), after which it may never
    // run again: every component hears kAppHidden, to keep what is in progress, and the
    // settings are written.
    static constexpr const char* kAppHidden = "appHidden";
    void appHidden();
    Storage& storage();
    void setStorage(std::unique_ptr<Storage> storage);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Depth-first walk over every root in drawing order.
    void visit(const std::function<bool(GameObject&)>& fn) const;

    // Routine bookkeeping for components.
    void startRoutine(Component* owner, Routine routine, std::string name);
    void stopRoutines(const Component* owner, std::string_view name);
    void stopAllRoutines(const Component* owner);
    int countRoutines(const Component* owner) const;

private:
    friend class GameObject;
    friend class Component;
    struct RunningRoutine {
        Routine routine;
        Component* owner;
        std::weak_ptr<void> token;
        std::string name;
        bool stopped = false;
    };
    struct DelayedDestroy {
        WeakRef<GameObject> object;
        double at;
    };

    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> detach(GameObject* object);
    void activate(Component* c);
    void deactivate(Component* c);
    void destroyNow(GameObject* object);
    void runRoutines();
    void resume(RunningRoutine& r);
    void endOfFrame();
    void buildScene(const std::string& sceneName);

    Services services_; // outlives the objects, whose last calls may still use it
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::string> sceneList_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool sceneLoadedInStep_ = false;
    int building_ = 0;
    std::vector<WeakRef<Component>> pendingActivation_;

    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<DelayedDestroy> destroyQueue_;
    std::vector<FrameSystem*> systems_;
    std::deque<std::function<void()>> idleWork_;

    void runFixedTicks();
    void reportTimedChanges();

    float dt_ = 0, unscaledDt_ = 0, timeScale_ = 1;
    float fixedDt_ = 1.0f / 120.0f;
    double fixedBacklog_ = 0; // game time not yet covered by fixed ticks
    double time_ = 0, realtime_ = 0;
    long long frame_ = 0;
    FrameDemand demand_;

    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Settings> settings_;
    Runtime* previous_ = nullptr;
};

} // namespace engine
