// The touch dispatcher: phases to events, and the subscription rules.
#include "ShellFixture.h"

using namespace shelltest;
using zintaro::TouchHandler;
using zintaro::TouchArgs;
using zintaro::TouchScript;

namespace {

// What the handlers were called with, in calling order. It outlives a single test, so SetUp
// empties it.
std::vector<std::string> heard;

// Gives for example "begin 0 100,200": the phase, the finger, then the position with its fractions
// cut off, so that tests can compare whole strings.
std::string describe(const char* what, const TouchArgs& a) {
    return std::string(what) + " " + std::to_string(a.fingerId) + " " + std::to_string(static_cast<int>(a.position.x)) +
           "," + std::to_string(static_cast<int>(a.position.y));
}

// Subscribes while enabled, as the finger games do.
class Follower : public engine::Behaviour<Follower> {
public:
    std::string tag = "f";
    void onEnable() override {
        TouchScript::onTouchBegin.add({this, &Follower::began});
        TouchScript::onTouchMove.add({this, &Follower::moved});
        TouchScript::onTouchEnd.add({this, &Follower::ended});
    }
    // Removal matches on the same object and method as the add, so the pairs must mirror onEnable.
    // The events are static and outlast the scene; a handler left behind would point to a
    // destroyed component.
    void onDisable() override {
        TouchScript::onTouchBegin.remove({this, &Follower::began});
        TouchScript::onTouchMove.remove({this, &Follower::moved});
        TouchScript::onTouchEnd.remove({this, &Follower::ended});
    }
    void began(const TouchArgs& a) { heard.push_back(tag + ":" + describe("begin", a)); }
    void moved(const TouchArgs& a) { heard.push_back(tag + ":" + describe("move", a)); }
    void ended(const TouchArgs& a) { heard.push_back(tag + ":" + describe("end", a)); }
};

// A plain function as a subscriber: it has no object, so its entries carry no tag.
void plainBegin(const TouchArgs& a) { heard.push_back(describe("plain", a)); }

class TouchScriptTest : public ShellTest {
protected:
    void SetUp() override {
        // The base SetUp clears the static events, so the only subscriptions in a test are those
        // made once the scene is open.
        ShellTest::SetUp();
        heard.clear();
        runtime().registerScene("Fingers", [] {
            engine::GameObject::create("Touch")->addComponent<TouchScript>();
            engine::GameObject::create("Follower")->addComponent<Follower>();
        }, false);
        open("Fingers");
    }
    Follower* follower() { return find("Follower")->getComponent<Follower>(); }
};

} // namespace

TEST_F(TouchScriptTest, PhasesRaiseTheirEventsFingerByFinger) {
    engine().pointerDown({100, 200}, 0);
    engine().pointerDown({300, 400}, 1);
    engine().frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"f:begin 0 100,200", "f:begin 1 300,400"}));

    heard.clear();
    engine().frame();
    engine().frame();
    EXPECT_TRUE(heard.empty()) << "fingers held still raise nothing";

    engine().pointerMove({120, 210}, 0);
    engine().frame();
    // Finger 1 is still down but did not move, so only finger 0 is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"f:move 0 120,210"}));

    heard.clear();
    // A cancelled finger ends like a lifted one, at its last known place. The cancel comes before
    // the lift here, yet finger 0 is heard first: events within a frame go by finger, not by call
    // order.
    engine::Input::pointerCancel(1);
    engine().pointerUp({125, 215}, 0);
    engine().frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"f:end 0 125,215", "f:end 1 300,400"}));
}

TEST_F(TouchScriptTest, SubscriptionRules) {
    Follower* f = follower();
    const TouchHandler begin{f, &Follower::began};
    // onEnable has added the same handler already. Duplicates are kept, each is called, and calls
    // follow the order of adding, so the plain one comes third.
    TouchScript::onTouchBegin.add(begin); // now twice
    TouchScript::onTouchBegin.add(&plainBegin);
    engine().tap({10, 20});
    EXPECT_EQ(heard, (std::vector<std::string>{"f:begin 0 10,20", "f:begin 0 10,20", "plain 0 10,20", "f:end 0 10,20"}));

    heard.clear();
    TouchScript::onTouchBegin.remove(begin);              // one of the two goes
    TouchScript::onTouchBegin.remove({f, &Follower::moved}); // not there: ignored
    engine().tap({10, 20});
    EXPECT_EQ(heard, (std::vector<std::string>{"f:begin 0 10,20", "plain 0 10,20", "f:end 0 10,20"}));

    heard.clear();
    // Of the three begin handlers one is already gone; onDisable takes the second and the next
    // line the plain one, which leaves 0.
    find("Follower")->setActive(false); // unsubscribes
    TouchScript::onTouchBegin.remove(&plainBegin);
    EXPECT_EQ(TouchScript::onTouchBegin.size(), 0u);
    engine().tap({10, 20});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(TouchScript::onTouchEnd.size(), 0u);
}

TEST_F(TouchScriptTest, ASubscriberAddedDuringARaiseHearsFromTheNextTouchOn) {
    // A subscriber added while a touch is being raised is called from the next touch on.
    static Follower* other = nullptr;
    runtime().registerScene("Swap", [] {
        engine::GameObject::create("Touch")->addComponent<TouchScript>();
        auto* f = engine::GameObject::create("Follower")->addComponent<Follower>();
        f->tag = std::string("a");  // not from a literal: GCC 12 sees a false overlap (-Wrestrict) in that assign
        engine::GameObject* late = engine::GameObject::create("Late");
        other = late->addComponent<Follower>();
        other->tag = std::string("b");
        // Switched off while the scene is built, so the second follower has no subscriptions when
        // the first touch comes.
        late->setActive(false);
    }, false);
    open("Swap");
    // The plus turns the lambda into a plain function pointer, the kind of handler plainBegin is.
    // It switches Late on in the middle of the raise, which makes that follower subscribe to the
    // very event being raised.
    TouchScript::onTouchBegin.add(+[](const TouchArgs&) {
        for (auto& r : engine::Runtime::current().roots())
            if (r->name() == "Late") r->setActive(!r->activeSelf());
    });
    engine().pointerDown({5, 5});
    engine().frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:begin 0 5,5"}));
    engine().pointerUp({5, 5});
    engine().frame();
    // The second follower subscribed to the end event as well when it was enabled, so it hears
    // this finger lift although it missed the begin.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:begin 0 5,5", "a:end 0 5,5", "b:end 0 5,5"}));
}

TEST_F(TouchScriptTest, WithoutSubscribersTouchesDoNoHarm) {
    find("Follower")->setActive(false);
    engine().pointerDown({1, 1}, 0);
    // Finger ids need not be consecutive: 0 and 3 are down together and go through all the phases
    // with nobody listening.
    engine().pointerDown({2, 2}, 3);
    engine().frame();
    engine().pointerMove({4, 4}, 3);
    engine().frame();
    engine().pointerUp({4, 4}, 3);
    engine().pointerUp({1, 1}, 0);
    engine().frame();
    EXPECT_TRUE(heard.empty());
}
