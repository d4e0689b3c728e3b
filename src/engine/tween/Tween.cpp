/*
 * Animates one property of an object per tween, driven by the wall clock. The creation functions
 * funnel through create, which finds or attaches the component and stores the run's settings;
 * motion starts only when update runs. There the time becomes an eased fraction, and apply turns
 * that fraction into a value and writes it to the transform, rectangle, graphic, sprite or group.
 * Turns about a pivot are applied as increments through turnTo, with angleSoFar_ carrying the
 * state between frames. Finished tweens are only flagged and disabled; a later create on the same
 * object removes them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

// ---- creation ----

Tween* Tween::create(GameObject& o, TweenType type, Ease s, float ms, LoopType loop) {
    // Finished tweens of this object go now, outside their own update.
    for (Tween* old : o.getComponents<Tween>())
        if (old->destroyed_) o.removeComponent(old);
    // Looked up after the finished ones are gone, so a match here is a live tween. Reuse leaves
    // startTime_, endTime_ and clockStarted_ alone, so the run is not started again.
    Tween* t = get(&o, type);
    if (!t) {
        t = o.addComponent<Tween>();
        t->type_ = type;
    }
    t->style_ = s;
    t->duration_ = ms;
    t->loop_ = loop;
    // A reused tween may still carry the local flag of its last request; functions that take the
    // flag set it again after this.
    t->useLocal_ = false;
    return t;
}

Tween* Tween::createFloat(GameObject& o, TweenType type, Ease s, float from, float to, float ms, bool local,
                          LoopType loop) {
    Tween* t = create(o, type, s, ms, loop);
    t->from_ = from;
    t->to_ = to;
    t->useLocal_ = local;
    return t;
}

Tween* Tween::positionX(GameObject& o, Ease s, float from, float to, float ms, bool local, LoopType loop) {
    return createFloat(o, TweenType::PositionX, s, from, to, ms, local, loop);
}
Tween* Tween::positionY(GameObject& o, Ease s, float from, float to, float ms, bool local, LoopType loop) {
    return createFloat(o, TweenType::PositionY, s, from, to, ms, local, loop);
}
Tween* Tween::positionZ(GameObject& o, Ease s, float from, float to, float ms, bool local, LoopType loop) {
    return createFloat(o, TweenType::PositionZ, s, from, to, ms, local, loop);
}
Tween* Tween::position(GameObject& o, Ease s, Vec2 from, Vec2 to, float ms, bool local, LoopType loop) {
    Tween* t = create(o, TweenType::Position, s, ms, loop);
    t->fromPoint_ = from;
    t->toPoint_ = to;
    t->useLocal_ = local;
    return t;
}
Tween* Tween::scaleX(GameObject& o, Ease s, float from, float to, float ms, LoopType loop) {
    // The local flag has no effect on scale: apply writes the local scale whatever it says.
    return createFloat(o, TweenType::ScaleX, s, from, to, ms, true, loop);
}
Tween* Tween::scaleY(GameObject& o, Ease s, float from, float to, float ms, LoopType loop) {
    return createFloat(o, TweenType::ScaleY, s, from, to, ms, true, loop);
}
Tween* Tween::scaleZ(GameObject& o, Ease s, float from, float to, float ms, LoopType loop) {
    return createFloat(o, TweenType::ScaleZ, s, from, to, ms, true, loop);
}
Tween* Tween::rotateZ(GameObject& o, Ease s, float from, float to, float ms, LoopType loop) {
    return createFloat(o, TweenType::RotateZ, s, from, to, ms, false, loop);
}

Tween* Tween::rotateAround(GameObject& o, Ease s, Vec3 pivot, float angle, float ms, LoopType loop) {
    // The run goes from 0 to the angle, so it is relative to the object's pose and not to an
    // absolute rotation.
    Tween* t = createFloat(o, TweenType::Rotation, s, 0, angle, ms, false, loop);
    t->angleSoFar_ = 0;
    t->point_ = pivot;
    // A pivot object left from an earlier request would win over the fixed point in turnTo, so it
    // is cleared.
    t->pivot_.reset();
    return t;
}
Tween* Tween::rotateAround(GameObject& o, Ease s, GameObject& pivot, float angle, float ms, LoopType loop) {
    Tween* t = createFloat(o, TweenType::Rotation, s, 0, angle, ms, false, loop);
    t->angleSoFar_ = 0;
    t->pivot_.reset(&pivot);
    return t;
}

Tween* Tween::colour(Graphic& g, Ease s, Color from, Color to, float ms, LoopType loop) {
    // Only the object is remembered, not the graphic; apply looks the graphic up again each time
    // and does nothing if there is none.
    Tween* t = create(g.gameObject(), TweenType::ColourGraphic, s, ms, loop);
    t->fromColour_ = from;
    t->toColour_ = to;
    return t;
}
Tween* Tween::colour(SpriteRenderer& r, Ease s, Color from, Color to, float ms, LoopType loop) {
    Tween* t = create(r.gameObject(), TweenType::ColourSprite, s, ms, loop);
    t->fromColour_ = from;
    t->toColour_ = to;
    return t;
}

Tween* Tween::pivotX(RectTransform& rt, Ease s, float from, float to, float ms) {
    return createFloat(rt.gameObject(), TweenType::PivotX, s, from, to, ms, false, LoopType::None);
}
Tween* Tween::pivotY(RectTransform& rt, Ease s, float from, float to, float ms) {
    return createFloat(rt.gameObject(), TweenType::PivotY, s, from, to, ms, false, LoopType::None);
}
Tween* Tween::rectWidth(RectTransform& rt, Ease s, float from, float to, float ms) {
    return createFloat(rt.gameObject(), TweenType::RectWidth, s, from, to, ms, false, LoopType::None);
}
Tween* Tween::rectHeight(RectTransform& rt, Ease s, float from, float to, float ms) {
    return createFloat(rt.gameObject(), TweenType::RectHeight, s, from, to, ms, false, LoopType::None);
}
Tween* Tween::groupAlpha(CanvasGroup& g, Ease s, float from, float to, float ms) {
    return createFloat(g.gameObject(), TweenType::GroupAlpha, s, from, to, ms, false, LoopType::None);
}

Tween* Tween::tweenRotationPoint(Ease s, Vec3 from, Vec3 to, float ms, LoopType loop) {
    if (type_ != TweenType::Rotation) {
        Log::warning("Cannot set a TweenType.RotationPoint on a Tween that is not a TweenType.Rotation.");
        // Null breaks a call chain, so a caller unsure of the tween's kind must check the result.
        return nullptr;
    }
    Tween* t = create(gameObject(), TweenType::RotationPoint, s, ms, loop);
    // These points reach the object only through the Rotation tween's point_, which turnTo ignores
    // while that tween has a pivot object.
    t->fromPoint_ = from;
    t->toPoint_ = to;
    return t;
}

// ---- finding and removing ----

Tween* Tween::get(const GameObject* o, TweenType type) {
    if (!o) return nullptr;
    // Two flags are tested: destroyed() belongs to the component, destroyed_ marks a tween that
    // has finished or been stopped but is still attached.
    for (const auto& c : o->components())
        if (auto* t = dynamic_cast<Tween*>(c.get()); t && !t->destroyed() && t->type_ == type)
            return t->destroyed_ ? nullptr : t;
    return nullptr;
}

void Tween::remove(GameObject* o, TweenType type) {
    if (Tween* t = get(o, type)) t->destroyTween();
}

void Tween::removeAll(GameObject* o) {
    if (!o) return;
    for (Tween* t : o->getComponents<Tween>()) t->destroyTween();
}

// Neither removes the component nor calls the finish callback, so it can be used while walking an
// object's components or from inside update.
void Tween::destroyTween() {
    destroyed_ = true;
    setEnabled(false);
}

// ---- settings ----

Tween* Tween::setFinishCallback(FinishCallback cb) {
    finish_ = std::move(cb);
    return this;
}
Tween* Tween::setUseAnchoredPosition(bool on) {
    useAnchoredPosition_ = on;
    return this;
}
Tween* Tween::setAnimationCurve(Curve curve) {
    curve_ = std::move(curve);
    return this;
}
Tween* Tween::setDelay(float ms) {
    delay_ = std::max(0.0f, ms);
    return this;
}

void Tween::updateCanvasGroup(float alpha) {
    if (auto* g = getComponent<CanvasGroup>()) g->alpha = alpha;
}

// ---- running ----

float Tween::easedFraction(double nowMs) const {
    // Subtracted in double before narrowing, because a large clock reading would lose milliseconds
    // in a float. A zero duration counts as complete instead of dividing by zero.
    const float t = duration_ > 0 ? static_cast<float>((nowMs - startTime_) / duration_) : 1.0f;
    return curve_ ? curve_(t) : ease(style_, t);
}

void Tween::restartClock(double now) {
    startTime_ = now;
    endTime_ = now + duration_;
}

void Tween::update(float) {
    if (destroyed_) return;
    const double now = WallClock::nowMs();
    // The clock starts at the first update, not at creation. With now 1000, a delay of 200 and a
    // duration of 500, the run goes from 1200 to 1700; an update at 1100 only asks for a change in
    // 0.1 seconds, and one at 1450 applies the easing of 0.5.
    if (!clockStarted_) {
        clockStarted_ = true;
        restartClock(now + delay_);
    }
    if (now < startTime_) { // still waiting out its delay
        changeIn((startTime_ - now) / 1000.0);
        return;
    }
    if (now < endTime_) {
        apply(easedFraction(now));
        keepAnimating();
        return;
    }
    if (loop_ != LoopType::None) keepAnimating();
    switch (loop_) {
    case LoopType::None:
        applyEnd();
        // Flagged before the callback below, so get no longer finds this tween from inside it.
        destroyTween();
        break;
    case LoopType::Reverse:
        // Restarted from now, not from the old end: a run due at 1500 but seen at 1516 has its
        // next one start at 1516.
        restartClock(now);
        // Must come before the swap, since it reads the end values. A position going from 0 to 100
        // is set to 100 here and then runs from 100 back to 0.
        applyEnd();
        std::swap(from_, to_);
        std::swap(fromPoint_, toPoint_);
        std::swap(fromColour_, toColour_);
        break;
    case LoopType::Reset:
        restartClock(now);
        applyStart();
        break;
    }
    // Last: the callback may destroy this tween, its object or the whole scene.
    if (finish_) {
        // A copy keeps the function alive while it runs, even if it replaces finish_ or destroys
        // this tween; no member may be touched after the call.
        const FinishCallback cb = finish_;
        cb(gameObject());
    }
}

void Tween::applyEnd() {
    if (type_ == TweenType::Rotation) {
        // Adds only what is left of the turn: with 80 of 90 degrees applied, it turns by 10 more.
        turnTo(to_);
        angleSoFar_ = 0;
        return;
    }
    // Skips the easing, so the end value is reached even if a custom curve does not finish at 1.
    apply(1.0f);
}

void Tween::applyStart() {
    if (type_ == TweenType::Rotation) {
        // Back by the whole angle from where a full run leaves the object.
        turnTo(angleSoFar_ - to_);
        angleSoFar_ = 0;
        return;
    }
    apply(0.0f);
}

// Turns the object about the pivot so that the angle applied so far becomes `angle`.
void Tween::turnTo(float angle) {
    // Only the difference is applied: going to 90 with 30 already applied turns by 60. Moves made
    // by other code between frames are therefore kept.
    const float delta = angle - angleSoFar_;
    angleSoFar_ = angle;
    GameObject* pivotObject = pivot_.get();
    // Read on each call, so a moving pivot object is followed.
    const Vec2 pivot = pivotObject ? pivotObject->transform().position().xy() : point_.xy();
    Transform& t = transform();
    const Vec3 p = t.position();
    const float rad = delta * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 d = p.xy() - pivot;
    // Standard rotation of the offset from the pivot: an offset of (1, 0) turned by 90 degrees
    // becomes (0, 1). The depth stays as it was.
    t.setPosition({pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs, p.z});
    t.setRotation(t.rotation() + delta);
}

void Tween::apply(float u) {
    // An easing or curve result outside 0 to 1 is cut off here, so values do not overshoot the two
    // ends.
    u = std::clamp(u, 0.0f, 1.0f);
    const float v = lerp(from_, to_, u);
    Transform& t = transform();
    auto* rt = getComponent<RectTransform>();
    // x and y of a position: local, anchored (UI) or world.
    auto setXY = [&](std::optional<float> x, std::optional<float> y) {
        // The local flag wins over the anchored one, and anchored needs a RectTransform, else the
        // world position is used. An axis passed as nullopt keeps its current value, which lets
        // separate x and y tweens run side by side.
        if (useLocal_) {
            Vec3 p = t.localPosition();
            t.setLocalPosition({x.value_or(p.x), y.value_or(p.y), p.z});
        } else if (useAnchoredPosition_ && rt) {
            const Vec2 a = rt->anchoredPosition;
            rt->setAnchoredPosition({x.value_or(a.x), y.value_or(a.y)});
        } else {
            Vec3 p = t.position();
            t.setPosition({x.value_or(p.x), y.value_or(p.y), p.z});
        }
    };
    switch (type_) {
    case TweenType::PositionX: setXY(v, std::nullopt); break;
    case TweenType::PositionY: setXY(std::nullopt, v); break;
    case TweenType::Position: {
        const Vec3 p = lerp(fromPoint_, toPoint_, u);
        // The points are stored with three components, but z is dropped and the object keeps its
        // own.
        setXY(p.x, p.y);
        break;
    }
    case TweenType::PositionZ:
        if (useLocal_) {
            const Vec3 p = t.localPosition();
            t.setLocalPosition({p.x, p.y, v});
        } else {
            const Vec3 p = t.position();
            t.setPosition({p.x, p.y, v});
        }
        break;
    case TweenType::ScaleX: t.setLocalScale({v, t.localScale().y, t.localScale().z}); break;
    case TweenType::ScaleY: t.setLocalScale({t.localScale().x, v, t.localScale().z}); break;
    case TweenType::ScaleZ: t.setLocalScale({t.localScale().x, t.localScale().y, v}); break;
    // Sets an absolute angle, unlike Rotation below, which adds to the current one and also moves
    // the object.
    case TweenType::RotateZ: t.setRotation(v); break;
    case TweenType::Rotation: turnTo(v); break;
    case TweenType::RotationPoint:
        // Without a live Rotation tween there is no pivot left to move, so this one ends itself.
        if (Tween* rotation = get(&gameObject(), TweenType::Rotation)) rotation->point_ = lerp(fromPoint_, toPoint_, u);
        else destroyTween();
        break;
    case TweenType::ColourGraphic:
        if (auto* g = getComponent<Graphic>()) g->color = lerp(fromColour_, toColour_, u);
        break;
    case TweenType::ColourSprite:
        if (auto* s = getComponent<SpriteRenderer>()) s->color = lerp(fromColour_, toColour_, u);
        break;
    case TweenType::PivotX:
        if (rt) rt->setPivot({v, rt->pivot.y});
        break;
    case TweenType::PivotY:
        if (rt) rt->setPivot({rt->pivot.x, v});
        break;
    case TweenType::RectWidth:
        // The other dimension is passed back unchanged, so width and height can be tweened
        // independently.
        if (rt) rt->setSize({v, rt->sizeDelta.y});
        break;
    case TweenType::RectHeight:
        if (rt) rt->setSize({rt->sizeDelta.x, v});
        break;
    case TweenType::GroupAlpha: updateCanvasGroup(v); break;
    }
}

} // namespace engine
