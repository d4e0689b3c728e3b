#pragma once
// Copies of a template object kept for reuse, so the cells of a grid or the items of a list are
// not made and destroyed each time they are filled again. A copy is free while it is inactive
// and taken while it is active; the pool keeps no other mark. Idle copies stay under the pool's
// parent.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectPool {
public:
    ObjectPool() = default;
    // Makes initialSize copies of the template under parent, each inactive.
    ObjectPool(GameObject* templateObject, int initialSize, GameObject* parent);

    // The first free copy, or a new one. The pool does not activate it, so two calls without
    // activating in between give the same copy.
    GameObject* getObject();
    // Every copy inactive again and back under the parent.
    void returnAllObjectsToPool();
    // Destroys every copy and forgets them.
    void destroyAllObjects();

    std::size_t size() const { return copies_.size(); }
    const std::vector<Ref<GameObject>>& copies() const { return copies_; }

private:
    GameObject* createObject();

    Ref<GameObject> template_;
    Ref<GameObject> parent_;
    std::vector<Ref<GameObject>> copies_;
};

} // namespace engine
