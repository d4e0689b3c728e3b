/*
 * Runs a Box2D world in step with the scene's components. Components register here, and their
 * Box2D counterparts are made at the next step. A step goes through bodies, shapes, joints,
 * simulation, write-back and contacts, and the order matters: fixtures attach to bodies made just
 * before, and joints take their strength from masses worked out after the shapes. Trigger contacts
 * noted on the way are queued and handed to listeners at the end, when handlers may change the
 * scene. The last exchanged placement, a key per shape and a mass flag per body tell the sync
 * passes what has changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Canvas units per simulation metre. The games' moving things (a ball of 20 to 80 units, tiles
// of 30 to 100, walls of 5) land between 0.15 and 3 metres, where the simulation is at home,
// and a step can still carry a body 64 units.
constexpr float kUnitsPerMetre = 32.0f;
// Multiplying by this turns degrees into radians, dividing turns radians into degrees.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A move of an object smaller than this (units, degrees) is rounding, not a move.
constexpr float kMoveTolerance = 1e-3f;


b2Vec2 toB2(Vec2 p) { return {p.x / kUnitsPerMetre, p.y / kUnitsPerMetre}; }
Vec2 fromB2(b2Vec2 p) { return {p.x * kUnitsPerMetre, p.y * kUnitsPerMetre}; }

Shape* shapeOf(b2Fixture* f) { return reinterpret_cast<Shape*>(f->GetUserData().pointer); }

bool usable(const Shape* s) { return s && !s->destroyed() && s->isActiveAndEnabled(); }

// The tolerance grows with the value: 0.001 at zero, about 0.011 at 1000, since large coordinates
// carry larger rounding errors.
bool sameKey(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > kMoveTolerance + 1e-5f * std::fabs(a[i])) return false;
    return true;
}

// The nearest body at or above the shape's object that is in the world.
Body* ownerOf(const Shape& shape) {
    // A disabled body is passed over and the search goes on upward; null sends the shape to the
    // ground body.
    for (const GameObject* o = &shape.gameObject(); o; o = o->parent())
        if (Body* b = o->getComponent<Body>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

b2BodyType typeOf(BodyType t) {
    switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Holds weak references because a handler for an earlier event may destroy a shape named in a
// later one.
struct ContactEvent {
    WeakRef<Shape> a, b;
    bool begin;
};

} // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2DestructionListener {
    b2World world{b2Vec2(kDefaultGravity.x / kUnitsPerMetre, kDefaultGravity.y / kUnitsPerMetre)};
    b2Body* ground = nullptr; // the scene's static body: shapes with no body above them
    b2Body* anchor = nullptr; // the fixed end of target joints (no shapes, so nothing to collide with)
    std::vector<ContactEvent> events;
    std::vector<float> scratchKey;

    Impl() {
        world.SetContactListener(this);
        world.SetDestructionListener(this);
        b2BodyDef def;
        ground = world.CreateBody(&def);
        anchor = world.CreateBody(&def);
    }

    void BeginContact(b2Contact* c) override { record(c, true); }
    void EndContact(b2Contact* c) override { record(c, false); }
    // Box2D calls this in the middle of its own work, when the world must not be changed, so
    // contacts are just queued. Contacts between two solid shapes are dropped here.
    void record(b2Contact* c, bool begin) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        Shape* a = shapeOf(fa);
        Shape* b = shapeOf(fb);
        if (a && b) events.push_back({a, b, begin});
    }

    // A body going takes its joints and shapes with it.
    void SayGoodbye(b2Joint* joint) override {
        // Box2D says goodbye to joints and fixtures that go with their body, not to those
        // destroyed directly; code that destroys one directly clears the pointer itself.
        if (auto* j = reinterpret_cast<TargetJoint*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Shape* s = shapeOf(fixture)) {
            s->fixture_ = nullptr;
            // Makes the next step build the shape again, even a step that skips shapes already
            // built.
            s->built_ = false;
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget what they had in it.
    for (Body* b : bodies_) b->body_ = nullptr;
    for (Shape* s : shapes_) {
        s->fixture_ = nullptr;
        s->built_ = false;
    }
    for (TargetJoint* j : joints_) j->joint_ = nullptr;
}

float PhysicsWorld::toMetres(float units) { return units / kUnitsPerMetre; }
float PhysicsWorld::toUnits(float metres) { return metres * kUnitsPerMetre; }

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }

void PhysicsWorld::add(Body* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}
void PhysicsWorld::remove(Body* body) {
    // Must come before the component is forgotten: it saves the motion, so a body that is disabled
    // and enabled again goes on at its old speed.
    destroyBody(body);
    std::erase(bodies_, body);
}
void PhysicsWorld::add(Shape* shape) {
    if (std::find(shapes_.begin(), shapes_.end(), shape) == shapes_.end()) shapes_.push_back(shape);
}
void PhysicsWorld::remove(Shape* shape) {
    destroyFixture(shape);
    std::erase(shapes_, shape);
}
void PhysicsWorld::add(TargetJoint* joint) {
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) joints_.push_back(joint);
}
void PhysicsWorld::remove(TargetJoint* joint) {
    if (joint->joint_) impl_->world.DestroyJoint(joint->joint_);
    joint->joint_ = nullptr;
    std::erase(joints_, joint);
}

void PhysicsWorld::refresh(Body* b) {
    b2Body* body = b->body_;
    // With no Box2D body yet there is nothing to update; syncBodies reads the settings when it
    // makes one.
    if (!body) return;
    body->SetType(typeOf(b->type));
    body->SetGravityScale(b->gravityScale);
    body->SetLinearDamping(b->linearDamping);
    body->SetAngularDamping(b->angularDamping);
    body->SetFixedRotation(b->fixedRotation);
    body->SetBullet(b->bullet);
    body->SetSleepingAllowed(b->canSleep);
    // Changing the type or the fixed rotation makes Box2D recompute the mass from shape areas, so
    // the component's mass has to be put back.
    b->massDirty_ = true;
}

void PhysicsWorld::refresh(TargetJoint* j) {
    b2MouseJoint* joint = j->joint_;
    if (!joint) return;
    float stiffness = 0, damping = 0;
    // Stiffness and damping are worked out from the mass of the joined bodies, so this has to run
    // again whenever the body's mass changes.
    b2LinearStiffness(stiffness, damping, std::max(0.0f, j->frequency), std::max(0.0f, j->dampingRatio),
                      joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    // Force holds one length factor, so one division converts it: 60000 becomes 1875.
    joint->SetMaxForce(std::max(0.0f, j->maxForce) / kUnitsPerMetre);
}

void PhysicsWorld::destroyFixture(Shape* s) {
    if (s->fixture_) {
        b2Body* body = s->fixture_->GetBody();
        body->DestroyFixture(s->fixture_);
        // Losing a fixture makes Box2D recompute the body's mass. The flag is set only if the
        // owner still has that same Box2D body.
        if (Body* owner = s->body_.get(); owner && owner->body_ == body) owner->massDirty_ = true;
    }
    s->fixture_ = nullptr;
    s->built_ = false;
    s->body_.reset();
}

void PhysicsWorld::destroyBody(Body* b) {
    if (!b->body_) return;
    b->velocity_ = fromB2(b->body_->GetLinearVelocity());
    b->spin_ = b->body_->GetAngularVelocity() / kDegrees;
    impl_->world.DestroyBody(b->body_); // says goodbye to its shapes and joints
    b->body_ = nullptr;
}

void PhysicsWorld::fixedUpdate(float fixedDt) { step(fixedDt); }

void PhysicsWorld::step(float dt) {
    // Objects move between frames (code, layout, tweens) and in trigger handlers; within the
    // ticks of one frame nothing else moves them, so the full look at every shape is made once
    // a frame and after handlers ran. New shapes are built at every tick.
    const long long frame = Runtime::exists() ? Runtime::current().frame() : 0;
    // Without a runtime the frame stays 0, so after the first step only recheck_ asks for a full
    // look.
    const bool full = recheck_ || frame != checkedFrame_;
    checkedFrame_ = frame;
    // Cleared before the work, so that a request made by a handler at the end of this step lasts
    // until the next one.
    recheck_ = false;
    syncBodies();
    syncShapes(full);
    syncJoints();
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    writeBack();
    deliverContacts();
}

void PhysicsWorld::syncBodies() {
    for (Body* b : bodies_) {
        const Transform& t = b->transform();
        const Vec2 p = t.position().xy();
        const float r = t.rotation();
        if (!b->body_) {
            b2BodyDef def;
            def.type = typeOf(b->type);
            def.position = toB2(p);
            def.angle = r * kDegrees;
            def.linearVelocity = toB2(b->velocity_);
            def.angularVelocity = b->spin_ * kDegrees;
            def.linearDamping = b->linearDamping;
            def.angularDamping = b->angularDamping;
            def.gravityScale = b->gravityScale;
            def.fixedRotation = b->fixedRotation;
            def.bullet = b->bullet;
            def.allowSleep = b->canSleep;
            def.userData.pointer = reinterpret_cast<uintptr_t>(b);
            b->body_ = impl_->world.CreateBody(&def);
            b->massDirty_ = true;
        } else if ((p - b->placedPosition_).length() > kMoveTolerance ||
                   std::fabs(r - b->placedRotation_) > kMoveTolerance) {
            // Code, layout or a tween moved the object: the body goes with it.
            b->body_->SetTransform(toB2(p), r * kDegrees);
            // SetTransform doesn't wake a body, and a sleeping one would hang in its new place
            // without falling or colliding.
            b->body_->SetAwake(true);
        }
        b->placedPosition_ = p;
        b->placedRotation_ = r;
        // Scaling the whole vector keeps the direction: with maxSpeed 320 the limit is 10 m/s, and
        // (12, 16) at speed 20 becomes (6, 8).
        if (b->maxSpeed > 0) {
            const b2Vec2 v = b->body_->GetLinearVelocity();
            const float limit = toMetres(b->maxSpeed);
            const float speed = v.Length();
            if (speed > limit) b->body_->SetLinearVelocity((limit / speed) * v);
        }
    }
}

void PhysicsWorld::syncShapes(bool all) {
    std::vector<float>& key = impl_->scratchKey;
    for (Shape* s : shapes_) {
        if (!all && s->built_) continue;
        Body* owner = ownerOf(*s);
        b2Body* on = owner && owner->body_ ? owner->body_ : impl_->ground;
        // The shape's placement in its body's frame, and its settings.
        Affine2 g = s->transform().worldMatrix();
        // The body's frame has position and rotation but no scale, so the object's scale stays in
        // g and ends up in the fixture's points. For a shape moving with its body g stays the same
        // and nothing is rebuilt; a shape on the ground keeps its world matrix, so moving it
        // causes a rebuild.
        if (on != impl_->ground) {
            const b2Transform& xf = on->GetTransform();
            g = Affine2::compose(Vec3(fromB2(xf.p)), xf.q.GetAngle() / kDegrees, Vec3::one()).inverse() * g;
        }
        key.assign({g.a, g.b, g.c, g.d, g.tx, g.ty, s->isTrigger ? 1.0f : 0.0f, s->friction, s->bounciness,
                    s->offset.x, s->offset.y});
        s->appendKey(key);
        // key_ changes only on a rebuild, so the comparison is with what the fixture was made
        // from, and small drifts add up until they count as a change.
        if (s->built_ && s->builtOn_ == on && s->body_.get() == owner && sameKey(key, s->key_)) continue;

        // If the old fixture was touching a trigger, this queues an end, and the new one begins
        // again in the coming simulation if they still overlap.
        destroyFixture(s);
        s->key_ = key;
        // Set before the size checks below, so a shape too small to simulate is not tried again
        // until its key, body or owner changes.
        s->built_ = true;
        s->builtOn_ = on;
        s->body_.reset(owner);

        b2FixtureDef fd;
        fd.density = 1; // the body's mass is spread by area (see updateMass)
        fd.friction = s->friction;
        fd.restitution = s->bounciness;
        fd.isSensor = s->isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(s);
        b2PolygonShape polygon;
        b2CircleShape circle;
        if (auto* box = dynamic_cast<const BoxShape*>(s)) {
            const Vec2 h = box->size * 0.5f;
            const Vec2 o = s->offset;
            const Vec2 c[4] = {g.apply(o + Vec2{-h.x, -h.y}), g.apply(o + Vec2{h.x, -h.y}), g.apply(o + Vec2{h.x, h.y}),
                               g.apply(o + Vec2{-h.x, h.y})};
            const Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
            // With Box2D's default slop of 0.005 this is 4 × 0.005 × 32 = 0.64 units.
            const float minEdge = 4 * b2_linearSlop * kUnitsPerMetre;
            if (e1.length() < minEdge || e2.length() < minEdge) continue; // too thin to simulate
            b2Vec2 pts[4];
            for (int i = 0; i < 4; ++i) pts[i] = toB2(c[i]);
            // Set builds a convex hull, so corners that run clockwise on a mirrored object do no
            // harm.
            polygon.Set(pts, 4);
            fd.shape = &polygon;
        } else if (auto* round = dynamic_cast<const CircleShape*>(s)) {
            // Box2D has no ellipses, so an unevenly scaled circle becomes one of equal area:
            // scales 2 and 0.5 leave the radius as it is, 3 and 3 triple it.
            const float radius = round->radius * std::sqrt(std::fabs(g.a * g.d - g.b * g.c));
            // Written as a negated test so that a NaN radius is turned away too.
            if (!(radius > b2_linearSlop * kUnitsPerMetre)) continue;
            circle.m_p = toB2(g.apply(s->offset));
            circle.m_radius = radius / kUnitsPerMetre;
            fd.shape = &circle;
        } else {
            continue;
        }
        // Box2D copies the shape, so the local polygon and circle may go out of scope.
        s->fixture_ = on->CreateFixture(&fd);
        if (owner) owner->massDirty_ = true;
    }
    // Masses wait until all fixtures are in place, so a body with several new shapes is worked out
    // once.
    for (Body* b : bodies_)
        if (b->massDirty_) updateMass(b);
}

void PhysicsWorld::updateMass(Body* b) {
    b->massDirty_ = false;
    b2Body* body = b->body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Gives the mass at density 1, where each shape, triggers included, weighs its area. Scaling
    // then brings the total to the wanted mass: areas 3 and 1 with mass 8 give a factor of 2, so
    // the shapes weigh 6 and 2 and the centre stays put.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float mass = b->mass > 0 ? b->mass : 1.0f;
    if (md.mass > 0) {
        md.I *= mass / md.mass;
        md.mass = mass;
    } else {
        md.mass = mass;
        md.center = {0, 0};
        md.I = mass * 0.5f * 0.25f; // a disc half a metre across
    }
    body->SetMassData(&md);
    for (TargetJoint* j : joints_)
        if (j->joint_ && j->joint_->GetBodyB() == body) refresh(j);
}

void PhysicsWorld::syncJoints() {
    for (TargetJoint* j : joints_) {
        const Body* b = j->getComponent<Body>();
        b2Body* body = b && b->isActiveAndEnabled() && b->type == BodyType::Dynamic ? b->body_ : nullptr;
        // The body was disabled, replaced or is no longer dynamic, so the joint must not go on
        // pulling the old one.
        if (j->joint_ && j->joint_->GetBodyB() != body) {
            impl_->world.DestroyJoint(j->joint_);
            j->joint_ = nullptr;
        }
        if (!body || j->joint_) continue;
        b2MouseJointDef def;
        def.bodyA = impl_->anchor;
        def.bodyB = body;
        // The joint grips the body at the point given here. Starting with the real target would
        // grip it off-centre, so the target is set after creation.
        def.target = body->GetPosition(); // where the joint holds the body: its centre
        def.userData.pointer = reinterpret_cast<uintptr_t>(j);
        j->joint_ = static_cast<b2MouseJoint*>(impl_->world.CreateJoint(&def));
        if (j->hasTarget_) j->joint_->SetTarget(toB2(j->target_));
        // A new joint has no force or stiffness until its settings are filled in here.
        refresh(j);
    }
}

void PhysicsWorld::writeBack() {
    for (Body* b : bodies_) {
        b2Body* body = b->body_;
        // Kinematic bodies pass this test as well, since their velocity moves them.
        if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        b->keepAnimating(); // an awake body moves on in the next frame
        Transform& t = b->transform();
        const Vec2 p = fromB2(body->GetPosition());
        // Physics is flat, so the object keeps its own depth.
        t.setPosition({p.x, p.y, t.position().z});
        if (!b->fixedRotation) t.setRotation(body->GetAngle() / kDegrees);
        // Read back from the transform instead of reusing p, so rounding on the way through parent
        // objects isn't taken for a move at the next step.
        b->placedPosition_ = t.position().xy();
        b->placedRotation_ = t.rotation();
    }
}

void PhysicsWorld::deliverContacts() {
    if (impl_->events.empty()) return;
    // Handlers may change the world (and so add events); those wait for the next step.
    const std::vector<ContactEvent> events = std::move(impl_->events);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    impl_->events.clear();
    std::vector<WeakRef<Component>> listeners;
    auto deliver = [&](const WeakRef<Shape>& mineRef, const WeakRef<Shape>& otherRef, bool begin) {
        Shape* mine = mineRef.get();
        // If either shape was disabled or destroyed in the meantime, the event is dropped, an end
        // as well as a begin; listeners can't count on the two coming in pairs.
        if (!usable(mine) || !usable(otherRef.get())) return;
        listeners.clear();
        auto gather = [&](const GameObject& o) {
            for (const auto& c : o.components())
                if (dynamic_cast<TriggerListener*>(c.get())) listeners.emplace_back(c.get());
        };
        gather(mine->gameObject());
        // The body's object hears about its child shapes too. The address test keeps a shape on
        // the body's own object from reporting twice.
        if (const Body* b = mine->attachedBody(); b && &b->gameObject() != &mine->gameObject()) gather(b->gameObject());
        for (const auto& ref : listeners) {
            Component* c = ref.get();
            Shape* m = mineRef.get();
            Shape* other = otherRef.get();
            // Checked again before each call, because the previous listener may have destroyed or
            // disabled any of the three.
            if (!c || c->destroyed() || !c->isActiveAndEnabled() || !usable(m) || !usable(other)) continue;
            auto* listener = dynamic_cast<TriggerListener*>(c);
            recheck_ = true; // the handler may move things
            if (begin) listener->onTriggerBegin(*m, *other);
            else listener->onTriggerEnd(*m, *other);
        }
    };
    // Both sides hear of a contact, each with its own shape as the first argument.
    for (const ContactEvent& e : events) {
        deliver(e.a, e.b, e.begin);
        deliver(e.b, e.a, e.begin);
    }
}

std::vector<Shape*> PhysicsWorld::shapesAt(Vec2 world) const {
    std::vector<Shape*> out;
    // Asks the registered shapes themselves, not Box2D, so the answer doesn't wait for a step;
    // overlapping shapes are all returned.
    for (Shape* s : shapes_)
        if (s->containsPoint(world)) out.push_back(s);
    return out;
}

} // namespace engine
