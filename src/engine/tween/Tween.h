#pragma once
// Tweens: one property of one object animated from a start value to an end value over a time in
// milliseconds of the wall clock (so they run on while the game's time scale is 0), with an
// easing, an optional delay, an optional loop and a callback at the end of every run.
//
// A tween is a component the creation functions attach to the animated object; an object has at
// most one live tween per kind, and a new request for a kind reuses the live one: it takes the
// new values and goes on with its old clock, callback, curve and anchored flag. A finished tween
// switches itself off at once and is removed when its object next gets a tween. A tween whose
// object is destroyed ends with it, silently.
//
// Position tweens move the local position (local flag), the UI anchored position
// (setUseAnchoredPosition) or the world position. On an object with a physics body they move
// the body too: the body follows its object's moves before the next physics step.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {

class GameObject;
class Graphic;
class SpriteRenderer;
class RectTransform;
class CanvasGroup;

enum class TweenType {
    PositionX, PositionY, PositionZ,
    ScaleX, ScaleY, ScaleZ,
    RotateZ,       // the world rotation in degrees
    Rotation,      // a turn about a pivot point
    RotationPoint, // the pivot point of the object's Rotation tween
    ColourGraphic, // the UI graphic's colour
    ColourSprite,  // the world sprite's colour
    PivotX, PivotY,
    RectWidth, RectHeight,
    GroupAlpha,    // the alpha of the object's CanvasGroup
    Position,      // x and y together
};
enum class LoopType { None, Reset, Reverse };

class Tween : public Behaviour<Tween> {
public:
    using FinishCallback = std::function<void(GameObject&)>;
    using Curve = std::function<float(float)>; // eased fraction for a time fraction in [0, 1]

    // ---- creation (each returns the new or reused tween) ----
    static Tween* positionX(GameObject& o, Ease s, float from, float to, float ms, bool local = false,
                            LoopType loop = LoopType::None);
    static Tween* positionY(GameObject& o, Ease s, float from, float to, float ms, bool local = false,
                            LoopType loop = LoopType::None);
    static Tween* positionZ(GameObject& o, Ease s, float from, float to, float ms, bool local = false,
                            LoopType loop = LoopType::None);
    static Tween* position(GameObject& o, Ease s, Vec2 from, Vec2 to, float ms, bool local = false,
                           LoopType loop = LoopType::None);
    static Tween* scaleX(GameObject& o, Ease s, float from, float to, float ms, LoopType loop = LoopType::None);
    static Tween* scaleY(GameObject& o, Ease s, float from, float to, float ms, LoopType loop = LoopType::None);
    static Tween* scaleZ(GameObject& o, Ease s, float from, float to, float ms, LoopType loop = LoopType::None);
    static Tween* rotateZ(GameObject& o, Ease s, float fromDeg, float toDeg, float ms,
                          LoopType loop = LoopType::None);
    // Turns the object by angle degrees about a fixed point (world), or about another object's
    // current position; counter-clockwise for a positive angle.
    static Tween* rotateAround(GameObject& o, Ease s, Vec3 pivot, float angleDeg, float ms,
                               LoopType loop = LoopType::None);
    static Tween* rotateAround(GameObject& o, Ease s, GameObject& pivot, float angleDeg, float ms,
                               LoopType loop = LoopType::None);
    static Tween* colour(Graphic& g, Ease s, Color from, Color to, float ms, LoopType loop = LoopType::None);
    static Tween* colour(SpriteRenderer& r, Ease s, Color from, Color to, float ms,
                         LoopType loop = LoopType::None);
    static Tween* pivotX(RectTransform& rt, Ease s, float from, float to, float ms);
    static Tween* pivotY(RectTransform& rt, Ease s, float from, float to, float ms);
    static Tween* rectWidth(RectTransform& rt, Ease s, float from, float to, float ms);
    static Tween* rectHeight(RectTransform& rt, Ease s, float from, float to, float ms);
    static Tween* groupAlpha(CanvasGroup& g, Ease s, float from, float to, float ms);

    // ---- finding and removing ----
    // The live tween of that kind on the object, or null.
    static Tween* get(const GameObject* o, TweenType type);
    static void remove(GameObject* o, TweenType type);
    // Stops every tween of the object where it stands.
    static void removeAll(GameObject* o);

    // ---- settings (each returns the tween, so calls can be chained) ----
    Tween* setFinishCallback(FinishCallback cb);
    Tween* setUseAnchoredPosition(bool on);
    Tween* setAnimationCurve(Curve curve);
    // Milliseconds before a new tween's clock starts (its first run only).
    Tween* setDelay(float ms);
    // On a Rotation tween: adds or reuses a RotationPoint tween that moves the rotation's pivot.
    Tween* tweenRotationPoint(Ease s, Vec3 from, Vec3 to, float ms, LoopType loop = LoopType::None);

    void destroyTween();
    bool isDestroyed() const { return destroyed_; }
    // Sets the alpha of the object's CanvasGroup directly.
    void updateCanvasGroup(float alpha);

    TweenType type() const { return type_; }
    Ease style() const { return style_; }
    LoopType loopType() const { return loop_; }
    float duration() const { return duration_; }
    double startTime() const { return startTime_; }
    double endTime() const { return endTime_; }
    float fromValue() const { return from_; }
    float toValue() const { return to_; }
    Vec3 point() const { return point_; }

    // The eased fraction of the run at a wall-clock time (milliseconds).
    float easedFraction(double nowMs) const;

    void update(float dt) override;

private:
    static Tween* create(GameObject& o, TweenType type, Ease s, float ms, LoopType loop);
    static Tween* createFloat(GameObject& o, TweenType type, Ease s, float from, float to, float ms, bool local,
                              LoopType loop);
    void apply(float u);
    void applyEnd();
    void applyStart();
    void turnTo(float angle);
    void restartClock(double now);

    TweenType type_ = TweenType::PositionX;
    Ease style_ = Ease::Linear;
    LoopType loop_ = LoopType::None;
    float duration_ = 0;
    float delay_ = 0;
    double startTime_ = 0, endTime_ = 0;
    bool clockStarted_ = false;
    bool useAnchoredPosition_ = false;
    bool useLocal_ = false;
    bool destroyed_ = false;
    FinishCallback finish_;
    Curve curve_;
    float from_ = 0, to_ = 0;
    Vec3 fromPoint_{}, toPoint_{};
    Color fromColour_{}, toColour_{};
    Vec3 point_{};
    WeakRef<GameObject> pivot_;
    float angleSoFar_ = 0;
};

} // namespace engine
