/*
 * Lays out the UI tree, finds the graphic under each pointer and turns raw pointer actions into
 * handler calls. A press looks up from the hit object for the handlers that will take its down,
 * click and drag, and stores them per pointer id; later moves and releases go to those stored
 * objects. Hit testing reads the rectangles the last layout left, so layout runs before the
 * frame's actions are delivered. Handlers may destroy objects, so stored targets are weak
 * references, looked up again before use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/PixelBudget.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The first object from `from` up through its parents with a live component of that kind.
template <class H>
GameObject* handlerObject(GameObject* from) {
    // The handler may sit above the hit object: a press on a picture inside a button reaches the
    // button this way.
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

// Calls every live component of that kind on the object; a call may destroy or hide any of them.
template <class H, class Fn>
void execute(GameObject* o, Fn&& fn) {
    // Accepts null, so callers can pass an expired reference's result straight in.
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    // Targets are gathered before the first call, because a handler may change the component list
    // while it would be walked.
    std::vector<WeakRef<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& w : targets) {
        Component* c = w.get();
        if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<H*>(c));
    }
}

bool contains(const std::vector<WeakRef<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [&](const WeakRef<GameObject>& w) { return w.get() == o; });
}

} // namespace

void UiSystem::beforeUpdate(float) {
    // Order matters: the window size decides the canvas size that layout() works from, and the
    // actions are then tested against the new rectangles.
    if (windowSize_) Canvas::setWindowSize(windowSize_());
    Input::beginFrame();
    layout();
    for (const auto& a : Input::pointerActions()) deliver(a);
}

void UiSystem::afterUpdate(float) { layout(); }

void UiSystem::sceneUnloaded() {
    // The old scene's pictures are off the screen: the common budget may let them go at once.
    PixelBudget::shared().newScene(WallClock::nowMs());
    // A finger still down stays down, but what it pressed is gone.
    for (auto& [id, p] : pointers_) {
        // No exit or end-drag events are sent here. With the references cleared, the later release
        // finds no object to call.
        p.press.reset();
        p.click.reset();
        p.drag.reset();
        p.hovered.clear();
        p.dragging = false;
    }
}

void UiSystem::layout() {
    if (!Runtime::exists()) return;
    Runtime::current().visit([](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return false;
        // An object's own rectangle is settled before its layout group reads it, and the group
        // runs before the walk goes down to the children, so a new size reaches the whole subtree
        // in one pass.
        if (auto* rt = o.getComponent<RectTransform>()) rt->refresh();
        if (o.getComponent<LayoutGroup>())
            for (LayoutGroup* g : o.getComponents<LayoutGroup>())
                if (g->enabled()) g->layoutChildren();
        return true;
    });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() {
    std::vector<Canvas*> out;
    if (!Runtime::exists()) return out;
    Runtime::current().visit([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return false;
        // A disabled canvas does not end the walk, so an enabled canvas nested inside it is listed
        // as a layer of its own.
        if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) {
            out.push_back(c);
            return false; // canvases below it belong to its layer
        }
        return true;
    });
    // A world-space canvas with sortOrder 9 still comes before a screen canvas with sortOrder 0.
    // The stable sort keeps tree order for ties.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->worldSpace != b->worldSpace) return a->worldSpace;
        return a->sortOrder < b->sortOrder;
    });
    return out;
}

// Goes through the canvases from front to back. Within one, the last match in tree order wins, and
// the first canvas with a match ends the search.
UiSystem::Hit UiSystem::raycast(Vec2 p) const {
    const auto canvases = canvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* top = nullptr;
        (*it)->gameObject().visit([&](GameObject& o) {
            if (!o.activeInHierarchy() || o.destroyed()) return false;
            for (Graphic* g : o.getComponents<Graphic>()) {
                if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
                const auto* rt = o.getComponent<RectTransform>();
                if (!rt || !rt->containsCanvasPoint(p) || !CanvasGroup::blocksRaycastsOf(o)) continue;
                top = g; // later in tree order is drawn over
            }
            // Children are visited even when the parent was missed, so one that sticks out of its
            // parent's rectangle can still be hit.
            return true;
        });
        // Returned even when not interactable, so canvases further back get no chance at the
        // point.
        if (top) return {top, CanvasGroup::interactableOf(top->gameObject())};
    }
    return {};
}

GameObject* UiSystem::pressedObject(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down ? it->second.press.get() : nullptr;
}

void UiSystem::deliver(const Input::PointerAction& a) {
    // Creates the state on a pointer's first action. Map references stay valid when other ids are
    // added, so p holds even if a handler delivers an action for another pointer.
    Pointer& p = pointers_[a.fingerId];
    switch (a.kind) {
    case Input::PointerAction::Down: pointerDown(p, a.fingerId, a.position); break;
    case Input::PointerAction::Move: pointerMove(p, a.fingerId, a.position); break;
    case Input::PointerAction::Up: pointerUp(p, a.fingerId, a.position, false); break;
    case Input::PointerAction::Cancel: pointerUp(p, a.fingerId, a.position, true); break;
    }
}

namespace {
PointerEvent makeEvent(int id, Vec2 at, Vec2 pressAt, Vec2 delta, GameObject* pressed) {
    PointerEvent e;
    e.pointerId = id;
    e.position = at;
    e.pressPosition = pressAt;
    e.delta = delta;
    e.pressed = pressed;
    return e;
}

// The object under a point that takes events: a hit in a group that is not interactable blocks
// but takes nothing.
GameObject* eventTarget(const UiSystem::Hit& hit) {
    return hit && hit.interactable ? &hit.graphic->gameObject() : nullptr;
}
} // namespace

void UiSystem::pointerDown(Pointer& p, int id, Vec2 at) {
    if (p.down) { // a second press without a release: treat as a move
        pointerMove(p, id, at);
        return;
    }
    GameObject* over = eventTarget(raycast(at));
    p.down = true;
    p.dragging = false;
    p.pressPosition = p.lastPosition = at;
    // Cleared before the hover update, so enter and exit events sent from here carry no pressed
    // object.
    p.press.reset();
    p.click.reset();
    p.drag.reset();
    updateHover(p, id, at, over);
    // A press on nothing still leaves the pointer down; its moves then only update hovering.
    if (!over) return;
    GameObject* down = handlerObject<PointerDownHandler>(over);
    GameObject* click = handlerObject<PointerClickHandler>(over);
    GameObject* drag = handlerObject<DragHandler>(over);
    if (!drag) drag = handlerObject<BeginDragHandler>(over);
    // An object that only handles clicks still counts as pressed, though it gets no down event.
    p.press.reset(down ? down : click);
    p.click.reset(click);
    p.drag.reset(drag);
    const PointerEvent e = makeEvent(id, at, at, {}, p.press.get());
    execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void UiSystem::pointerMove(Pointer& p, int id, Vec2 at) {
    const Vec2 delta = at - p.lastPosition;
    p.lastPosition = at;
    if (!p.down) p.hovers = true;
    updateHover(p, id, at, eventTarget(raycast(at)));
    GameObject* drag = p.down ? p.drag.get() : nullptr;
    if (!drag) return;
    const PointerEvent e = makeEvent(id, at, p.pressPosition, delta, p.press.get());
    // With the threshold at 5, a press at (100, 100) moved to (103, 104) is exactly 5 away and
    // starts the drag. That same move also sends the first onDrag, whose delta is the last step,
    // not the distance from the press.
    if (!p.dragging && (at - p.pressPosition).length() >= dragThreshold) {
        p.dragging = true;
        execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
    }
    // Both the flag and the object are read again, since onBeginDrag may have destroyed the object
    // or reset the pointer.
    if (p.dragging) execute<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onDrag(e); });
}

void UiSystem::pointerUp(Pointer& p, int id, Vec2 at, bool cancelled) {
    if (!p.down) return;
    const Vec2 delta = cancelled ? Vec2{} : at - p.lastPosition;
    if (!cancelled) p.lastPosition = at;
    p.down = false;
    // The state is copied and cleared before any handler runs, so pressedObject() already returns
    // null inside them. The order is up, click, end of drag, then exit.
    WeakRef<GameObject> press = p.press, click = p.click, drag = p.drag;
    const bool dragging = p.dragging;
    p.press.reset();
    p.click.reset();
    p.drag.reset();
    p.dragging = false;

    const PointerEvent e = makeEvent(id, at, p.pressPosition, delta, press.get());
    execute<PointerUpHandler>(press.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
    // The hit test is repeated after onPointerUp, so objects that handler hid or showed are taken
    // into account.
    if (!cancelled && click) {
        GameObject* over = eventTarget(raycast(at));
        GameObject* clickNow = over ? handlerObject<PointerClickHandler>(over) : nullptr;
        // A finger that did not move still clicks what it pressed when nothing else took its
        // place (a button squashed while pressed no longer reaches its old edges).
        const bool still = (at - p.pressPosition).length() < dragThreshold;
        // Released 2 units away over nothing clickable, the press still clicks; 8 units away it
        // does not. A different click handler under the pointer prevents the click in both cases.
        if (clickNow == click.get() || (still && !clickNow))
            execute<PointerClickHandler>(click.get(), [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    // Sent for a cancelled pointer too, so a handler can drop what it began.
    if (dragging) execute<EndDragHandler>(drag.get(), [&](EndDragHandler& h) { h.onEndDrag(e); });
    // A finger leaves when it lifts; a mouse goes on hovering.
    if (cancelled || !p.hovers) updateHover(p, id, at, nullptr);
}

// Compares the old and new chains of objects from the hit up to the root. Moving from one button
// to its sibling in the same panel sends an exit to the first and an enter to the second; the
// panel is in both chains and hears nothing. A null target empties the chain, so everything
// hovered gets an exit.
void UiSystem::updateHover(Pointer& p, int id, Vec2 at, GameObject* over) {
    std::vector<WeakRef<GameObject>> chain;
    for (GameObject* o = over; o; o = o->parent()) chain.emplace_back(o);
    const PointerEvent e = makeEvent(id, at, p.pressPosition, {}, p.press.get());
    // The new chain is stored before the handlers run, so a nested update compares against it and
    // does not repeat these exits.
    const auto old = std::move(p.hovered);
    p.hovered = chain;
    for (const auto& w : old)
        if (GameObject* o = w.get(); o && !contains(chain, o))
            execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(e); });
    // Enters follow all the exits and go from the innermost object outwards.
    for (const auto& w : chain)
        if (GameObject* o = w.get(); o && !contains(old, o))
            execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

} // namespace engine
