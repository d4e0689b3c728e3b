#pragma once
// Scene objects: a tree of named objects with an active flag, a tag, a placement and components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

class GameObject {
public:
    // Makes an object under parent, or at the root of the current scene when parent is null.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // The runtime the object lives in (its services, time, scenes).
    Runtime& runtime() const { return *runtime_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Path from the root, "Canvas/Panel/Button".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Re-parents; worldPositionStays keeps the world placement, otherwise the local one.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isDescendantOf(const GameObject* ancestor) const;

    // A child by name or by path below this object ("Interior/Imatge"), inactive ones included.
    GameObject* find(std::string_view path) const;
    // Any object by name or root path among the active ones.
    static GameObject* findGlobal(std::string_view path);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        // Drawing and layout ask every object for the same few types every frame; the answer per
        // type is kept until the object's components change.
        const std::type_info* type = &typeid(T);
        for (const auto& e : lookups_)
            if (e.type == type && (!e.component || !e.component->destroyed())) return static_cast<T*>(e.found);
        T* found = nullptr;
        const Component* owner = nullptr;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
                found = t;
                owner = c.get();
                break;
            }
        std::erase_if(lookups_, [&](const Lookup& e) { return e.type == type; });
        lookups_.push_back({type, owner, found});
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit([&](GameObject& o) {
            if (found) return false;
            if (!includeInactive && !o.activeInHierarchy()) return false;
            found = o.getComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return false;
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component* c);

    // Sends an operation to every component of this object that knows its name.
    // Returns how many took it; none is logged as a warning.
    int sendMessage(std::string_view operation, const MessageArg& arg = {});

    // Copies an object tree. The copy is named after the template plus "(Clone)", keeps its
    // active state, and references inside the copied tree point into the copy.
    static GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);
    // Destroys at the end of the frame, or after delay seconds of game time.
    static void destroy(GameObject* object, float delay = 0);
    static void destroyImmediate(GameObject* object);
    static void dontDestroyOnLoad(GameObject* object);
    bool keptAlive() const { return keepAlive_; }
    bool destroyed() const { return destroyed_; }

    std::weak_ptr<void> lifeToken() const { return life_; }

    // Depth-first walk in drawing order; returning false skips the children.
    void visit(const std::function<bool(GameObject&)>& fn) const;

private:
    friend class Runtime;
    friend class Component;
    GameObject(std::string name, Runtime& runtime);

    void attach(std::unique_ptr<Component> c);
    void hierarchyActiveChanged(bool active);
    void copyInto(GameObject& target, class CloneMap& map) const;

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAlive_ = false;
    bool destroyed_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const std::type_info* type;
        const Component* component; // null when no component of the type was found
        void* found;                 // the component as that type
    };
    mutable std::vector<Lookup> lookups_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Originals to copies, for repointing references after an object tree was copied. Ref<T>
// fields are repointed from it by themselves; remapReferences is for other kinds of fields.
class CloneMap {
public:
    void add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[dynamic_cast<const void*>(original)] = copy; }
    // The copy of an original of the copied tree; anything outside the tree is its own.
    template <class T>
    T* counterpart(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
            auto it = objects_.find(original);
            if (it != objects_.end()) return it->second;
        } else {
            auto it = components_.find(dynamic_cast<const void*>(original));
            if (it != components_.end())
                if (auto t = dynamic_cast<T*>(it->second)) return t;
        }
        return original;
    }
    template <class T>
    void remap(T*& ref) const {
        ref = counterpart(ref);
    }
    template <class T>
    void remap(std::vector<T*>& refs) const {
        for (auto& r : refs) remap(r);
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const void*, Component*> components_;
};

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}

} // namespace engine
