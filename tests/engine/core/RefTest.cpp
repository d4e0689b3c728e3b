#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class Marker : public Behaviour<Marker> {
public:
    int id = 0;
};

// References of every kind, and no remapReferences: copies must follow by themselves.
class Holder : public Behaviour<Holder> {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Marker> marker;        // a component inside the tree
    Ref<Component> asBase;     // the same component through its base
    Ref<Holder> self;
    std::vector<Ref<GameObject>> list;
};

// A copy constructor that makes and drops references of its own while the tree is copied.
class Fussy : public Behaviour<Fussy> {
public:
    Fussy() = default;
    Fussy(const Fussy& other) : Behaviour(other), target(other.target) {
        Ref<GameObject> scratch = other.target; // a temporary copy, gone before the copy ends
        std::vector<Ref<GameObject>> grown;
        for (int i = 0; i < 8; ++i) grown.push_back(scratch); // moved around as it grows
    }
    Ref<GameObject> target;
};

struct RefTree : ::testing::Test {
    Runtime rt;
    GameObject* board = GameObject::create("Board");
    GameObject* tpl = GameObject::create("Card");
    GameObject* lid = GameObject::create("Lid", tpl);
    GameObject* face = GameObject::create("Face", lid);
    Marker* mark = face->addComponent<Marker>();
    Holder* holder = tpl->addComponent<Holder>();

    void SetUp() override {
        holder->inside = lid;
        holder->outside = board;
        holder->marker = mark;
        holder->asBase = mark;
        holder->self = holder;
        holder->list = {lid, face, board};
    }
};

} // namespace

TEST_F(RefTree, ACopyPointsIntoItselfNeverIntoItsTemplateAndKeepsOutsideTargets) {
    GameObject* copy = GameObject::instantiate(*tpl, board);
    GameObject* second = GameObject::instantiate(*copy, board); // a copy of a copy
    for (GameObject* c : {copy, second}) {
        auto* h = c->getComponent<Holder>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->inside.get(), c->find("Lid"));
        EXPECT_EQ(h->marker.get(), c->find("Lid/Face")->getComponent<Marker>());
        EXPECT_EQ(h->asBase.get(), h->marker.get());
        EXPECT_EQ(h->self.get(), h);
        EXPECT_EQ(h->outside.get(), board);
        ASSERT_EQ(h->list.size(), 3u);
        EXPECT_EQ(h->list[0].get(), c->find("Lid"));
        EXPECT_EQ(h->list[1].get(), c->find("Lid/Face"));
        EXPECT_EQ(h->list[2].get(), board);
    }
    // The template's own references are untouched.
    EXPECT_EQ(holder->inside.get(), lid);
    EXPECT_EQ(holder->marker.get(), mark);

    // A copy made later by plain assignment is just a copy.
    Ref<GameObject> plain = holder->inside;
    EXPECT_EQ(plain.get(), lid);
}

TEST_F(RefTree, ADestroyedTargetReadsNullInTheTemplateAndInLaterCopies) {
    GameObject::destroyImmediate(board);
    EXPECT_EQ(holder->outside.get(), nullptr);
    EXPECT_FALSE(holder->outside);
    EXPECT_EQ(holder->list[2].get(), nullptr);

    GameObject::destroy(face); // at the end of the frame
    EXPECT_EQ(holder->marker.get(), mark);
    rt.step(1.0f / 60.0f);
    EXPECT_EQ(holder->marker.get(), nullptr);
    EXPECT_EQ(holder->asBase.get(), nullptr);

    GameObject* copy = GameObject::instantiate(*tpl);
    auto* h = copy->getComponent<Holder>();
    EXPECT_EQ(h->outside.get(), nullptr);
    EXPECT_EQ(h->marker.get(), nullptr);
    EXPECT_EQ(h->inside.get(), copy->find("Lid"));
}

TEST_F(RefTree, ReferencesACopyConstructorMakesAndDropsLeaveTheCopyWhole) {
    tpl->addComponent<Fussy>()->target = face;
    GameObject* copy = GameObject::instantiate(*tpl);
    EXPECT_EQ(copy->getComponent<Fussy>()->target.get(), copy->find("Lid/Face"));
    EXPECT_EQ(copy->getComponent<Holder>()->inside.get(), copy->find("Lid"));
}

TEST(Ref, BehavesLikeAPointer) {
    Runtime rt;
    GameObject* a = GameObject::create("A");
    auto* m = a->addComponent<Marker>();
    m->id = 4;
    Ref<Marker> r;
    EXPECT_EQ(r.get(), nullptr);
    EXPECT_TRUE(r == nullptr);
    r = m;
    Marker* raw = r;
    EXPECT_EQ(raw, m);
    EXPECT_EQ(r->id, 4);
    EXPECT_EQ((*r).id, 4);
    EXPECT_TRUE(r == m);
    Ref<Component> base = m; // from a pointer to a derived type
    EXPECT_EQ(base.get(), m);
    r = nullptr;
    EXPECT_FALSE(r);
    a->removeComponent(m);
    EXPECT_EQ(base.get(), nullptr);
}
