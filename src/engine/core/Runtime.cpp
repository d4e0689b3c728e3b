#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/HeapMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Storage.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Newest runtime alive. Each one remembers its predecessor and puts it back when it ends, so
// nested runtimes have to end in reverse order of creation.
Runtime* g_current = nullptr;
// Waits compare accumulated float frame times; this absorbs their rounding.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
    // Objects go first, while the runtime can still take their lifecycle calls.
    while (!roots_.empty()) destroyNow(roots_.back().get());
    // Only after the objects: destroyNow() still walks this list to stop their routines.
    routines_.clear();
    flushSettings(); // what the last frame and the objects' goodbyes changed
    g_current = previous_;
}

Runtime& Runtime::current() {
    assert(g_current && "no engine runtime");
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

// Registering a known name again replaces its builder but keeps its place in the scene list.
void Runtime::registerScene(const std::string& name, SceneBuilder builder, bool inList) {
    builders_[name] = std::move(builder);
    if (inList && std::find(sceneList_.begin(), sceneList_.end(), name) == sceneList_.end()) sceneList_.push_back(name);
}

bool Runtime::hasScene(const std::string& name) const { return builders_.count(name) > 0; }

bool Runtime::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error(Log::cat("Scene '", name, "' couldn't be loaded because it has not been added to the build settings"));
        return false;
    }
    // Only noted here; endOfFrame() builds it. With several calls in one frame the last one wins.
    pendingScene_ = name;
    return true;
}

bool Runtime::loadScene(int position) {
    if (position < 0 || position >= static_cast<int>(sceneList_.size())) {
        Log::error(Log::cat("Scene at position ", position, " couldn't be loaded: the scene list has ", sceneList_.size(),
                            " scenes"));
        return false;
    }
    return loadScene(sceneList_[position]);
}

bool Runtime::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        Log::error(Log::cat("Scene '", name, "' couldn't be loaded because it has not been added to the build settings"));
        return false;
    }
    buildScene(name);
    return true;
}

void Runtime::buildScene(const std::string& sceneName) {
    const std::string name = sceneName; // may be pendingScene_ itself, cleared next
    pendingScene_.clear();
    flushSettings(); // the old scene's changes are on disk before it goes
    std::vector<GameObject*> old;
    for (auto& r : roots_)
        if (!r->keepAlive_) old.push_back(r.get());
    for (GameObject* o : old) destroyNow(o);
    // Routines of the old scene's objects are gone with them; drop any left by kept objects'
    // components only if those were destroyed.
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->sceneUnloaded();
    activeScene_ = name;
    ++building_;
    builders_.at(name)();
    --building_;
    // Now that every field is set, the new objects wake in creation order.
    auto pending = std::move(pendingActivation_);
    pendingActivation_.clear();
    for (auto& w : pending)
        if (Component* c = w.get(); c && c->owner_->activeInHierarchy()) activate(c);
    // What the old scene held is free now: its pages go back to the system once it is quiet.
    addIdleWork(heap::returnFreedMemory);
}

void Runtime::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    object->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(object));
    else roots_.push_back(std::move(object));
}

// Hands ownership to the caller, so dropping the result frees the object and its children. Returns
// null when the object is not in the list it should be in.
std::unique_ptr<GameObject> Runtime::detach(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    object->parent_ = nullptr;
    return owned;
}

// Brings a component to life: awake() once in its lifetime, onEnable() once for each time it
// becomes enabled. enabledCalled_ pairs every onEnable() with at most one onDisable() from
// deactivate(). The flags are set before the calls, so a nested activation does not repeat them.
void Runtime::activate(Component* c) {
    if (c->destroyed_) return;
    if (building_ > 0) {
        pendingActivation_.emplace_back(c);
        return;
    }
    demand_.animating(); // it starts (and draws) in the next frame
    WeakRef<Component> alive(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
        // awake() may have destroyed the component or switched its object off; touching c without
        // this check could read freed memory.
        if (!alive || !c->owner_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->onEnable();
    }
}

void Runtime::deactivate(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
}

// Destroys an object with its whole subtree in two passes: first every component is disabled and
// its routines are stopped, then onDestroy() runs. The flag set at the top turns a repeated call
// from one of those callbacks into a no-op.
void Runtime::destroyNow(GameObject* object) {
    if (object->destroyed_) return;
    object->destroyed_ = true;
    // Children first would call their onDestroy before the parent's; this order matches
    // what components expect: a parent's teardown can still reach its children.
    std::vector<GameObject*> subtree;
    object->visit([&](GameObject& o) {
        subtree.push_back(&o);
        return true;
    });
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            deactivate(c.get());
            stopAllRoutines(c.get());
        }
    }
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            // A component that never woke gets no onDestroy(), since it had no awake() to undo.
            if (c->awoken_ && !c->destroyed_) c->onDestroy();
            c->destroyed_ = true;
        }
    // Detached last, so the whole tree stays in memory until the final callback has returned.
    auto owned = detach(object);
    // owned frees the tree here.
}

void Runtime::startRoutine(Component* owner, Routine routine, std::string name) {
    auto entry = std::make_unique<RunningRoutine>();
    entry->routine = std::move(routine);
    entry->owner = owner;
    // Expires with the owner, which lets runRoutines() notice a dead owner without following the
    // raw pointer.
    entry->token = owner->lifeToken();
    entry->name = std::move(name);
    // The entry lives on the heap, so this pointer holds even if the routine starts others and the
    // vector grows.
    RunningRoutine* raw = entry.get();
    routines_.push_back(std::move(entry));
    resume(*raw); // runs at once up to its first wait
}

// Continues the innermost awaited routine, as its callers are suspended until it ends. Its old
// wait is cleared first; the next awaited wait fills it in again.
void Runtime::resume(RunningRoutine& r) {
    if (r.stopped || r.routine.done()) return;
    auto leaf = Routine::leaf(r.routine.handle());
    leaf.promise().wait = {};
    leaf.resume();
}

// Only marks the entries. A routine may stop itself while it runs, so its frame must not be
// destroyed here; runRoutines() erases it later.
void Runtime::stopRoutines(const Component* owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->owner == owner && r->name == name) r->stopped = true;
}

void Runtime::stopAllRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

int Runtime::countRoutines(const Component* owner) const {
    int n = 0;
    for (auto& r : routines_)
        if (r->owner == owner && !r->stopped && !r->routine.done()) ++n;
    return n;
}

void Runtime::runRoutines() {
    // New routines started during this pass are appended and wait for a later frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RunningRoutine& r = *routines_[i];
        if (r.stopped || r.routine.done()) continue;
        // The token is tested before the owner is touched. An inactive owner ends the routine for
        // good; it does not pause it.
        if (r.token.expired() || !r.owner->owner_->activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        const auto leaf = Routine::leaf(r.routine.handle());
        const WaitState& w = leaf.promise().wait;
        // A wait begun in frame 5 is looked at from frame 6 on, so even wait(0) lets a frame pass.
        if (w.frame >= frame_) continue; // at least one frame later
        bool due = false;
        switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::GameTime: due = time_ + kTimeEpsilon >= w.until; break;
        case WaitKind::RealTime: due = realtime_ + kTimeEpsilon >= w.until; break;
        }
        if (due) resume(r);
    }
    std::erase_if(routines_, [](const auto& r) { return r->stopped || r->routine.done(); });
}

// Turns the length into a deadline on the matching clock: a 2 s game-time wait begun at time 10 is
// due at 12. For NextFrame only the frame number counts.
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Runtime& rt = Runtime::current();
    WaitState& w = h.promise().wait;
    w.kind = kind;
    w.frame = rt.frame();
    w.until = kind == WaitKind::RealTime ? rt.realtime() + seconds : rt.time() + seconds;
}

void Runtime::step(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    ++frame_;
    // Cleared before any callback runs, so that what they report during this step survives to its
    // end.
    demand_.clear();
    sceneLoadedInStep_ = false;
    unscaledDt_ = unscaledDt;
    dt_ = unscaledDt * timeScale_;
    realtime_ += unscaledDt;
    time_ += dt_;

    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->beforeUpdate(dt_);
    runFixedTicks();

    // Snapshot of the enabled components. Those created during the updates are not in it and get
    // their first update in a later frame.
    std::vector<WeakRef<Component>> live;
    visit([&](GameObject& o) {
        if (!o.activeInHierarchy_ || o.destroyed_) return false;
        for (auto& c : o.components_)
            if (c->enabled_ && !c->destroyed_) live.emplace_back(c.get());
        return true;
    });
    for (auto& w : live) {
        Component* c = w.get();
        // Checked again, because a component updated earlier in this loop may have destroyed or
        // disabled this one.
        if (!c || !c->isActiveAndEnabled() || !c->enabledCalled_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->start();
            if (!w.get() || !c->isActiveAndEnabled()) continue;
        }
        c->update(dt_);
    }
    // Between update() and lateUpdate(), so late updates see what the routines changed.
    runRoutines();
    for (auto& w : live) {
        Component* c = w.get();
        // A component skipped above and enabled again since then has not started, and gets no
        // lateUpdate() before its start().
        if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate(dt_);
    }
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->afterUpdate(dt_);
    endOfFrame();
    // After endOfFrame(), so that waits begun by a newly built scene are counted too.
    reportTimedChanges();
    flushSettings(); // one write for all of this frame's changes
}

void Runtime::reportTimedChanges() {
    // Game time runs at the time scale; while it is 0 a game-time wait is never due.
    const auto gameDue = [this](double until) {
        // Converts game time to real time: with scale 0.5, time 10 and a deadline of 11, the
        // change comes 2 real seconds from now.
        if (timeScale_ > 0) demand_.changeAt(realtime_ + std::max(0.0, until - time_) / timeScale_);
    };
    for (const auto& r : routines_) {
        if (r->stopped || r->routine.done()) continue;
        const WaitState& w = Routine::leaf(r->routine.handle()).promise().wait;
        switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: demand_.animating(); break;
        case WaitKind::GameTime: gameDue(w.until); break;
        case WaitKind::RealTime: demand_.changeAt(w.until); break;
        }
    }
    for (const DelayedDestroy& d : destroyQueue_) gameDue(d.at);
    // Still set here when the scene just built asked for another one while it was being built or
    // woken.
    if (!pendingScene_.empty()) demand_.animating();
}

void Runtime::runFixedTicks() {
    // So many ticks that the game time is covered: a frame at 30 Hz gets four of 1/120 s, one
    // at 144 Hz mostly one. A stalled frame catches up at most kMaxTicks and lets the rest go.
    constexpr int kMaxTicks = 16;
    fixedBacklog_ += dt_;
    int ticks = 0;
    while (fixedBacklog_ + kTimeEpsilon >= fixedDt_ && ticks < kMaxTicks) {
        fixedBacklog_ -= fixedDt_;
        ++ticks;
        for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->fixedUpdate(fixedDt_);
    }
    // A 0.25 s frame holds 30 ticks of 1/120 s: 16 run, and of the 14 left over one is kept for
    // the next frame.
    if (ticks == kMaxTicks) fixedBacklog_ = std::min(fixedBacklog_, static_cast<double>(fixedDt_));
    // The epsilon can let a tick run slightly early, which leaves a tiny negative rest.
    if (fixedBacklog_ < 0) fixedBacklog_ = 0;
}

void Runtime::advance(float seconds, float dt) {
    // Rounds to the nearest whole frame: at 60 Hz, 0.01 s gives one frame and 0.005 s none.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames && !quitRequested_; ++i) step(dt);
}

void Runtime::endOfFrame() {
    if (!destroyQueue_.empty()) {
        std::vector<DelayedDestroy> keep;
        // Moved out first, as an onDestroy() may queue further destroys; those land in the emptied
        // queue and are looked at in the next frame.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& d : queue) {
            GameObject* o = d.object.get();
            if (!o) continue;
            if (d.at <= time_ + kTimeEpsilon) destroyNow(o);
            else keep.push_back(d);
        }
        for (auto& d : keep) destroyQueue_.push_back(d);
    }
    if (!pendingScene_.empty()) {
        buildScene(pendingScene_);
        sceneLoadedInStep_ = true;
    }
}

void Runtime::visit(const std::function<bool(GameObject&)>& fn) const {
    // By index with the size read each time, so roots appended by fn don't invalidate the loop.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->visit(fn);
}

void Runtime::runIdleWork(double seconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    // The time is checked only between jobs, so a long job can overrun the limit. With 0 seconds
    // nothing runs.
    while (!idleWork_.empty() && std::chrono::duration<double>(clock::now() - start).count() < seconds) {
        auto job = std::move(idleWork_.front());
        idleWork_.pop_front();
        if (job) job();
    }
}

void Runtime::addSystem(FrameSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Runtime::removeSystem(FrameSystem* system) { std::erase(systems_, system); }

Storage& Runtime::storage() {
    if (!storage_) storage_ = std::make_unique<Storage>();
    return *storage_;
}

void Runtime::flushSettings() {
    if (settings_) settings_->flush();
}

void Runtime::appHidden() {
    visit([](GameObject& object) {
        for (const auto& component : object.components()) component->receive(kAppHidden, {});
        return true;
    });
    flushSettings();
}

void Runtime::setStorage(std::unique_ptr<Storage> storage) {
    // This destroys the Settings object, so references from settings() end here; the next call
    // reads from the new storage.
    settings_.reset(); // flushes to the storage it was read from
    storage_ = std::move(storage);
}

Settings& Runtime::settings() {
    if (!settings_) settings_ = std::make_unique<Settings>(storage());
    return *settings_;
}

// Time facade over the current runtime.
float Time::deltaTime() { return Runtime::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Runtime::current().unscaledDeltaTime(); }
float Time::timeScale() { return Runtime::current().timeScale(); }
void Time::setTimeScale(float scale) { Runtime::current().setTimeScale(scale); }
double Time::time() { return Runtime::current().time(); }
double Time::realtimeSinceStartup() { return Runtime::current().realtime(); }
long long Time::frameCount() { return Runtime::current().frame(); }

} // namespace engine
