/*
 * Hands out copies of a template, reading from the active flag alone whether one is free.
 * getObject takes the first inactive copy and grows the list when there is none; deactivating a
 * copy, singly or through returnAllObjectsToPool, frees it again.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Log.h"

namespace engine {

ObjectPool::ObjectPool(GameObject* templateObject, int initialSize, GameObject* parent)
    : template_(templateObject), parent_(parent) {
    for (int i = 0; i < initialSize; ++i)
        if (GameObject* copy = createObject()) copy->setActive(false);
}

GameObject* ObjectPool::createObject() {
    if (!template_) {
        Log::error("[ObjectPool] The template is gone; no copy can be made.");
        return nullptr;
    }
    GameObject* copy = GameObject::instantiate(*template_, parent_, false);
    copies_.emplace_back(copy);
    return copy;
}

GameObject* ObjectPool::getObject() {
    // Empty entries are skipped but keep their place, so size() still counts them.
    for (const auto& copy : copies_)
        if (copy && !copy->activeSelf()) return copy;
    return createObject();
}

void ObjectPool::returnAllObjectsToPool() {
    for (const auto& copy : copies_) {
        if (!copy) continue;
        copy->setActive(false);
        copy->setParent(parent_, false);
    }
}

void ObjectPool::destroyAllObjects() {
    for (const auto& copy : copies_)
        if (copy) GameObject::destroy(copy);
    copies_.clear();
}

} // namespace engine
