/*
 * Describes the live objects of a scene as JSON text. toJson walks the runtime's objects, skips
 * inactive and destroyed ones, and builds an entry for each from the helpers for rectangle,
 * visibility and type name. write sends the same text to a file. Nothing is kept between calls, so
 * each dump shows the scene as it is at that moment.
 */
#include "engine/tools/TreeDump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

// Rounding is done in double: a float such as 0.1f widened as it is would print a long tail of
// digits, while this gives 0.1.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// Takes the smallest upright box round the corners, in whatever order they come. A 100 × 100
// square turned by 45 degrees is reported as about 141.42 × 141.42, with its centre unchanged.
Json rectJson(const Vec2 (&corners)[4]) {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {{"x", rounded(lo.x)}, {"y", rounded(lo.y)}, {"w", rounded(hi.x - lo.x)}, {"h", rounded(hi.y - lo.y)}};
}

// The rectangle an object covers on the canvas, when it has one.
bool canvasRect(const GameObject& o, Json& out) {
    Vec2 c[4];
    // All four corners are converted, not just two opposite ones, because a rotated rectangle can
    // have its extremes at any of them.
    if (const auto* rt = o.getComponent<RectTransform>()) {
        const Rect r = rt->rect();
        c[0] = rt->localToCanvas({r.x, r.y});
        c[1] = rt->localToCanvas({r.x, r.y + r.h});
        c[2] = rt->localToCanvas({r.x + r.w, r.y + r.h});
        c[3] = rt->localToCanvas({r.x + r.w, r.y});
        out = rectJson(c);
        return true;
    }
    if (const auto* s = o.getComponent<SpriteRenderer>()) {
        const Camera* cam = Camera::main();
        // Without a camera a sprite has no place on the canvas, so its entry gets no "rect".
        if (!cam) return false;
        const Rect b = s->worldBounds();
        c[0] = cam->worldToCanvas({b.x, b.y, 0});
        c[1] = cam->worldToCanvas({b.x, b.y + b.h, 0});
        c[2] = cam->worldToCanvas({b.x + b.w, b.y + b.h, 0});
        c[3] = cam->worldToCanvas({b.x + b.w, b.y, 0});
        out = rectJson(c);
        return true;
    }
    return false;
}

// Shown: no group above fades it out, and what it draws (if anything) is enabled and not
// transparent.
bool shown(const GameObject& o) {
    if (CanvasGroup::alphaOf(o) <= 0) return false;
    // The first kind of drawing component found decides, and the later ones are not looked at.
    if (const auto* g = o.getComponent<Graphic>()) return g->enabled() && g->effectiveColor().a > 0;
    if (const auto* s = o.getComponent<SpriteRenderer>()) return s->enabled() && s->color.a > 0;
    if (const auto* t = o.getComponent<TextMesh>()) return t->enabled() && t->color.a > 0;
    // An object that draws nothing itself, such as a plain container, counts as shown unless a
    // group fades it.
    return true;
}
} // namespace

std::string TreeDump::typeName(const std::type_info& type) {
    int status = 0;
    // The returned buffer is allocated with malloc and belongs to the caller, hence the free
    // below, which also accepts the null of a failed call. In that case the raw name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop the namespaces, not those inside template arguments.
    size_t start = 0;
    // Counts open angle brackets, so that only "::" outside them moves start: "engine::Button"
    // becomes "Button", and "a::Box<b::C>" becomes "Box<b::C>".
    int depth = 0;
    // Written as i + 1 < size because the loop reads name[i + 1], and because size() - 1 would
    // wrap round for an empty name.
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string TreeDump::toJson(const Runtime& runtime) {
    Json objects = Json::array();
    runtime.visit([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return false;
        Json entry;
        entry["path"] = o.path();
        Json components = Json::array();
        for (const auto& c : o.components()) {
            // Through this reference typeid gives the component's actual class, not Component.
            const Component& component = *c;
            if (!component.destroyed()) components.push_back(typeName(typeid(component)));
        }
        entry["components"] = std::move(components);
        entry["shown"] = shown(o);
        // canvasRect fills r only when it returns true, so the key is left out for objects without
        // a rectangle; readers must not count on it.
        if (Json r; canvasRect(o, r)) entry["rect"] = std::move(r);
        if (const auto* t = o.getComponent<Text>()) entry["text"] = t->text;
        else if (const auto* tm = o.getComponent<TextMesh>()) entry["text"] = tm->text;
        if (const auto* b = o.getComponent<Button>()) entry["interactable"] = b->isInteractable();
        // The picture an image shows, by name: what a card or an option carries.
        if (const auto* img = o.getComponent<Image>(); img && img->picture) entry["picture"] = img->picture->name;
        objects.push_back(std::move(entry));
        return true;
    });
    const Vec2 canvas = Canvas::size();
    // The ordered JSON type keeps keys in the order they are set here, which keeps the output
    // steady between dumps.
    Json root;
    root["scene"] = runtime.activeSceneName();
    root["frame"] = runtime.frame();
    root["canvas"] = {{"width", rounded(canvas.x)}, {"height", rounded(canvas.y)}};
    root["objects"] = std::move(objects);
    // dump throws on strings that are not valid UTF-8, so object names and texts have to be.
    return root.dump(2) + "\n";
}

bool TreeDump::write(const Runtime& runtime, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << toJson(runtime);
    // One test covers both a file that did not open and a write that failed, as either leaves the
    // stream in a failed state.
    if (!out) {
        Log::error(Log::cat("The object tree cannot be written to '", path, "'"));
        return false;
    }
    return true;
}

} // namespace engine
