/*
 * Hands out copies of a template object and takes them back by switching them off. getObject()
 * looks for an inactive copy and falls back to createObject(), so the pool grows with demand and
 * does not shrink until destroyAllObjects().
 */
#include "games/wordsearch/ObjectPool.h"

#include "engine/core/Log.h"

namespace zintaro {

ObjectPool::ObjectPool(engine::GameObject* templateObject, int initialSize, engine::GameObject* parent)
    : template_(templateObject), parent_(parent) {
    for (int i = 0; i < initialSize; ++i)
        if (engine::GameObject* copy = createObject()) copy->setActive(false);
}

engine::GameObject* ObjectPool::createObject() {
    if (!template_) {
        engine::Log::error("[ObjectPool] The template is gone; no copy can be made.");
        return nullptr;
    }
    engine::GameObject* copy = engine::GameObject::instantiate(*template_, parent_, false);
    copies_.emplace_back(copy);
    return copy;
}

engine::GameObject* ObjectPool::getObject() {
    // An entry whose object is gone is passed over but stays in the list, so size() still counts
    // it.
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
        if (copy) engine::GameObject::destroy(copy);
    copies_.clear();
}

} // namespace zintaro
