/*
 * Checks when component callbacks run as objects are created, switched, stepped and destroyed, and
 * how lookups, reparenting and messages treat the object tree. Recorder components append each
 * callback to one list shared by the whole file, and the tests compare that list with the exact
 * expected order. The fixture empties the list before each test and owns the Runtime, which
 * therefore exists before a test body creates its first object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
std::vector<std::string> calls;

class Recorder : public Behaviour<Recorder> {
public:
    std::string id = "r";
    void awake() override { calls.push_back(id + ":awake"); }
    void onEnable() override { calls.push_back(id + ":enable"); }
    void start() override { calls.push_back(id + ":start"); }
    // The step is logged in whole milliseconds, so 0.016 reads "update 16" and the expected
    // strings stay free of float digits.
    void update(float dt) override { calls.push_back(id + ":update " + std::to_string(static_cast<int>(dt * 1000))); }
    void onDisable() override { calls.push_back(id + ":disable"); }
    void onDestroy() override { calls.push_back(id + ":destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives the fixture, and the previous test's Runtime is destroyed after its body,
    // so anything recorded until then has to be cleared here.
    void SetUp() override { calls.clear(); }
    Runtime rt;
};
} // namespace

TEST_F(LifecycleTest, CallsComeInOrderFromCreationToDestruction) {
    GameObject* o = GameObject::create("A");
    o->addComponent<Recorder>();
    // awake and enable run inside addComponent on an active object; start waits for the first
    // step.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable"}));
    rt.step(0.016f);
    rt.step(0.020f);
    // Switching off logs the disable at once, while the destroy waits for the step. That step
    // brings no update and no second disable, because the object is already off.
    o->setActive(false);
    GameObject::destroy(o);
    rt.step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update 16", "r:update 20",
                                               "r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActive) {
    GameObject* parent = GameObject::create("P");
    parent->setActive(false);
    GameObject* child = GameObject::create("C", parent);
    child->addComponent<Recorder>();
    rt.step(0.01f);
    EXPECT_TRUE(calls.empty());
    // activeSelf is the object's own switch, and activeInHierarchy also needs the parents to be
    // on.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable"}));
    // Off and on again before any step: enable and disable repeat, awake does not, and the pending
    // start still runs just once.
    parent->setActive(false);
    parent->setActive(true);
    rt.step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable", "r:disable", "r:enable", "r:start", "r:update 10"}));
}

TEST_F(LifecycleTest, SceneObjectsWakeAfterTheBuilderSetTheirFields) {
    std::string seenId;
    class Reader : public Behaviour<Reader> {
    public:
        std::string value;
        std::string* out = nullptr;
        // If awake ran inside addComponent, out would still be null here. Loading a scene holds
        // the call back until the builder has returned, so both fields are filled.
        void awake() override { *out = value; }
    };
    rt.registerScene("S", [&] {
        auto* r = GameObject::create("R")->addComponent<Reader>();
        r->out = &seenId;
        r->value = "set by the scene";
    });
    rt.loadSceneNow("S");
    EXPECT_EQ(seenId, "set by the scene");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsObjectAlive) {
    GameObject* o = GameObject::create("A");
    auto* r = o->addComponent<Recorder>();
    // Disabled before its first step, the component misses that step's start as well as its
    // update. Both come in the first step after it is enabled.
    r->setEnabled(false);
    rt.step(0.01f);
    r->setEnabled(true);
    rt.step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable", "r:disable", "r:enable", "r:start", "r:update 10"}));
}

TEST_F(LifecycleTest, FindsByNamePathTagAndType) {
    GameObject* root = GameObject::create("Canvas");
    GameObject* interior = GameObject::create("Interior", root);
    GameObject* img = GameObject::create("Imatge", interior);
    img->setTag("Card");
    img->addComponent<Recorder>();
    GameObject* hidden = GameObject::create("Hidden", root);
    hidden->setActive(false);

    EXPECT_EQ(root->find("Interior/Imatge"), img);
    EXPECT_EQ(root->find("Interior/Nope"), nullptr);
    EXPECT_EQ(root->find("Hidden"), hidden); // child lookups see inactive objects
    EXPECT_EQ(GameObject::findGlobal("Imatge"), img);
    EXPECT_EQ(GameObject::findGlobal("Canvas/Interior/Imatge"), img);
    EXPECT_EQ(GameObject::findGlobal("Hidden"), nullptr); // global lookups see active ones only
    EXPECT_EQ(GameObject::findWithTag("Card"), img);
    // The search goes below direct children: the recorder sits two levels under root.
    EXPECT_NE(root->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(img->path(), "Canvas/Interior/Imatge");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacement) {
    GameObject* a = GameObject::create("A");
    a->transform().setLocalPosition({100, 50, 0});
    a->transform().setLocalScale(2);
    GameObject* b = GameObject::create("B");
    b->transform().setLocalPosition({10, 10, 0});

    // With true the world position stays, so the local one is worked out anew: (10 - 100) / 2 =
    // -45. The local scale becomes 0.5 to cancel the parent's 2.
    b->setParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 10, 1e-4);
    EXPECT_NEAR(b->transform().localPosition().x, -45, 1e-4);
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);

    GameObject* c = GameObject::create("C");
    c->transform().setLocalPosition({10, 10, 0});
    // With false the local values stay and the object moves in the world: 100 + 2 * 10 = 120 and
    // 50 + 2 * 10 = 70.
    c->setParent(a, false);
    EXPECT_NEAR(c->transform().position().x, 120, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 70, 1e-4);

    // Moving to the end puts an object last in drawing order.
    a->setParent(nullptr);
    GameObject* d = GameObject::create("D", a);
    // The children stand as b, c, d before the move and as c, d, b after it, so d is at index 1.
    b->setAsLastSibling();
    EXPECT_EQ(a->child(a->childCount() - 1), b);
    EXPECT_EQ(d->siblingIndex(), 1);
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameOrAfterItsDelay) {
    GameObject* now = GameObject::create("Now");
    GameObject* later = GameObject::create("Later");
    // The token tells whether the object still exists without reading through the pointer, which
    // must not be used once the object is gone.
    auto token = later->lifeToken();
    GameObject::destroy(now);
    GameObject::destroy(later, 0.5f);
    EXPECT_NE(GameObject::findGlobal("Now"), nullptr); // still there during the frame
    rt.step(0.1f);
    EXPECT_EQ(GameObject::findGlobal("Now"), nullptr);
    EXPECT_NE(GameObject::findGlobal("Later"), nullptr);
    // With the 0.1 already stepped this makes 0.4 of the 0.5 seconds; the next 0.2 goes past the
    // delay.
    rt.advance(0.3f, 0.1f);
    EXPECT_FALSE(token.expired());
    rt.advance(0.2f, 0.1f);
    EXPECT_TRUE(token.expired());
}

TEST_F(LifecycleTest, ComponentDestroyingItsObjectDuringUpdateIsSafe) {
    class SelfDestruct : public Behaviour<SelfDestruct> {
    public:
        void update(float) override { GameObject::destroyImmediate(&gameObject()); }
    };
    GameObject::create("X")->addComponent<SelfDestruct>();
    // Its update in the same step shows that the frame carries on with other objects after X
    // removed itself in the middle of its own update.
    GameObject::create("Y")->addComponent<Recorder>();
    rt.step(0.01f);
    EXPECT_EQ(GameObject::findGlobal("X"), nullptr);
    EXPECT_EQ(calls.back(), "r:update 10");
}

TEST_F(LifecycleTest, OperationsByNameReachEveryComponentThatKnowsThem) {
    class Hint : public Behaviour<Hint> {
    public:
        std::vector<std::string> got;
        // The return value says whether the name was known. sendMessage counts the true answers,
        // so two hints give 2 and an unknown name gives 0.
        bool receive(std::string_view op, const MessageArg& arg) override {
            if (op == "ObjectHint") got.push_back("hint");
            else if (op == "DelayAnimation") got.push_back("delay " + std::to_string(argFloat(arg)));
            else return false;
            return true;
        }
    };
    GameObject* o = GameObject::create("O");
    auto* a = o->addComponent<Hint>();
    auto* b = o->addComponent<Hint>();
    EXPECT_EQ(o->sendMessage("ObjectHint"), 2);
    EXPECT_EQ(o->sendMessage("DelayAnimation", 1.5f), 2);
    EXPECT_EQ(o->sendMessage("Unknown", true), 0);
    // std::to_string writes a float with six decimals, hence 1.500000.
    EXPECT_EQ(a->got, (std::vector<std::string>{"hint", "delay 1.500000"}));
    EXPECT_EQ(b->got, a->got);
}

TEST_F(LifecycleTest, ComponentLookupsFollowAddsAndRemovals) {
    class Other : public Behaviour<Other> {};
    GameObject* o = GameObject::create("O");
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    auto* r = o->addComponent<Recorder>();
    EXPECT_EQ(o->getComponent<Recorder>(), r); // a lookup that found nothing is not kept
    EXPECT_EQ(o->getComponent<Component>(), r);
    o->addComponent<Other>();
    // The lookup by base type has just answered with r, so it has to move on to the remaining
    // component instead of returning a removed one.
    o->removeComponent(r);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_NE(o->getComponent<Component>(), nullptr);
    EXPECT_EQ(o->getComponent<Component>(), o->getComponent<Other>());
}
