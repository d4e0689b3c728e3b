/*
 * Checks that a cloned object tree refers to its own parts, and that a requested scene change
 * waits for the end of the frame. The clone test fills a component with raw pointers into and out
 * of its tree, copies it and compares both sides. The scene tests register builder functions, load
 * them by name or position, step the runtime and look up what is left. Each test makes its Runtime
 * before it creates objects.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
class Card : public Behaviour<Card> {
public:
    GameObject* lid = nullptr;       // inside the card's own tree
    GameObject* board = nullptr;     // outside it
    Card* self = nullptr;
    int value = 0;
    int awakes = 0;
    void awake() override { ++awakes; }
    // Raw pointers are copied as they are, so a pointer that may lead into the tree has to pass
    // through the map. The map swaps the addresses of copied things and leaves others, such as
    // board, unchanged. Without the call for self, the copy would still name the template's
    // component.
    void remapReferences(const CloneMap& map) override {
        map.remap(lid);
        map.remap(board);
        map.remap(self);
    }
};
} // namespace

TEST(Clone, CopyPointsIntoItselfAndKeepsTheTemplateActiveState) {
    Runtime rt;
    GameObject* board = GameObject::create("Board");
    GameObject* tpl = GameObject::create("Card");
    GameObject* lid = GameObject::create("Tapa", tpl);
    GameObject::create("Imatge", lid);
    auto* card = tpl->addComponent<Card>();
    card->lid = lid;
    card->board = board;
    card->self = card;
    card->value = 7;
    tpl->setTag("Card");

    GameObject* copy = GameObject::instantiate(*tpl, board);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Card(Clone)");
    EXPECT_EQ(copy->parent(), board);
    EXPECT_EQ(copy->tag(), "Card");
    auto* c = copy->getComponent<Card>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 7);
    EXPECT_EQ(c->lid, copy->find("Tapa"));
    EXPECT_NE(c->lid, lid);
    EXPECT_EQ(c->board, board); // outside references stay
    EXPECT_EQ(c->self, c);
    EXPECT_NE(copy->find("Tapa/Imatge"), nullptr);
    EXPECT_EQ(c->awakes, card->awakes + 1); // the field is copied, then the copy wakes once

    tpl->setActive(false);
    GameObject* hiddenCopy = GameObject::instantiate(*tpl);
    EXPECT_FALSE(hiddenCopy->activeSelf());
    // The template woke once, so the copied count is 1. It stays 1 while the copy is hidden and
    // becomes 2 at setActive(true).
    EXPECT_EQ(hiddenCopy->getComponent<Card>()->awakes, card->awakes); // wakes when first shown
    hiddenCopy->setActive(true);
    EXPECT_EQ(hiddenCopy->getComponent<Card>()->awakes, card->awakes + 1);
}

TEST(Scenes, LoadByNameOrPositionAtTheEndOfTheFrameKeepingKeptObjects) {
    Runtime rt;
    int builtB = 0;
    rt.registerScene("A", [] { GameObject::create("FromA"); });
    rt.registerScene("B", [&] {
        ++builtB;
        GameObject::create("FromB");
    });
    // A scene kept out of the list has no position to load by, but its name is still known.
    rt.registerScene("Hidden", [] {}, /*inList=*/false);
    EXPECT_EQ(rt.sceneList(), (std::vector<std::string>{"A", "B"}));

    rt.loadSceneNow("A");
    GameObject* keeper = GameObject::create("Keeper");
    GameObject::dontDestroyOnLoad(keeper);
    EXPECT_EQ(rt.activeSceneName(), "A");

    // Positions follow the order of sceneList(), so 1 is "B".
    ASSERT_TRUE(rt.loadScene(1));
    EXPECT_NE(GameObject::findGlobal("FromA"), nullptr); // not before the frame ends
    rt.step(0.01f);
    EXPECT_EQ(rt.activeSceneName(), "B");
    EXPECT_EQ(GameObject::findGlobal("FromA"), nullptr);
    EXPECT_NE(GameObject::findGlobal("FromB"), nullptr);
    EXPECT_EQ(GameObject::findGlobal("Keeper"), keeper);

    // Reloading the active scene builds it afresh.
    rt.loadScene(rt.activeSceneName());
    rt.step(0.01f);
    EXPECT_EQ(builtB, 2);
    // The two are the keeper and one FromB; a third would mean that the old FromB outlived the
    // reload.
    EXPECT_EQ(GameObject::findAllWithTag("Untagged").size(), 2u);

    EXPECT_FALSE(rt.loadScene("Nope"));
    EXPECT_FALSE(rt.loadScene(5));
    EXPECT_TRUE(rt.hasScene("Hidden"));
}

TEST(Scenes, QuitIsRequestedNotImmediate) {
    Runtime rt;
    EXPECT_FALSE(rt.quitRequested());
    rt.quit();
    EXPECT_TRUE(rt.quitRequested());
}
