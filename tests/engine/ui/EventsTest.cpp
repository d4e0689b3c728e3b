/*
 * Sends pointer input into an Engine and checks which UI elements hear of it, in what order, and
 * how a button answers. In the first half, Listener components append a line for each event to the
 * shared events list, and a test compares that list with the full expected sequence, so an extra
 * or missing event fails as well as a wrong order. The button half reuses the engine and canvas
 * but counts clicks through a listener and reads the button's state, tint, scale and sound.
 * Separate down, move and up calls are followed by engine.frame() before results are checked,
 * while engine.tap is checked straight after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/UiScene.h"

using namespace engine;
using testsupport::uiImage;

namespace {

// Shared by all listeners so that the order between different elements is recorded too. It
// outlives each test's fixture, which is why SetUp has to empty it.
std::vector<std::string> events;

// Writes every pointer event it gets as "name:event".
class Listener : public Behaviour<Listener>,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    // Kept per listener and not emptied by events.clear(), so it adds up over a whole test.
    std::vector<Vec2> dragPositions;
    void onPointerDown(const PointerEvent& e) override { log("down", e); }
    void onPointerUp(const PointerEvent& e) override { log("up", e); }
    void onPointerClick(const PointerEvent& e) override { log("click", e); }
    void onBeginDrag(const PointerEvent& e) override { log("begindrag", e); }
    void onDrag(const PointerEvent& e) override {
        dragPositions.push_back(e.position);
        log("drag", e);
    }
    void onEndDrag(const PointerEvent& e) override { log("enddrag", e); }

private:
    void log(const char* what, const PointerEvent& e) {
        std::string line = gameObject().name() + ":" + what;
        // Pointer 0 gets no suffix, which keeps the single-pointer expectations short; pointer 1
        // pressing Left gives "Left:down#1".
        if (e.pointerId != 0) line += "#" + std::to_string(e.pointerId);
        events.push_back(line);
    }
};

class UiEventsTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }

    Listener* listen(Image* img) { return img->gameObject().addComponent<Listener>(); }

    Engine engine;
    // Members are built in declaration order, so the engine already exists when the canvas is
    // created. Keep engine first.
    GameObject* canvas = Canvas::create("Canvas");
};

using Events = std::vector<std::string>;

TEST_F(UiEventsTest, TheTopmostElementTakesThePressAndMovingToTheEndPutsOneOnTop) {
    // A spans x 540 to 740 and B 600 to 800, so 680 lies in both, 560 in A alone and 780 in B
    // alone.
    Image* a = uiImage("A", canvas, {640, 360}, {200, 200});
    Image* b = uiImage("B", canvas, {700, 360}, {200, 200});
    listen(a);
    listen(b);
    engine.tap({680, 360}); // both cover it; B is later in tree order
    EXPECT_EQ(events, (Events{"B:down", "B:up", "B:click"}));

    events.clear();
    a->gameObject().setAsLastSibling();
    engine.tap({680, 360});
    EXPECT_EQ(events, (Events{"A:down", "A:up", "A:click"}));

    events.clear();
    engine.tap({560, 360}); // only A
    engine.tap({780, 360}); // only B
    engine.tap({100, 100}); // nothing
    EXPECT_EQ(events, (Events{"A:down", "A:up", "A:click", "B:down", "B:up", "B:click"}));
}

TEST_F(UiEventsTest, AHigherCanvasSortOrderIsOnTopWhateverTheTreeOrder) {
    GameObject* overlay = Canvas::create("Overlay", 5);
    // Puts the overlay first in the tree, where order alone would draw it underneath. The sort
    // order of 5 is then the one thing that can bring High to the top.
    overlay->setAsFirstSibling();
    listen(uiImage("Low", canvas, {640, 360}, {200, 200}));
    listen(uiImage("High", overlay, {640, 360}, {200, 200}));
    engine.tap({640, 360});
    EXPECT_EQ(events, (Events{"High:down", "High:up", "High:click"}));
}

TEST_F(UiEventsTest, EventsGoToTheFirstHandlerUpTheTreeAndSkipNonTargets) {
    Image* card = uiImage("Card", canvas, {640, 360}, {300, 300});
    listen(card);
    // Face sits in the middle of the 300 × 300 card, right under the tap. The hit lands on it, and
    // the events climb to Card, the nearest ancestor with handlers.
    uiImage("Face", &card->gameObject(), {150, 150}, {100, 100}); // no handler of its own
    // Label covers the whole card and is a child of the canvas, not of Card. If it took the hit,
    // no listener would be found above it and the list would stay empty.
    Image* label = uiImage("Label", canvas, {640, 360}, {300, 300});
    label->raycastTarget = false; // drawn on top, but lets the pointer through
    engine.tap({640, 360});
    EXPECT_EQ(events, (Events{"Card:down", "Card:up", "Card:click"}));
}

TEST_F(UiEventsTest, GroupsThatDoNotBlockLetThePointerThroughAndNonInteractableOnesSwallowIt) {
    listen(uiImage("Below", canvas, {640, 360}, {400, 400}));
    Image* panel = uiImage("Panel", canvas, {640, 360}, {200, 200});
    listen(panel);
    auto* group = panel->gameObject().addComponent<CanvasGroup>();

    group->blocksRaycasts = false;
    engine.tap({640, 360});
    EXPECT_EQ(events, (Events{"Below:down", "Below:up", "Below:click"}));

    events.clear();
    group->blocksRaycasts = true;
    group->interactable = false;
    engine.tap({640, 360});
    // The message is built only when the check fails, and then the list has an entry, so front()
    // is never called on an empty vector.
    EXPECT_TRUE(events.empty()) << events.front();
    // Shows why nothing was logged: the ray still stops at the panel, so Below gets no events, but
    // the hit is marked as not interactable.
    const auto hit = engine.ui().raycast({640, 360});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.graphic->gameObject(), &panel->gameObject());
    EXPECT_FALSE(hit.interactable);
}

TEST_F(UiEventsTest, ADragThatLeavesItsElementKeepsGoingToItAndDoesNotClick) {
    Listener* grid = listen(uiImage("Grid", canvas, {400, 360}, {200, 200}));
    listen(uiImage("Other", canvas, {900, 360}, {200, 200}));
    engine.pointerDown({400, 360});
    engine.frame();
    // 50 units is past the drag threshold, so this one move yields both begindrag and the first
    // drag, and that drag reports 450, not the press position.
    engine.pointerMove({450, 360});
    engine.frame();
    engine.pointerMove({900, 360}); // over Other now
    engine.frame();
    // The release is where the last move ended and adds no further drag. The element gets its up
    // before its enddrag.
    engine.pointerUp({900, 360});
    engine.frame();
    EXPECT_EQ(events, (Events{"Grid:down", "Grid:begindrag", "Grid:drag", "Grid:drag", "Grid:up", "Grid:enddrag"}));
    EXPECT_EQ(grid->dragPositions, (std::vector<Vec2>{{450, 360}, {900, 360}}));

    // Pressed on one element and released on another: no click for either.
    events.clear();
    // No pointerMove is sent between press and release, so the list shows no drag either, although
    // the pointer ends 500 units away.
    engine.pointerDown({900, 360});
    engine.frame();
    engine.pointerUp({400, 360});
    engine.frame();
    EXPECT_EQ(events, (Events{"Other:down", "Other:up"}));
}

TEST_F(UiEventsTest, ADragBeginsAfterFiveCanvasUnitsOfMovement) {
    Listener* grid = listen(uiImage("Grid", canvas, {400, 360}, {200, 200}));
    struct Case {
        Vec2 move;
        bool drags;
    };
    // The slanted moves have lengths 4.9 and 5.1 (2.94² + 3.92² = 24.01, 3.06² + 4.08² = 26.01).
    // Both stay under 5 on each axis, so they prove that the distance is measured along the line
    // and not per axis.
    for (const Case& c : {Case{{4.9f, 0}, false}, Case{{5.1f, 0}, true}, Case{{-2.94f, 3.92f}, false},
                          Case{{-3.06f, 4.08f}, true}}) {
        events.clear();
        engine.pointerDown({400, 360});
        engine.frame();
        engine.pointerMove(Vec2{400, 360} + c.move);
        engine.frame();
        engine.pointerUp(Vec2{400, 360} + c.move);
        engine.frame();
        const bool dragged = std::find(events.begin(), events.end(), "Grid:begindrag") != events.end();
        EXPECT_EQ(dragged, c.drags) << "a move of " << c.move.length() << " units";
    }
    // One drag from each of the two longer moves; the shorter ones add nothing.
    EXPECT_EQ(grid->dragPositions.size(), 2u);
}

TEST_F(UiEventsTest, TwoFingersPressTwoElementsAtOnce) {
    listen(uiImage("Left", canvas, {300, 360}, {200, 200}));
    listen(uiImage("Right", canvas, {900, 360}, {200, 200}));
    // Both presses arrive before the same frame, and the fingers lift in reverse order. Each
    // pointer id must therefore keep its own pressed object for both clicks to come out.
    engine.pointerDown({300, 360}, 1);
    engine.pointerDown({900, 360}, 2);
    engine.frame();
    EXPECT_EQ(engine.ui().pressedObject(1)->name(), "Left");
    EXPECT_EQ(engine.ui().pressedObject(2)->name(), "Right");
    engine.pointerUp({900, 360}, 2);
    engine.frame();
    engine.pointerUp({300, 360}, 1);
    engine.frame();
    EXPECT_EQ(events, (Events{"Left:down#1", "Right:down#2", "Right:up#2", "Right:click#2", "Left:up#1", "Left:click#1"}));
}

// --- buttons ---------------------------------------------------------------------------------

class ButtonTest : public UiEventsTest {
protected:
    // Runs in place of the base SetUp, so it does not touch events, which the button tests never
    // read. The closing frame matters because the first test checks the tint before running a
    // frame of its own.
    void SetUp() override {
        image = uiImage("Play", canvas, {640, 360}, {200, 100});
        button = image->gameObject().addComponent<Button>();
        button->clickSound.clear();
        button->addListener([this] { ++clicks; });
        engine.frame();
    }
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TintsByStateWhilePressedAndClicksOnRelease) {
    EXPECT_EQ(image->stateTint, button->normalColor);
    engine.pointerDown({640, 360});
    engine.frame();
    EXPECT_EQ(button->state(), Button::State::Pressed);
    EXPECT_EQ(image->stateTint, button->pressedColor);
    EXPECT_NEAR(image->transform().localScale().x, button->pressedScale, 1e-6f);
    EXPECT_EQ(clicks, 0);
    engine.pointerUp({640, 360});
    engine.frame();
    EXPECT_EQ(clicks, 1);
    // The pointer never hovered before the press, so the button returns to normal. Compare the
    // mouse test below, where a move comes first and the highlight stays.
    EXPECT_EQ(image->stateTint, button->normalColor); // a finger that lifted is gone
    EXPECT_FLOAT_EQ(image->transform().localScale().x, 1);
}

TEST_F(ButtonTest, AReleaseNearTheEdgeOfTheSquashedButtonStillClicks) {
    // 98 % of the way to the edge: outside the button once it is squashed to 95 %.
    engine.tap({640 + 98, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonShowsItAndTakesNoClick) {
    button->interactable = false;
    engine.tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->stateTint, button->disabledColor);

    // Turned back on so that the group alone can be what disables the button in the second half.
    button->interactable = true;
    image->gameObject().addComponent<CanvasGroup>()->interactable = false;
    engine.tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), Button::State::Disabled);
}

TEST_F(ButtonTest, AMouseHoverHighlightsAndStaysAfterTheClick) {
    engine.pointerMove({640, 360});
    engine.frame();
    EXPECT_EQ(button->state(), Button::State::Highlighted);
    engine.tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), Button::State::Highlighted);
    engine.pointerMove({100, 100});
    engine.frame();
    EXPECT_EQ(button->state(), Button::State::Normal);
}

TEST_F(ButtonTest, TapHelpersFindTheButtonByPathAndRefuseHiddenOnes) {
    EXPECT_TRUE(engine.tap("Canvas/Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine.tap(&image->gameObject()));
    EXPECT_EQ(clicks, 2);
    image->gameObject().setActive(false);
    // With the object inactive, both forms of tap report false, and the count stays at 2.
    EXPECT_FALSE(engine.tap("Canvas/Play"));
    EXPECT_FALSE(engine.tap(&image->gameObject()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheClickSoundIsHeardOncePerClick) {
    button->clickSound = "tap";
    engine.tap({640, 360});
    ASSERT_NE(engine.recordedAudio(), nullptr);
    EXPECT_EQ(engine.recordedAudio()->count("tap"), 1);
}

TEST_F(ButtonTest, ACopyTargetsItsOwnPictureAndAPictureElsewhereStaysTheTarget) {
    // Face is a child of the button and gets copied with it, so the copy must point to its own
    // Face. Outside is not part of the copied tree, so the second copy must keep pointing to the
    // same object.
    Image* inner = uiImage("Face", &image->gameObject(), {100, 50}, {80, 80});
    Image* outside = uiImage("Outside", canvas, {100, 100}, {50, 50});
    button->targetGraphic = inner;
    GameObject* copy = GameObject::instantiate(image->gameObject(), canvas);
    auto* copied = copy->getComponent<Button>();
    Image* copiedInner = copy->find("Face")->getComponent<Image>();
    EXPECT_EQ(copied->targetGraphic.get(), copiedInner);

    copied->targetGraphic = outside;
    GameObject* second = GameObject::instantiate(*copy, canvas);
    EXPECT_EQ(second->getComponent<Button>()->targetGraphic.get(), outside);
}

TEST_F(ButtonTest, AListenerThatRemovesTheListenersDoesNotBreakTheClick) {
    // Listeners run in the order they were added: the one from SetUp makes clicks 1, this one
    // empties the list, and the last still makes it 2. The second tap finds no listeners left.
    button->addListener([this] { button->removeAllListeners(); });
    button->addListener([this] { ++clicks; });
    engine.tap({640, 360});
    EXPECT_EQ(clicks, 2); // every listener of this click still ran
    engine.tap({640, 360});
    EXPECT_EQ(clicks, 2);
}

} // namespace
