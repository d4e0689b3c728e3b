/*
 * Builds a walled field with a grid of trigger squares and a ball that is pulled toward the
 * pointer. A press or drag on the canvas sets the target of the ball's joint, physics moves the
 * ball there, and each square the ball enters or leaves gets a call that changes its colour. The
 * walls and squares have no body of their own, so they belong to the scene's static body, and the
 * ball has the one dynamic body.
 */
#include "engine/physics/PhysicsDemo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color kField = Color::rgba8(34, 40, 58);
constexpr Color kWall = Color::rgba8(200, 210, 230);
constexpr Color kPad = Color::rgba8(70, 80, 110);
constexpr Color kLit = Color::rgba8(255, 212, 59);
constexpr Color kCrossed = Color::rgba8(90, 150, 120);

// A press or drag anywhere on the field moves the ball's target there.
class DemoFinger : public Behaviour<DemoFinger>, public PointerDownHandler, public DragHandler {
public:
    // Stays null until the scene builder has made the ball; presses before that do nothing.
    TargetJoint* joint = nullptr;
    void onPointerDown(const PointerEvent& e) override { follow(e); }
    void onDrag(const PointerEvent& e) override { follow(e); }

private:
    void follow(const PointerEvent& e) {
        // The position is passed on unconverted, which relies on pointer positions and the joint's
        // world units being the same under this canvas.
        if (joint) joint->setTarget(e.position);
    }
};

// A trigger square: lit while the ball is inside, a calmer colour once it was crossed.
class TriggerLamp : public Behaviour<TriggerLamp>, public TriggerListener {
public:
    int crossings = 0;
    // Squares and walls share one static body and so never touch each other in Box2D; the ball is
    // what sets this off.
    void onTriggerBegin(Shape&, Shape&) override {
        ++crossings;
        if (auto* img = getComponent<Image>()) img->color = kLit;
    }
    void onTriggerEnd(Shape&, Shape&) override {
        if (auto* img = getComponent<Image>()) img->color = kCrossed;
    }
};

Image* panel(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color,
             const std::string& picture = "ui:white") {
    GameObject* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    auto* img = o->addComponent<Image>();
    img->setPicture(picture);
    img->color = color;
    // Panels take no pointer hits, so a press on a wall, a square or the ball still reaches the
    // field behind it.
    img->raycastTarget = false;
    return img;
}

void wall(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    // The picture and the collision box get the same size, so what is seen is what the ball hits.
    panel(name, parent, at, size, kWall)->gameObject().addComponent<BoxShape>()->size = size;
}

} // namespace

void buildPhysicsDemoScene() {
    GameObject* canvas = Canvas::create(kPhysicsDemoScene);
    auto* field = canvas->addComponent<Image>();
    field->color = kField;
    field->setPicture("ui:white");
    auto* finger = canvas->addComponent<DemoFinger>();

    // Trigger squares in three rows, walls between them: thin ones (5 units) and thick ones.
    GameObject* pads = GameObject::create("Pads", canvas);
    pads->addComponent<RectTransform>()->stretch();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 7; ++col) {
            // Columns run from x = -450 to -450 + 150 × 6 = 450, rows from y = 180 through 0 to
            // -180.
            const Vec2 at{-450.0f + 150.0f * static_cast<float>(col), 180.0f - 180.0f * static_cast<float>(row)};
            Image* pad = panel("Pad" + std::to_string(row) + "_" + std::to_string(col), pads, at, {90, 90}, kPad);
            auto* shape = pad->gameObject().addComponent<BoxShape>();
            shape->size = {90, 90};
            shape->isTrigger = true;
            pad->gameObject().addComponent<TriggerLamp>();
        }
    GameObject* walls = GameObject::create("Walls", canvas);
    walls->addComponent<RectTransform>()->stretch();
    wall("Top", walls, {0, 330}, {1200, 20});
    wall("Bottom", walls, {0, -330}, {1200, 20});
    wall("Left", walls, {-600, 0}, {20, 680});
    wall("Right", walls, {600, 0}, {20, 680});
    for (int i = 0; i < 6; ++i) {
        // Each thin wall stands midway between two columns: x = -375 lies between -450 and -300.
        // Even ones are centred at y = -90 and cover -190 to 10, odd ones at 90 cover -10 to 190,
        // so the ball has to weave.
        const float x = -375.0f + 150.0f * static_cast<float>(i);
        wall("Thin" + std::to_string(i), walls, {x, i % 2 ? 90.0f : -90.0f}, {5, 200});
    }
    wall("Bar0", walls, {-225, 90}, {160, 24});
    wall("Bar1", walls, {225, -90}, {160, 24});

    Image* ball = panel("Ball", canvas, {-525, 0}, {50, 50}, Color::rgba8(255, 107, 107), "ui:circle");
    GameObject& b = ball->gameObject();
    auto* body = b.addComponent<Body>();
    // Without gravity the ball is moved by its joint and by collisions alone.
    body->gravityScale = 0;
    body->linearDamping = 1;
    body->bullet = true;
    b.addComponent<CircleShape>()->radius = 25;
    // With no target set yet, the joint holds the ball where it starts, until the first press.
    auto* joint = b.addComponent<TargetJoint>();
    joint->maxForce = 60000;
    joint->frequency = 4;
    finger->joint = joint;

    GameObject* caption = GameObject::create("Caption", canvas);
    auto* crt = caption->addComponent<RectTransform>();
    crt->anchoredPosition = {0, 300};
    crt->sizeDelta = {900, 40};
    auto* text = caption->addComponent<Text>();
    text->text = "Drag the ball: squares light up as it crosses them (F3: outlines)";
    text->fontSize = 22;
    text->color = kWall;
    text->raycastTarget = false;
}

} // namespace engine
