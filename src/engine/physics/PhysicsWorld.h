#pragma once
// The physics world of the running program: a frame system that steps the simulation at the
// runtime's fixed tick. Before each step it carries moves of objects over to their bodies and
// (re)builds shapes whose object, settings or body changed; after it, it writes the bodies'
// places back to their objects and delivers the step's trigger contacts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class Body;
class Shape;
class TargetJoint;

class PhysicsWorld : public FrameSystem {
public:
    // Canvas units per second squared; about what a dropped toy does on a 720-unit-high screen.
    static constexpr Vec2 kDefaultGravity{0, -981.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedUpdate(float fixedDt) override;
    // One step: carry moves over, simulate dt seconds, write places back, deliver contacts.
    void step(float dt);

    Vec2 gravity() const;
    void setGravity(Vec2 unitsPerSecondSquared);

    // Shapes in the world that contain a point (world units), in the order they were enabled.
    std::vector<Shape*> shapesAt(Vec2 world) const;
    const std::vector<Shape*>& shapes() const { return shapes_; }
    std::size_t bodyCount() const { return bodies_.size(); }

    // Registration, from the components' onEnable and onDisable.
    void add(Body* body);
    void remove(Body* body);
    void add(Shape* shape);
    void remove(Shape* shape);
    void add(TargetJoint* joint);
    void remove(TargetJoint* joint);
    // The settings of a body or joint changed.
    void refresh(Body* body);
    void refresh(TargetJoint* joint);

    // Makes the next step look at every shape again, as the first step of a frame does.
    void recheckShapes() { recheck_ = true; }

    // Conversions between world units and the simulation's metres.
    static float toMetres(float units);
    static float toUnits(float metres);

private:
    struct Impl;
    void syncBodies();
    void syncShapes(bool all);
    void syncJoints();
    void writeBack();
    void deliverContacts();
    void destroyFixture(Shape* shape);
    void destroyBody(Body* body);
    void updateMass(Body* body);

    std::unique_ptr<Impl> impl_;
    std::vector<Body*> bodies_;
    std::vector<Shape*> shapes_;
    std::vector<TargetJoint*> joints_;
    long long checkedFrame_ = -1;
    bool recheck_ = true;
};

} // namespace engine
