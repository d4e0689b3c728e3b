/*
 * Keeps the scene arranged for the canvas's current shape. Each frame update compares the rounded
 * aspect with the key of the last apply, so a change too small to move the key costs nothing.
 * apply picks one entry and writes the view, backdrop, bar, edges and play area from it, skipping
 * those that are not set.
 */
#include "games/find/ScreenShapeFit.h"

#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zintaro::find {

using namespace engine;

namespace {

float canvasAspect() {
    // The 16:9 fallback avoids dividing by zero while the canvas has no height.
    const Vec2 size = Canvas::size();
    return size.y > 0 ? size.x / size.y : 16.0f / 9;
}

void setPosition(GameObject* o, Point2 p) {
    if (!o) return;
    // z is carried over, so refitting moves an object only within the plane.
    const Vec3 now = o->transform().localPosition();
    o->transform().setLocalPosition({p.x, p.y, now.z});
}

void place(GameObject* bar, const char* path, float x, float y) {
    if (GameObject* o = bar->find(path)) setPosition(o, {x, y});
}

} // namespace

void arrangeTopBar(GameObject* bar, bool twoRows, float halfWidth, float barX) {
    if (!bar) return;
    // Centres of the four groups, relative to the bar: the find panel (title, glass and the
    // icons), the meter, the countdown and the sound toggle.
    float findX = -3.425f, findY = 0, meterX = 2.0f, meterY = 0, timerX = 5.55f, timerY = 0, toggleX = 7.3f, toggleY = 0;
    // Subtracting barX turns a place in the view into one relative to the bar. In portrait 9:16
    // halfWidth is 0.5625 × 7.7, about 4.33, and barX is 0: the toggle's centre lands at 3.73 and
    // the meter's at 0.83.
    if (twoRows) {
        findX = -bar::kNarrowHalfWidth + 2.975f;
        timerX = bar::kNarrowHalfWidth - 1.1f;
        toggleX = halfWidth - 0.6f - barX;
        toggleY = meterY = bar::kRowStep;
        meterX = toggleX - 0.6f - 2.3f;
    }
    place(bar, "Base/FindPanel", findX, findY);
    place(bar, "Base/FindObjectText", findX - 1.425f, findY);
    place(bar, "Base/GlassIcon", findX + 0.25f, findY);
    place(bar, "Base/Meters", meterX, meterY);
    place(bar, "Base/TimerPanel", timerX, timerY);
    place(bar, "Base/TimerClock", timerX - 0.5f, timerY);
    place(bar, "Base/TimerText", timerX + 0.42f, timerY);
    place(bar, "Base/SoundToggle", toggleX, toggleY);
}

void ScreenShapeFit::update(float) {
    if (aspectKey(canvasAspect()) != appliedKey_) apply();
}

void ScreenShapeFit::apply() {
    const float aspect = canvasAspect();
    appliedKey_ = aspectKey(aspect);
    const std::optional<AspectEntry> match = matchAspect(customAspect, aspect);
    matched_ = match.has_value();
    applied_ = match ? *match : computedAspect(aspect);
    const AspectEntry& e = applied_;
    if (view && e.cameraSize > 0) {
        // With cameraSize 5 this is 360 / 5 = 72 canvas units per world unit.
        const float unitsPerWorld = Canvas::kHeight / 2 / e.cameraSize;
        view->transform().setLocalScale({unitsPerWorld, unitsPerWorld, 1});
    }
    if (backgroundObject) {
        const Vec3 s = backgroundObject->transform().localScale();
        backgroundObject->transform().setLocalScale({e.backgroundScale.x, e.backgroundScale.y, s.z});
    }
    if (topBarObject) {
        setPosition(topBarObject, e.topBarPosition);
        arrangeTopBar(topBarObject, e.twoRowBar, aspect * e.cameraSize, e.topBarPosition.x);
    }
    setPosition(edgeBottom, e.bottom);
    setPosition(edgeLeft, e.left);
    setPosition(edgeRight, e.right);
    setPosition(edgeTop, e.top);
    if (areaObject) {
        // The pictures at the edges reach most of the room beyond them.
        constexpr float reach = kPictureRoom * 0.9f;
        // At 16:9 the width is 8.08 + 8.08 + 1.44 = 17.6 and the height 2.68 + 4.19 + 1.44 = 8.31.
        const Point2 size{e.right.x - e.left.x + 2 * reach, e.top.y - e.bottom.y + 2 * reach};
        setPosition(areaObject, {(e.left.x + e.right.x) / 2, (e.top.y + e.bottom.y) / 2});
        if (auto* rt = areaObject->getComponent<RectTransform>()) rt->setSize({size.x, size.y});
        if (auto* box = areaObject->getComponent<BoxShape>()) box->size = {size.x, size.y};
    }
}

} // namespace zintaro::find
