/*
 * Works out UI rectangles from anchors, pivot and size, and keeps them in step with the object's
 * transform. Sizes are found by asking up through the parents until a canvas, a root or a plain
 * object ends the chain. Positions go both ways: place() writes the transform and remembers what
 * it wrote, and syncFromTransform() reads a difference back as a move made by other code. Setters
 * therefore sync first, change their field and place last.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {
bool underWorldCanvas(const GameObject& o) {
    const Canvas* c = Canvas::rootCanvasOf(o);
    return c && c->worldSpace;
}
} // namespace

// A canvas nested under another rectangle is laid out like any other UI object; only a screen
// canvas with no rectangle above it fills the canvas.
bool RectTransform::drivenByCanvas() const {
    const Canvas* c = getComponent<Canvas>();
    if (!c || c->worldSpace) return false;
    const GameObject* parent = gameObject().parent();
    return !parent || !parent->getComponent<RectTransform>();
}

bool RectTransform::placedByTransform() const {
    const Canvas* c = getComponent<Canvas>();
    return c && c->worldSpace;
}

Rect RectTransform::parentRect() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) {
        const Vec2 s = Canvas::size();
        return {0, 0, s.x, s.y};
    }
    if (const auto* prt = parent->getComponent<RectTransform>()) return prt->rect();
    if (const auto* c = parent->getComponent<Canvas>(); c && !c->worldSpace) {
        const Vec2 s = Canvas::size(); // a canvas made without a rectangle still spans the canvas
        return {0, 0, s.x, s.y};
    }
    return {}; // a plain object: its origin, with no extent
}

Vec2 RectTransform::size() const {
    if (drivenByCanvas()) return Canvas::size();
    if (placedByTransform()) return sizeDelta;
    const Rect p = parentRect();
    // With anchors 0 to 1 in a parent 400 wide, a sizeDelta of -40 gives 360. With equal anchors
    // the span is 0 and sizeDelta is the size itself.
    return {p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const Rect p = parentRect();
    const Vec2 lo{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    const Vec2 hi{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    // Picks the point between the anchors at the pivot's fraction. A centred parent 400 wide runs
    // from -200 to 200, so anchors 0 to 1 with pivot 0.5 give 0.
    return {lerp(lo.x, hi.x, pivot.x), lerp(lo.y, hi.y, pivot.y)};
}

// Has to run before an anchor or pivot changes, because the old reference point is needed to turn
// the moved position into an anchored one. Until the first placement the fields win over the
// transform.
void RectTransform::syncFromTransform() {
    if (!hasPlaced_ || placedByTransform() || drivenByCanvas()) return;
    const Vec3 local = transform().localPosition();
    // Exact comparison is meant here: placed_ holds the very values last written, so a difference
    // is a move from elsewhere.
    if (local.x == placed_.x && local.y == placed_.y) return;
    anchoredPosition = local.xy() - anchorReference();
    placed_ = local.xy();
}

void RectTransform::place() {
    if (placedByTransform()) return;
    if (drivenByCanvas()) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    const Vec2 p = anchorReference() + anchoredPosition;
    Transform& t = transform();
    // Only x and y belong to the layout; the depth is kept.
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
    placed_ = p;
    hasPlaced_ = true;
}

void RectTransform::refresh() {
    syncFromTransform();
    // Placing here would shift a driven object whenever its parent's size changed, so the anchored
    // position follows the transform instead.
    if (positionDriven && hasPlaced_ && !drivenByCanvas() && !placedByTransform()) {
        const Vec2 local = transform().localPosition().xy();
        anchoredPosition = local - anchorReference();
        placed_ = local;
        return;
    }
    place();
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    syncFromTransform();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Insets of 10 left and 30 right give a sizeDelta of -40 and, with pivot 0.5, x = 10 - 20 =
    // -10, which moves the centre left by half the difference.
    anchoredPosition = {left + sizeDelta.x * pivot.x, bottom + sizeDelta.y * pivot.y};
    place();
}

void RectTransform::worldCorners(Vec2 out[4]) const {
    const Affine2 m = transform().worldMatrix();
    const Rect r = rect();
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x, r.y + r.h});
    out[2] = m.apply({r.x + r.w, r.y + r.h});
    out[3] = m.apply({r.x + r.w, r.y});
}

// Under a world-space canvas the point first goes through the main camera into world units; with
// no camera it is used unchanged.
Vec2 RectTransform::canvasToLocal(Vec2 p) const {
    if (underWorldCanvas(gameObject()))
        if (const Camera* cam = Camera::main()) p = cam->canvasToWorld(p).xy();
    return transform().worldMatrix().inverse().apply(p);
}

Vec2 RectTransform::localToCanvas(Vec2 p) const {
    const Vec2 w = transform().worldMatrix().apply(p);
    if (underWorldCanvas(gameObject()))
        if (const Camera* cam = Camera::main()) return cam->worldToCanvas(w);
    return w;
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
    const Affine2 m = transform().worldMatrix();
    // A determinant this close to zero leaves no usable inverse, which canvasToLocal needs.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false; // scaled to nothing
    return rect().contains(canvasToLocal(p));
}

} // namespace engine
