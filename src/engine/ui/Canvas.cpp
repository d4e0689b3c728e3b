#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DrawGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* Canvas::create(const std::string& name, int sortOrder) {
    GameObject* o = GameObject::create(name);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0, 0};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    auto* canvas = o->addComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    rt->refresh();
    return o;
}

Canvas* Canvas::rootCanvasOf(const GameObject& o) {
    Canvas* found = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) found = c;
    return found;
}

namespace {
bool live(const Component& c) { return c.isActiveAndEnabled() && !c.destroyed(); }

// A subtree drawn after the rest of its draw group's tree, with the context it had in place.
struct DrawnLater {
    const GameObject* object;
    DrawContext at;
};

template <class T> bool has(const GameObject& o) {
    const T* c = o.getComponent<T>();
    return c && live(*c);
}

// One UI object and its subtree: the groups' alpha, then the object's drawables in component
// order, then the children in tree order (so later ones end on top). Inside a draw group
// (`later` set), an object marked DrawnOverGroup waits until the group's tree is drawn.
void drawTree(const GameObject& o, const DrawContext& at, std::vector<DrawnLater>* later = nullptr) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    if (later && has<DrawnOverGroup>(o)) {
        later->push_back({&o, at});
        return;
    }
    float alpha = at.alpha();
    // The cached lookups first: most objects have no group and many draw nothing, and a type
    // test per component of every object each frame is what large boards pay for.
    if (o.getComponent<CanvasGroup>())
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && live(*g))
                alpha = (g->ignoreParentGroups ? 1.0f : alpha) * std::clamp(g->alpha, 0.0f, 1.0f);
    DrawContext here = at.at(at.matrix(), alpha);
    if (alpha > 0 && o.getComponent<Drawable>())
        for (const auto& c : o.components()) {
            if (!live(*c)) continue;
            if (auto* d = dynamic_cast<const Drawable*>(c.get()); d && d->drawsInLayer()) d->draw(here);
        }
    if (has<DrawGroup>(o)) {
        std::vector<DrawnLater> mine;
        for (const auto& child : o.children())
            drawTree(*child, at.at(at.matrix() * child->transform().localMatrix(), alpha), &mine);
        for (const DrawnLater& d : mine) drawTree(*d.object, d.at); // (a group inside it orders its own)
        return;
    }
    for (const auto& child : o.children())
        drawTree(*child, at.at(at.matrix() * child->transform().localMatrix(), alpha), later);
}
} // namespace

void Canvas::draw(DrawContext& context) const { drawTree(gameObject(), context.asLayer()); }

bool Canvas::isRoot() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

} // namespace engine
