#pragma once
// What a child meets on the frame just laid out, checked as a finger and an eye would, for any
// scene at any window shape:
//   - every control (an object that takes presses: a button, a hold gate…) that can be reached
//     lies whole inside the canvas;
//   - a control's centre is not covered by another control of its layer (a finger would press
//     that one);
//   - no two reachable controls overlap;
//   - every shown text lies inside the canvas and is drawn at least kReadableText units high.
// A control under a dialog's dim is not reachable by design and is left out. Each fault is one
// line naming the objects; no faults means an empty list.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/UiKit.h"
#include "support/UiScene.h"

namespace testsupport {

inline constexpr float kReadableText = 12.0f; // canvas units: about 13 px on the smallest window
inline constexpr float kLayoutSlack = 0.5f;   // canvas units of rounding

namespace layoutdetail {

inline bool insideCanvas(const engine::Rect& r) {
    const engine::Vec2 canvas = engine::Canvas::size();
    return r.x >= -kLayoutSlack && r.y >= -kLayoutSlack && r.x + r.w <= canvas.x + kLayoutSlack &&
           r.y + r.h <= canvas.y + kLayoutSlack;
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float e = 1.0f;
    return a.x + a.w > b.x + e && b.x + b.w > a.x + e && a.y + a.h > b.y + e && b.y + b.h > a.y + e;
}

// A catcher takes every press over its area on purpose (a dim, a cover, a press-area catcher):
// what it covers is covered by design, and it overlaps the controls over it by design.
inline bool isCatcher(const engine::GameObject& o) { return o.tag() == zintaro::ui::kPressCatcherTag; }

inline bool isControl(const engine::GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && dynamic_cast<const engine::PointerDownHandler*>(c.get())) return true;
    return false;
}

// The control an object belongs to: itself or the nearest one above it.
inline const engine::GameObject* controlOf(const engine::GameObject* o) {
    for (; o; o = o->parent())
        if (isControl(*o)) return o;
    return nullptr;
}

inline bool related(const engine::GameObject* a, const engine::GameObject* b) {
    return a == b || a->isDescendantOf(b) || b->isDescendantOf(a);
}

inline std::string describe(const engine::Rect& r) {
    return engine::Log::cat("(", std::lround(r.x), ", ", std::lround(r.y), ", ", std::lround(r.w), " x ",
                            std::lround(r.h), ")");
}

} // namespace layoutdetail

inline std::vector<std::string> layoutFaults(engine::Engine& engine) {
    using namespace layoutdetail;
    std::vector<std::string> faults;
    engine.ui().layout();
    struct Control {
        const engine::GameObject* object;
        engine::Rect rect;
    };
    std::vector<Control> reachable;
    std::vector<const engine::GameObject*> texts;
    engine.runtime().visit([&](engine::GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return false;
        if (!engine::Canvas::rootCanvasOf(o)) return true;
        const auto* rt = o.getComponent<engine::RectTransform>();
        if (!rt) return true;
        if (const auto* t = o.getComponent<engine::Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0)
            texts.push_back(&o);
        if (!isControl(o) || isCatcher(o)) return true;
        const engine::Rect r = canvasRect(*rt);
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (const engine::UiSystem::Hit hit = engine.ui().raycast(centre)) {
            const engine::GameObject* top = &hit.graphic->gameObject();
            if (!related(top, &o)) {
                // A control of the same layer over it takes the press a finger meant for it; a
                // dialog or overlay above covers it on purpose.
                const engine::GameObject* other = controlOf(top);
                if (other && !isCatcher(*other) && engine::Canvas::rootCanvasOf(*other) == engine::Canvas::rootCanvasOf(o))
                    faults.push_back(o.path() + " is covered by the control " + other->path());
                return true;
            }
        }
        if (!insideCanvas(r)) faults.push_back(o.path() + " " + describe(r) + " is not whole on the canvas");
        reachable.push_back({&o, r});
        return true;
    });
    for (std::size_t i = 0; i < reachable.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (!related(reachable[i].object, reachable[j].object) && overlap(reachable[i].rect, reachable[j].rect))
                faults.push_back(reachable[i].object->path() + " " + describe(reachable[i].rect) + " overlaps " +
                                 reachable[j].object->path() + " " + describe(reachable[j].rect));
    for (const engine::GameObject* o : texts) {
        const auto* rt = o->getComponent<engine::RectTransform>();
        const auto* t = o->getComponent<engine::Text>();
        const engine::Rect r = canvasRect(*rt);
        if (!insideCanvas(r)) faults.push_back(o->path() + " \"" + t->text + "\" " + describe(r) + " is not whole on the canvas");
        const float ownHeight = rt->rect().h;
        const float scale = ownHeight > 0 ? r.h / ownHeight : 1;
        const float drawn = t->resolvedFontSize() * scale;
        if (drawn < kReadableText)
            faults.push_back(engine::Log::cat(o->path(), " \"", t->text, "\" is drawn ", drawn, " units high"));
    }
    return faults;
}

// The faults as one message, for a test's failure output.
inline std::string joinFaults(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

} // namespace testsupport
