#pragma once
// What a child meets on the frame just laid out, checked as a finger and an eye would, for any
// scene at any window shape:
//   - every control (an object that takes presses: a button, a hold gate…) that can be reached
//     lies whole inside the canvas;
//   - a control's centre is not covered by another control of its layer (a finger would press
//     that one);
//   - no two reachable controls overlap;
//   - every shown text lies inside the canvas and is drawn at least kReadableText units high;
//   - every shown picture and meter lies inside the canvas (its opaque part: art keeps clear
//     margins);
//   - a press at the centre of a control's drawn rectangle reaches that control: a UI control
//     through the pointer hit, a press area of the world (a Pressable behind a PressRouter)
//     through the router, so a press area that is not where the drawing is shows;
//   - no text cuts a word between its letters or ends on a lone Chinese character;
//   - no text's ink overlaps another text's or a reachable control of its layer.
// A control under a dialog's dim is not reachable by design and is left out. Each fault is one
// line naming the objects; no faults means an empty list.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/gfx/TextRaster.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "games/common/PressAreas.h"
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

// A press area of the world: a Pressable that a PressRouter hands presses to.
inline bool isWorldControl(const engine::GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && dynamic_cast<const zintaro::common::Pressable*>(c.get())) return true;
    return false;
}

inline const engine::GameObject* worldControlOf(const engine::GameObject* o) {
    for (; o; o = o->parent())
        if (isWorldControl(*o)) return o;
    return nullptr;
}

inline bool shown(const engine::Graphic& g) {
    return g.enabled() && g.color.a > 0 && engine::CanvasGroup::alphaOf(g.gameObject()) > 0;
}

inline engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    if (a.w <= 0 && a.h <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Where a control is drawn: its own shown graphic, else the shown graphics below it, else its
// rectangle.
inline engine::Rect drawnRect(const engine::GameObject& o) {
    const auto* rt = o.getComponent<engine::RectTransform>();
    if (const auto* g = o.getComponent<engine::Graphic>(); g && shown(*g) && rt) return canvasRect(*rt);
    engine::Rect out{};
    const std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& p) {
        for (const auto& child : p.children()) {
            if (!child->activeSelf()) continue;
            const auto* g = child->getComponent<engine::Graphic>();
            const auto* crt = child->getComponent<engine::RectTransform>();
            if (g && crt && shown(*g)) out = unite(out, canvasRect(*crt));
            walk(*child);
        }
    };
    walk(o);
    if (out.w > 0 || out.h > 0) return out;
    return rt ? canvasRect(*rt) : engine::Rect{};
}

// The part of an image's rectangle its picture's opaque pixels cover (art often keeps a clear
// margin: a puzzle piece's room for its knobs).
inline engine::Rect opaquePart(const engine::Image& img, const engine::Rect& r) {
    const engine::Bitmap* b = img.picture && img.picture->bitmap ? img.picture->bitmap.get() : nullptr;
    if (!b || b->empty() || img.type != engine::Image::Type::Simple) return r;
    int x0 = b->width, y0 = b->height, x1 = -1, y1 = -1;
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            if (b->pixels[(static_cast<std::size_t>(y) * b->width + x) * 4 + 3] > 8) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    const float fw = r.w / b->width, fh = r.h / b->height; // bitmap rows run top down
    return {r.x + x0 * fw, r.y + (b->height - 1 - y1) * fh, (x1 - x0 + 1) * fw, (y1 - y0 + 1) * fh};
}

// A text's ink in canvas units: its drawn block, mapped like its rectangle.
inline engine::Rect inkRect(const engine::Text& t) {
    const auto* rt = t.rectTransform();
    const engine::Rect own = rt->rect(), block = t.drawnBlock();
    const engine::Rect r = canvasRect(*rt);
    const float sx = own.w > 0 ? r.w / own.w : 1, sy = own.h > 0 ? r.h / own.h : 1;
    return {r.x + (block.x - own.x) * sx, r.y + (block.y - own.y) * sy, block.w * sx, block.h * sy};
}

// A last line of one Chinese character (its punctuation aside), as in "来!".
inline bool endsOnLoneCharacter(const engine::TextLayout& l) {
    if (l.lines.size() < 2) return false;
    int body = 0;
    bool chinese = false;
    for (char32_t c : engine::decodeUtf8(l.lines.back())) {
        if (c == U' ' || std::u32string_view(U",.!?;:)、。，！？；：）").find(c) != std::u32string_view::npos) continue;
        ++body;
        chinese = engine::TextRaster::breaksAnywhere(c);
    }
    return body == 1 && chinese;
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
    std::vector<const engine::GameObject*> pressAreas;
    engine.runtime().visit([&](engine::GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return false;
        if (!engine::Canvas::rootCanvasOf(o)) return true;
        const auto* rt = o.getComponent<engine::RectTransform>();
        if (!rt) return true;
        if (const auto* t = o.getComponent<engine::Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0)
            texts.push_back(&o);
        if (const auto* img = o.getComponent<engine::Image>(); img && shown(*img) && img->picture &&
                                                                 (img->type == engine::Image::Type::Filled ||
                                                                  img->picture->name.rfind("ui:", 0) != 0)) {
            const engine::Rect whole = canvasRect(*rt);
            const engine::Rect r = insideCanvas(whole) ? whole : opaquePart(*img, whole);
            const engine::Vec2 canvas = engine::Canvas::size();
            // Wholly off the canvas is parked out of sight (a screen slid away, a ball before it
            // rolls in): not shown. A picture bigger than the canvas is no parked one.
            const bool parked = (r.x >= canvas.x || r.y >= canvas.y || r.x + r.w <= 0 || r.y + r.h <= 0) &&
                                r.w <= canvas.x && r.h <= canvas.y;
            // Concentration's ball rolls in from beyond the track's end and out again.
            const bool rollingBall = o.path() == "Canvas/Board/Pista/Pelota";
            if (!parked && !rollingBall && !insideCanvas(r))
                faults.push_back(o.path() + " (\"" + img->picture->name + "\") " + describe(r) + " is not whole on the canvas");
        }
        if (isWorldControl(o) && o.getComponent<engine::Shape>()) pressAreas.push_back(&o);
        if (!isControl(o) || isCatcher(o)) return true;
        const engine::Rect r = canvasRect(*rt);
        const engine::Rect drawn = drawnRect(o);
        const engine::Vec2 centre{drawn.x + drawn.w / 2, drawn.y + drawn.h / 2};
        const engine::UiSystem::Hit hit = engine.ui().raycast(centre);
        if (!hit) faults.push_back(o.path() + " takes no press at the centre of its drawing " + describe(drawn));
        if (hit) {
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
    // A press at the centre of a press area's drawing goes through the router over it.
    for (const engine::GameObject* o : pressAreas) {
        const engine::Rect drawn = drawnRect(*o);
        const engine::Vec2 centre{drawn.x + drawn.w / 2, drawn.y + drawn.h / 2};
        const engine::UiSystem::Hit hit = engine.ui().raycast(centre);
        if (!hit) continue;
        const engine::GameObject* top = &hit.graphic->gameObject();
        const auto* router = top->getComponent<zintaro::common::PressRouter>();
        if (!router) {
            if (!related(top, o) && engine::Canvas::rootCanvasOf(*top) == engine::Canvas::rootCanvasOf(*o) && controlOf(top))
                faults.push_back(o->path() + " is covered by the control " + controlOf(top)->path());
            continue;
        }
        const engine::Shape* area = router->areaAt(centre);
        const engine::GameObject* taker = area ? worldControlOf(&area->gameObject()) : nullptr;
        if (taker == o) continue;
        if (!taker) {
            // A panel that keeps presses off what lies behind it covers on purpose, unless it is
            // the control's own panel.
            if (area && o->isDescendantOf(&area->gameObject()))
                faults.push_back(o->path() + " " + describe(drawn) + ": a press at its centre goes to its panel " +
                                 area->gameObject().path());
            else if (!area)
                faults.push_back(o->path() + " " + describe(drawn) + " takes no press at the centre of its drawing");
            continue;
        }
        // A piece lying on a board takes the board's presses where it lies; a control drawn
        // over the point (a button on a panel over hidden pictures) takes them where it shows.
        const engine::Rect takerRect = drawnRect(*taker);
        const bool lyingOn = takerRect.x >= drawn.x && takerRect.y >= drawn.y &&
                             takerRect.x + takerRect.w <= drawn.x + drawn.w && takerRect.y + takerRect.h <= drawn.y + drawn.h;
        const bool drawnOver = centre.x >= takerRect.x && centre.y >= takerRect.y && centre.x <= takerRect.x + takerRect.w &&
                               centre.y <= takerRect.y + takerRect.h;
        if (!lyingOn && !drawnOver)
            faults.push_back(o->path() + " " + describe(drawn) + ": a press at its centre goes to " + taker->path());
    }
    std::vector<std::pair<const engine::GameObject*, engine::Rect>> inks;
    for (const engine::GameObject* o : texts) {
        const auto* rt = o->getComponent<engine::RectTransform>();
        const auto* t = o->getComponent<engine::Text>();
        const engine::Rect r = canvasRect(*rt);
        if (engine::CanvasGroup::alphaOf(*o) > 0) {
            const engine::TextLayout l = t->drawnLayout();
            if (l.wordCut) faults.push_back(o->path() + " \"" + t->text + "\" cuts a word between its letters");
            if (endsOnLoneCharacter(l))
                faults.push_back(o->path() + " \"" + t->text + "\" ends on a lone \"" + l.lines.back() + "\"");
            const engine::Rect ink = inkRect(*t);
            for (const auto& [other, otherInk] : inks)
                if (!related(o, other) && engine::Canvas::rootCanvasOf(*o) == engine::Canvas::rootCanvasOf(*other) &&
                    overlap(ink, otherInk))
                    faults.push_back(o->path() + " \"" + t->text + "\" " + describe(ink) + " overlaps the text " +
                                     other->path() + " " + describe(otherInk));
            for (const Control& c : reachable)
                if (!related(o, c.object) && engine::Canvas::rootCanvasOf(*o) == engine::Canvas::rootCanvasOf(*c.object) &&
                    overlap(ink, c.rect))
                    faults.push_back(o->path() + " \"" + t->text + "\" " + describe(ink) + " overlaps the control " +
                                     c.object->path() + " " + describe(c.rect));
            inks.emplace_back(o, ink);
        }
        if (!insideCanvas(r)) faults.push_back(o->path() + " \"" + t->text + "\" " + describe(r) + " is not whole on the canvas");
        const float ownHeight = rt->rect().h;
        const float scale = ownHeight > 0 ? r.h / ownHeight : 1;
        const float drawn = t->resolvedFontSize() * scale;
        if (drawn < kReadableText - 0.01f) // float rounding of a text drawn at the smallest readable size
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
