/*
 * Checks that a pool treats an inactive copy as free, reuses the oldest free one first and adds a
 * copy when none is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"

namespace engine {
namespace {

TEST(ObjectPool, HandsOutFreeCopiesInCreationOrderAndGrows) {
    Engine engine;
    GameObject* parent = GameObject::create("pool");
    GameObject* original = GameObject::create("item");
    original->setActive(false);
    ObjectPool empty(original, 0, parent);
    EXPECT_EQ(empty.size(), 0u);
    GameObject* first = empty.getObject();
    EXPECT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty.getObject(), first); // not activated: still free

    ObjectPool pool(original, 3, parent);
    std::vector<GameObject*> taken;
    // Activating each copy marks it as taken; the fourth request finds all three in use, so the
    // pool grows to four.
    for (int i = 0; i < 4; ++i) {
        taken.push_back(pool.getObject());
        taken.back()->setActive(true);
    }
    EXPECT_EQ(pool.size(), 4u);
    pool.returnAllObjectsToPool();
    for (GameObject* copy : taken) EXPECT_FALSE(copy->activeSelf());
    // All four are free again, so the first one created is chosen.
    EXPECT_EQ(pool.getObject(), taken[0]);
    pool.destroyAllObjects();
    EXPECT_EQ(pool.size(), 0u);
}

} // namespace
} // namespace engine
