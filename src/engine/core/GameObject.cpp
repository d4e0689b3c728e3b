/*
 * Keeps the tree of scene objects: who owns whom, which objects are active, and how trees are
 * searched, copied and destroyed. Parents own their children and the runtime owns the roots, so
 * the raw pointers handed out own nothing. Creating, reparenting and instantiating pass ownership
 * through Runtime::adopt, while changes of activity run down the tree through
 * hierarchyActiveChanged, which has the runtime activate or deactivate the components.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string name, Runtime& runtime) : runtime_(&runtime), name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name), Runtime::current()));
    GameObject* raw = obj.get();
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy() : true;
    Runtime::current().adopt(std::move(obj), parent);
    return raw;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and the list entry come before activation, so lifecycle code run from it can
    // already use gameObject() and find the component on its object.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    lookups_.clear();
    if (activeInHierarchy_) Runtime::current().activate(raw);
}

void GameObject::removeComponent(Component* c) {
    if (!c || c->owner_ != this || c->destroyed_) return;
    auto& rt = Runtime::current();
    rt.deactivate(c);
    rt.stopAllRoutines(c);
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
    // Searched for only now because the lifecycle calls above may have changed the list. erase()
    // frees the component, so c must not be used afterwards.
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
    lookups_.clear();
}

// activeSelf_ is the object's own switch, activeInHierarchy_ that switch combined with those of
// its ancestors. Switching on a child of an inactive parent records only the first; the child
// becomes active when the parent does.
void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    const bool now = active && (!parent_ || parent_->activeInHierarchy());
    if (now != activeInHierarchy_) hierarchyActiveChanged(now);
}

void GameObject::hierarchyActiveChanged(bool active) {
    activeInHierarchy_ = active;
    auto& rt = Runtime::current();
    // Snapshot: a lifecycle call may add components or children.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (active) rt.activate(c);
        else {
            rt.deactivate(c);
            rt.stopAllRoutines(c);
        }
    }
    // Taken after the components have run, so children they added are included. The test below
    // passes over children that are switched off themselves, already in the wanted state or moved
    // to another parent.
    std::vector<GameObject*> kids;
    for (auto& ch : children_) kids.push_back(ch.get());
    for (GameObject* ch : kids)
        if (ch->activeSelf_ && ch->activeInHierarchy_ != active && ch->parent_ == this) ch->hierarchyActiveChanged(active);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    // isDescendantOf() does not count the object itself, so newParent == this needs its own test;
    // together they keep the tree free of cycles.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this))) return;
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    auto& rt = Runtime::current();
    auto self = rt.detach(this);
    rt.adopt(std::move(self), newParent);
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3::one();
        // World scale 2 under a parent of scale 4 becomes local 0.5. With a parent scale of 0 no
        // local scale could restore the world value, so it is used undivided.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    }
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    if (now != activeInHierarchy_) hierarchyActiveChanged(now);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Runtime::current().roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Runtime::current().roots_;
    const int from = siblingIndex();
    if (from < 0) return;
    // The index is the place after the move: in A, B, C, moving A to 2 erases it first and inserts
    // at 2, giving B, C, A. The clamp sends anything past the end to the last place, which
    // setAsLastSibling() relies on.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }
void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// Walks one name per level through direct children, active or not, taking the first match without
// trying a later sibling of the same name. An empty path gives null rather than this object.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : at->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::findGlobal(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    GameObject* found = nullptr;
    if (slash != std::string_view::npos) {
        for (auto& r : Runtime::current().roots_)
            if (r->name_ == head && r->activeInHierarchy_ && !r->destroyed_) {
                GameObject* g = r->find(path.substr(slash + 1));
                if (g && g->activeInHierarchy_) return g;
            }
        return nullptr;
    }
    Runtime::current().visit([&](GameObject& o) {
        // Returning false only keeps visit() out of this object's children, so the test of found
        // is needed to stop later objects from replacing the first match.
        if (found || !o.activeInHierarchy_) return false;
        if (o.name_ == path && !o.destroyed_) found = &o;
        return !found;
    });
    return found;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime::current().visit([&](GameObject& o) {
        if (!o.activeInHierarchy_) return false;
        if (o.tag_ == tag && !o.destroyed_) out.push_back(&o);
        return true;
    });
    return out;
}

int GameObject::sendMessage(std::string_view operation, const MessageArg& arg) {
    int taken = 0;
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    WeakRef<GameObject> self(this);
    for (Component* c : comps) {
        if (!self || c->destroyed_) continue;
        if (c->receive(operation, arg)) ++taken;
    }
    if (taken == 0) Log::warning(Log::cat("SendMessage ", operation, " has no receiver on '", name_, "'"));
    return taken;
}

void GameObject::copyInto(GameObject& target, CloneMap& map) const {
    map.add(this, &target);
    target.tag_ = tag_;
    target.activeSelf_ = activeSelf_;
    target.transform_.setLocalPosition(transform_.localPosition());
    target.transform_.setLocalRotation(transform_.localRotation());
    target.transform_.setLocalScale(transform_.localScale());
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        auto copy = c->clone();
        if (!copy) {
            Log::warning(Log::cat("A component of '", name_, "' cannot be copied and was left out"));
            continue;
        }
        copy->owner_ = &target;
        map.add(c.get(), copy.get());
        // Added directly rather than through attach(), which could activate the component before
        // the rest of the tree is copied.
        target.components_.push_back(std::move(copy));
        target.lookups_.clear();
    }
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        std::unique_ptr<GameObject> kid(new GameObject(ch->name_, *target.runtime_));
        kid->parent_ = &target;
        GameObject* raw = kid.get();
        target.children_.push_back(std::move(kid));
        ch->copyInto(*raw, map);
    }
}

GameObject* GameObject::instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    auto& rt = Runtime::current();
    std::unique_ptr<GameObject> root(new GameObject(original.name_ + "(Clone)", rt));
    GameObject* raw = root.get();
    CloneMap map;
    detail::CloneSession session; // the Ref fields copied with the components enlist here
    original.copyInto(*raw, map);
    session.finish(map);
    raw->activeSelf_ = original.activeSelf_;
    // Lifecycle waits until the whole copy exists and its references point into it.
    raw->activeInHierarchy_ = false;
    // hierarchyActiveChanged() passes over children already in the wanted state, so the copies
    // must start inactive for activation to reach them.
    raw->visit([](GameObject& o) {
        o.activeInHierarchy_ = false;
        return true;
    });
    rt.adopt(std::move(root), parent);
    // The copied local values would mean another place under a different parent. Scale is not
    // restored, so it does follow the new parent.
    if (worldPositionStays) {
        raw->transform_.setPosition(original.transform_.position());
        raw->transform_.setRotation(original.transform_.rotation());
    }
    raw->visit([&](GameObject& o) {
        for (auto& c : o.components_) c->remapReferences(map);
        return true;
    });
    const bool active = raw->activeSelf_ && (!parent || parent->activeInHierarchy());
    if (active) raw->hierarchyActiveChanged(true);
    return raw;
}

void GameObject::destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    auto& rt = Runtime::current();
    // The weak reference covers an object that is destroyed before its time comes. At time 3 a
    // delay of 2 is due at 5; a negative delay counts as 0.
    rt.destroyQueue_.push_back({WeakRef<GameObject>(object), rt.time() + std::max(0.0f, delay)});
}

void GameObject::destroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    Runtime::current().destroyNow(object);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Leaves its parent first, since a parent owns its children and would take the object along
    // when destroyed.
    if (object->parent_) object->setParent(nullptr, true);
    object->keepAlive_ = true;
}

void GameObject::visit(const std::function<bool(GameObject&)>& fn) const {
    GameObject& self = const_cast<GameObject&>(*this);
    if (!fn(self)) return;
    // Indexed, with the size read on each round, so children appended by fn are visited too and a
    // reallocation of the list breaks no iterator.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

} // namespace engine
