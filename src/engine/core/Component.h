#pragma once
// A component: one role of a scene object, with lifecycle calls, timed routines and
// operations that can be sent to it by name.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component {
public:
    Component() = default;
    // A copy takes the settings (fields) of its original, never its owner or lifecycle state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Lifecycle, in this order: awake (when the object is first active), onEnable, start
    // (before the first update), update every frame, onDisable, onDestroy.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Copying object trees. Components made with Behaviour<> get clone() for free. References
    // held as Ref<T> follow the copy by themselves; a component holding them in another form
    // repoints them in remapReferences.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    virtual void remapReferences(const CloneMap&) {}

    // Operations by name: return true when the name is one of this component's.
    virtual bool receive(std::string_view /*operation*/, const MessageArg& /*arg*/) { return false; }
    // Named routines: return the routine for a name, or an empty one when unknown.
    virtual Routine routineNamed(std::string_view /*name*/, const MessageArg& /*arg*/) { return {}; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    void startRoutine(Routine routine);
    // Starts the routine that routineNamed gives for this name, under that name.
    bool startRoutine(std::string_view name, MessageArg arg = {});
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    int runningRoutines() const;

    // Tells the frame loop that this component changes what is shown in the next frame
    // (it is animating), or at the latest `seconds` of real time from now (see FrameDemand).
    void keepAnimating() const;
    void changeIn(double seconds) const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;

    // A token that expires when the component is destroyed (see WeakRef).
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false; // onEnable delivered and onDisable still owed
    bool started_ = false;
    bool destroyed_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Base for components that can be copied with their object: Behaviour<MyComponent>.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
