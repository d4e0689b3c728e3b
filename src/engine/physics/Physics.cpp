/*
 * Connects the physics components to the PhysicsWorld service and to Box2D. Enabling a component
 * adds it to the world, disabling or destroying it removes it, and applySettings asks the world to
 * refresh it. Setters store their value and also pass it to the Box2D object if there is one, so
 * they work before and after enabling. The public side speaks canvas units and degrees, Box2D
 * metres and radians. Shapes also answer geometry questions from their transform alone, with no
 * world needed.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Multiply for radians, divide for degrees: 90 degrees is about 1.571 radians.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

PhysicsWorld* worldOf(const Component& c) { return c.gameObject().runtime().services().find<PhysicsWorld>(); }

// For onEnable: a missing world is reported once per run, for the first component that meets it.
// Other callers use worldOf, which stays silent.
PhysicsWorld* worldFor(const Component& c) {
    PhysicsWorld* w = worldOf(c);
    if (!w) {
        static bool logged = false;
        if (!logged) Log::warning(Log::cat("No physics world: '", c.gameObject().name(), "' stays out of physics"));
        logged = true;
    }
    return w;
}

b2Vec2 toB2(Vec2 v) { return {PhysicsWorld::toMetres(v.x), PhysicsWorld::toMetres(v.y)}; }
Vec2 fromB2(b2Vec2 v) { return {PhysicsWorld::toUnits(v.x), PhysicsWorld::toUnits(v.y)}; }

// A dynamic body owns its object's position, so layout keeps where physics put it.
void setLayoutKeepsPosition(const Body& b, bool keep) {
    if (auto* rt = b.getComponent<RectTransform>()) rt->positionDriven = keep;
}

} // namespace

// ---- Body ----

Body::Body(const Body& other)
    : Behaviour<Body>(other), type(other.type), mass(other.mass), gravityScale(other.gravityScale),
      linearDamping(other.linearDamping), angularDamping(other.angularDamping), fixedRotation(other.fixedRotation),
      bullet(other.bullet), canSleep(other.canSleep), maxSpeed(other.maxSpeed), velocity_(other.velocity()), spin_(other.spin()) {}

Body::~Body() {
    // Normally gone from the world at onDisable; this covers a component removed unwoken.
    if (PhysicsWorld* w = worldOf(*this)) w->remove(this);
}

// The simulation changes the speed, so a live Box2D body is asked first. The copy constructor
// reads through this too, and a copy starts at the current speed instead of the last one set.
Vec2 Body::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Body::setVelocity(Vec2 v) {
    // Kept even without a Box2D body, so a velocity set early is not lost.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Body::spin() const { return body_ ? body_->GetAngularVelocity() / kDegrees : spin_; }

void Body::setSpin(float degreesPerSecond) {
    spin_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegrees);
}

void Body::addForce(Vec2 force) {
    // Without a Box2D body the force is dropped, not saved for later. The true wakes a sleeping
    // body, which would otherwise ignore it.
    if (body_) body_->ApplyForceToCenter(toB2(force), true);
}

bool Body::sleeping() const { return body_ && !body_->IsAwake(); }

void Body::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Body::applySettings() {
    // The type may have changed, so who owns the position is settled again.
    setLayoutKeepsPosition(*this, type == BodyType::Dynamic);
    if (PhysicsWorld* w = worldOf(*this)) w->refresh(this);
}

void Body::onEnable() {
    if (PhysicsWorld* w = worldFor(*this)) w->add(this);
    setLayoutKeepsPosition(*this, type == BodyType::Dynamic);
}

void Body::onDisable() {
    if (PhysicsWorld* w = worldOf(*this)) w->remove(this);
    // Out of physics, even a dynamic body hands its position back to layout.
    setLayoutKeepsPosition(*this, false);
}

// ---- Shapes ----

Shape::Shape(const Shape& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset), friction(other.friction),
      bounciness(other.bounciness) {}

Shape::~Shape() {
    // Normally gone from the world at onDisable; this covers a component removed unwoken.
    if (PhysicsWorld* w = worldOf(*this)) w->remove(this);
}

Body* Shape::attachedBody() const { return body_.get(); }

void Shape::onEnable() {
    if (PhysicsWorld* w = worldFor(*this)) w->add(this);
}

void Shape::onDisable() {
    if (PhysicsWorld* w = worldOf(*this)) w->remove(this);
}

// The upright box around the outline, so a rotated box gets bounds larger than itself.
Rect Shape::bounds() const {
    const std::vector<Vec2> points = outline();
    if (points.empty()) return {};
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Shape::containsPoint(Vec2 world) const {
    // A circle is compared in world space and a box in its own space, where its sides are upright.
    // Edges count as inside, and other shapes contain nothing.
    if (auto* circle = dynamic_cast<const CircleShape*>(this))
        return (world - circle->worldCentre()).length() <= circle->worldRadius();
    const auto* box = dynamic_cast<const BoxShape*>(this);
    if (!box) return false;
    const Affine2 m = transform().worldMatrix();
    // A transform scaled to nothing has no inverse, so such a box holds no point.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    // The offset is local, so it comes off after the inverse. With size (4, 2) and offset (1, 0),
    // the local point (3, 0) becomes (2, 0), just on the edge.
    const Vec2 local = m.inverse().apply(world) - offset;
    return std::fabs(local.x) <= std::fabs(box->size.x) / 2 && std::fabs(local.y) <= std::fabs(box->size.y) / 2;
}

std::vector<Vec2> BoxShape::outline() const {
    const Affine2 m = transform().worldMatrix();
    const Vec2 h = size * 0.5f;
    // The corners go round the edge in order, so neighbours in the list share a side.
    return {m.apply(offset + Vec2{-h.x, -h.y}), m.apply(offset + Vec2{h.x, -h.y}), m.apply(offset + Vec2{h.x, h.y}),
            m.apply(offset + Vec2{-h.x, h.y})};
}

void BoxShape::appendKey(std::vector<float>& key) const {
    // The leading number tells the kinds apart: a box adds 0, width, height, a circle 1, radius.
    key.push_back(0);
    key.push_back(size.x);
    key.push_back(size.y);
}

Vec2 CircleShape::worldCentre() const { return transform().worldMatrix().apply(offset); }

float CircleShape::worldRadius() const {
    const Affine2 m = transform().worldMatrix();
    // The root of the area scale: scaled 2 by 8, the determinant is 16 and radius 3 becomes 12. A
    // circle thus stays a circle under uneven scale, and fabs covers mirroring.
    return radius * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

std::vector<Vec2> CircleShape::outline() const {
    // A multiple of four puts points on the leftmost, rightmost, top and bottom of the circle, so
    // bounds() fits it up to rounding.
    constexpr int kSegments = 24;
    const Vec2 c = worldCentre();
    const float r = worldRadius();
    std::vector<Vec2> out;
    out.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        out.push_back(c + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    return out;
}

void CircleShape::appendKey(std::vector<float>& key) const {
    key.push_back(1);
    key.push_back(radius);
}

// ---- Target joint ----

TargetJoint::TargetJoint(const TargetJoint& other)
    : Behaviour<TargetJoint>(other), maxForce(other.maxForce), frequency(other.frequency),
      dampingRatio(other.dampingRatio), target_(other.target_), hasTarget_(other.hasTarget_) {}

TargetJoint::~TargetJoint() {
    // Normally gone from the world at onDisable; this covers a component removed unwoken.
    if (PhysicsWorld* w = worldOf(*this)) w->remove(this);
}

void TargetJoint::setTarget(Vec2 world) {
    target_ = world;
    // Tells a target at (0, 0) from none set.
    hasTarget_ = true;
    // A live joint follows at once, with no applySettings needed.
    if (joint_) joint_->SetTarget(toB2(world));
}

void TargetJoint::applySettings() {
    if (PhysicsWorld* w = worldOf(*this)) w->refresh(this);
}

void TargetJoint::onEnable() {
    if (PhysicsWorld* w = worldFor(*this)) w->add(this);
}

void TargetJoint::onDisable() {
    if (PhysicsWorld* w = worldOf(*this)) w->remove(this);
}

} // namespace engine
