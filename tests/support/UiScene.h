#pragma once
// Small builders for UI test scenes: boxes placed by their centre in the parent's rectangle
// (anchored at the parent's lower-left corner), and their rectangle read back in canvas units.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

inline engine::RectTransform* uiBox(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                                    engine::Vec2 size) {
    engine::GameObject* o = engine::GameObject::create(name, parent);
    auto* rt = o->addComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->anchoredPosition = centre;
    rt->refresh();
    return rt;
}

inline engine::Image* uiImage(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                              engine::Vec2 size) {
    return uiBox(name, parent, centre, size)->gameObject().addComponent<engine::Image>();
}

// The axis-aligned rectangle a UI object covers, in canvas units.
inline engine::Rect canvasRect(const engine::RectTransform& rt) {
    engine::Vec2 c[4];
    rt.worldCorners(c);
    engine::Vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace testsupport
