#pragma once
// Copies of a template object kept for reuse, so the grid's cells and the list's items are not
// made and destroyed for every board. A copy is free while it is inactive and taken while it
// is active; the pool keeps no other mark. Idle copies stay under the pool's parent.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zintaro {

class ObjectPool {
public:
    ObjectPool() = default;
    // Makes initialSize copies of the template under parent, each inactive.
    ObjectPool(engine::GameObject* templateObject, int initialSize, engine::GameObject* parent);

    // The first free copy, or a new one. The pool does not activate it, so two calls without
    // activating in between give the same copy.
    engine::GameObject* getObject();
    // Every copy inactive again and back under the parent.
    void returnAllObjectsToPool();
    // Destroys every copy and forgets them.
    void destroyAllObjects();

    std::size_t size() const { return copies_.size(); }
    const std::vector<engine::Ref<engine::GameObject>>& copies() const { return copies_; }

private:
    engine::GameObject* createObject();

    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::GameObject> parent_;
    std::vector<engine::Ref<engine::GameObject>> copies_;
};

} // namespace zintaro
