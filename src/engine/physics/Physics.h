#pragma once
// 2D physics as components of scene objects. Lengths are the objects' world units, which are
// canvas units for UI objects; the physics library's own scale stays inside the engine.
//
// - Body: makes its object move by physics (dynamic), by its velocity alone (kinematic) or not
//   at all (static). A dynamic body owns its object's world position and rotation: physics
//   writes them after every step and layout leaves them alone. A move made by code or a tween
//   (or layout, for kinematic and static bodies) is carried over to the body before the next step.
// - BoxShape, CircleShape: solid shapes or trigger areas. A shape belongs to the body on its own
//   object, else to the nearest body above it, else to the one static body of the scene.
// - TargetJoint: pulls its object's body toward a point.
// - TriggerListener: components that implement it hear trigger contacts of their object's shapes
//   (and of the shapes that belong to their object's body), after the physics step.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

class b2Body;
class b2Fixture;
class b2MouseJoint;

namespace engine {

class Body;
class Shape;
class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

class Body : public Behaviour<Body> {
public:
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;          // spread over the body's shapes by their areas
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    // Continuous collision against other moving bodies too (against static shapes it is always on).
    bool bullet = false;
    bool canSleep = true; // a body left alone falls asleep until something touches or moves it
    // The fastest the body may go, in world units per second (0: no limit). The speed is held to
    // it before every step, so a step carries the body at most (maxSpeed + what the step's forces
    // add) × step farther, and trigger areas it runs through are not jumped over.
    float maxSpeed = 0;

    Body() = default;
    // A copy takes the settings and the motion of its original and gets a body of its own.
    Body(const Body& other);
    ~Body() override;

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float spin() const;
    void setSpin(float degreesPerSecond);
    // Mass times world units per second squared, at the body's centre.
    void addForce(Vec2 force);
    bool sleeping() const;
    void wakeUp();
    // Settings changed after the body was made take effect with this call.
    void applySettings();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
    Vec2 velocity_{};
    float spin_ = 0;
    Vec2 placedPosition_{}; // where the object was at the last exchange with physics (world)
    float placedRotation_ = 0;
    bool massDirty_ = false;
};

class Shape : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};       // in the object's own space
    float friction = 0.2f;
    float bounciness = 0.0f;

    Shape() = default;
    Shape(const Shape& other);
    ~Shape() override;

    // The body this shape belongs to now (null for the scene's static body or before the first step).
    Body* attachedBody() const;
    // Axis-aligned bounds in world units, from the object's placement as it is now.
    Rect bounds() const;
    bool containsPoint(Vec2 world) const;
    // The outline in world units (four corners of a box, a polygon around a circle).
    virtual std::vector<Vec2> outline() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape's settings: a change of any of them makes the world rebuild it.
    virtual void appendKey(std::vector<float>& key) const = 0;

private:
    friend class PhysicsWorld;
    b2Fixture* fixture_ = nullptr;
    bool built_ = false;     // the world made this shape (or found it degenerate) for key_
    b2Body* builtOn_ = nullptr;
    WeakRef<Body> body_;
    std::vector<float> key_;
};

class BoxShape : public Behaviour<BoxShape, Shape> {
public:
    Vec2 size{100, 100};
    std::vector<Vec2> outline() const override;

protected:
    void appendKey(std::vector<float>& key) const override;
};

class CircleShape : public Behaviour<CircleShape, Shape> {
public:
    float radius = 50.0f;
    std::vector<Vec2> outline() const override;
    // The circle's centre and radius in world units.
    Vec2 worldCentre() const;
    float worldRadius() const;

protected:
    void appendKey(std::vector<float>& key) const override;
};

// Pulls the body on its object toward a target point (world units) like a spring: frequency in
// hertz, damping ratio 1 for no overshoot, and at most maxForce (mass times units per second²).
class TargetJoint : public Behaviour<TargetJoint> {
public:
    float maxForce = 100000.0f;
    float frequency = 5.0f;
    float dampingRatio = 1.0f;

    TargetJoint() = default;
    TargetJoint(const TargetJoint& other);
    ~TargetJoint() override;

    Vec2 target() const { return target_; }
    void setTarget(Vec2 world);
    // Strength settings changed after the joint was made take effect with this call.
    void applySettings();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    b2MouseJoint* joint_ = nullptr;
    Vec2 target_{};
    bool hasTarget_ = false;
};

// Implemented by components that want to hear trigger contacts. `mine` is the shape of this
// object (or of its body), `other` the shape it touches. Called on the main thread after the
// step; a handler may hide, destroy or copy objects or load a scene.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void onTriggerBegin(Shape& /*mine*/, Shape& /*other*/) {}
    virtual void onTriggerEnd(Shape& /*mine*/, Shape& /*other*/) {}
};

} // namespace engine
