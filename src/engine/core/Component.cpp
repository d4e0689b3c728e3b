/*
 * Connects a component to its owner and to the running Runtime. The calls here check the
 * component's state and hand the work on: enabling goes to activate or deactivate, routines to the
 * runtime's routine calls, and redraw requests to the FrameDemand of the owner's runtime.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return owner_ && enabled_ && owner_->activeInHierarchy() && !destroyed_; }

// Under an inactive object only the flag changes; the object hands its components to the runtime
// when it becomes active.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || !owner_->activeInHierarchy() || !Runtime::exists()) return;
    if (on) Runtime::current().activate(this);
    else Runtime::current().deactivate(this);
}

void Component::keepAnimating() const {
    if (owner_) owner_->runtime().demand().animating();
}

void Component::changeIn(double seconds) const {
    if (!owner_) return;
    Runtime& rt = owner_->runtime();
    // Turns the delay into a due time: at realtime 10, 0.5 gives 10.5 and -2 gives 10. changeAt
    // keeps the earliest, so a later request cannot postpone one already made.
    rt.demand().changeAt(rt.realtime() + std::max(0.0, seconds));
}

void Component::startRoutine(Routine routine) {
    if (!routine.valid()) return;
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::warning(Log::cat("Coroutine couldn't be started because the game object '",
                              owner_ ? owner_->name() : std::string("?"), "' is inactive!"));
        return;
    }
    Runtime::current().startRoutine(this, std::move(routine), {});
}

bool Component::startRoutine(std::string_view name, MessageArg arg) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::warning(Log::cat("Coroutine '", name, "' couldn't be started because the game object '",
                              owner_ ? owner_->name() : std::string("?"), "' is inactive!"));
        return false;
    }
    // Asked for only after the state check, so routineNamed() is not called for an inactive
    // object.
    Routine r = routineNamed(name, arg);
    if (!r.valid()) {
        Log::warning(Log::cat("Coroutine '", name, "' couldn't be started: no such routine on '", owner_->name(), "'"));
        return false;
    }
    Runtime::current().startRoutine(this, std::move(r), std::string(name));
    return true;
}

// Does nothing when no runtime exists, so it can be called during teardown.
void Component::stopRoutine(std::string_view name) {
    if (Runtime::exists()) Runtime::current().stopRoutines(this, name);
}

void Component::stopAllRoutines() {
    if (Runtime::exists()) Runtime::current().stopAllRoutines(this);
}

int Component::runningRoutines() const { return Runtime::exists() ? Runtime::current().countRoutines(this) : 0; }

} // namespace engine
