#include "engine/ui/Canvas.h"

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Vec2 g_windowPixels{1280, 720};
} // namespace

Vec2 Canvas::size() {
    const float aspect = g_windowPixels.y > 0 ? g_windowPixels.x / g_windowPixels.y : 16.0f / 9.0f;
    return {kHeight * aspect, kHeight};
}

void Canvas::setWindowSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) g_windowPixels = pixels;
}

Vec2 Canvas::windowSize() { return g_windowPixels; }

float Canvas::pixelScale() { return g_windowPixels.y / kHeight; }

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

bool Canvas::isRoot() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

} // namespace engine
