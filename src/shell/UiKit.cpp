/*
 * Builds screens from small steps: one group of functions creates and places objects, another puts
 * images, texts and buttons on them, and bigButton and showNotice combine both. Sizes are in
 * canvas units. Placement comes first, because addBob reads the object's position when it is
 * called. Screens that depend on the window's shape put their placing code in a ShapeLayout, which
 * repeats it when the canvas size changes.
 */
#include "shell/UiKit.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "engine/ui/Canvas.h"

namespace zintaro::ui {
using namespace engine;

GameObject* object(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    // With the pivot on the anchor, position measures from the matching edge or corner of the
    // object. Anchor {0.5, 0} and position {0, 40} put the bottom edge 40 above the parent's
    // bottom, whatever the object's height.
    rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->refresh();
    return o;
}

GameObject* stretched(GameObject* parent, const std::string& name, float inset) {
    GameObject* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->stretch(inset, inset, inset, inset);
    return o;
}

GameObject* spanning(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // Zero size and offset leave exactly the area between the two anchors, so the object grows and
    // shrinks with its parent.
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->refresh();
    return o;
}

void place(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    // A null object, or one without a RectTransform, is left alone.
    if (!rt) return;
    rt->setAnchors(anchor, anchor);
    rt->setPivot(anchor);
    rt->setSize(size);
    rt->setAnchoredPosition(position);
}

void inset(GameObject* o, float left, float bottom, float right, float top) {
    if (auto* rt = o ? o->getComponent<RectTransform>() : nullptr) rt->stretch(left, bottom, right, top);
}

float fitScale(Vec2 design, Vec2 room) {
    if (design.x <= 0 || design.y <= 0) return 1;
    // The tighter direction decides: a design of 800 by 600 in a room of 400 by 600 gives 0.5. The
    // floor of 0.01 keeps the scale positive when the room is zero or negative. An empty design
    // has returned 1 above, before it could divide by zero.
    return std::max(0.01f, std::min({1.0f, room.x / design.x, room.y / design.y}));
}

void setScale(GameObject* o, float scale) {
    if (o) o->transform().setLocalScale(scale);
}

void ShapeLayout::layoutChildren() {
    const Vec2 canvas = Canvas::size();
    if (canvas.x == arrangedFor_.x && canvas.y == arrangedFor_.y) return;
    // Recorded before arrange runs, so a layout pass started from inside it at the same size
    // returns at once. The initial {-1, -1} matches no real canvas, which makes the first pass
    // arrange. A function assigned after that pass waits for the next size change.
    arrangedFor_ = canvas;
    if (arrange) arrange(canvas);
}

ShapeLayout* onCanvasShape(GameObject* o, std::function<void(Vec2 canvas)> arrange) {
    auto* layout = o->addComponent<ShapeLayout>();
    layout->arrange = std::move(arrange);
    return layout;
}

Image* addImage(GameObject* o, const std::string& picture, Color tint, float slicedScale) {
    auto* img = o->addComponent<Image>();
    img->setPicture(picture);
    img->color = tint;
    // Only these three pictures use slicedScale; for others the argument has no effect.
    if (picture == "ui:button" || picture == "ui:panel" || picture == "ui:round") {
        img->type = Image::Type::Sliced;
        img->slicedScale = slicedScale;
    }
    return img;
}

Image* addPicture(GameObject* o, const std::string& picture) {
    auto* img = o->addComponent<Image>();
    img->setPicture(picture);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Text* addText(GameObject* o, const std::string& text, float fontSize, Color color, bool bold) {
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->bestFit = true;
    // Best fit may shrink the text to 14, or not at all when fontSize is already smaller, so the
    // minimum never exceeds the wanted size.
    t->minSize = std::min(fontSize, 14.0f);
    // Near-white counts as white: all three channels must be above 0.9. The outline grows with the
    // text, from 1.5 for sizes up to 21 to about 3.1 at size 44.
    if (color.r > 0.9f && color.g > 0.9f && color.b > 0.9f) {
        t->outlineColor = colors::outline;
        t->outlineWidth = std::max(1.5f, fontSize / 14.0f);
    }
    return t;
}

Button* addButton(GameObject* o, std::function<void()> onClick, const std::string& clickSound) {
    auto* b = o->addComponent<Button>();
    b->clickSound = clickSound;
    if (onClick) b->addListener(std::move(onClick));
    return b;
}

BigButton bigButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                    const std::string& picture, const std::string& label, std::function<void()> onClick,
                    const std::string& clickSound) {
    BigButton out;
    out.object = object(parent, name, anchor, position, size);
    // Corners keep their full size when the shorter side is 150 or more and shrink in proportion
    // below that: a side of 75 gives 0.5.
    const float corner = std::min(1.0f, std::min(size.x, size.y) / 150.0f);
    out.face = addImage(out.object, "ui:button", color, corner);
    out.button = addButton(out.object, std::move(onClick), clickSound);
    const float pad = std::min(size.x, size.y) * 0.12f;
    if (!picture.empty()) {
        GameObject* p = nullptr;
        if (label.empty()) {
            p = stretched(out.object, "Picture", pad);
        } else {
            // The picture is a square as high as the button less its padding. A button of 300 by
            // 100 has pad 12 and side 76.
            const float side = size.y - 2 * pad;
            p = object(out.object, "Picture", {0, 0.5f}, {pad, 3}, {side, side});
        }
        out.picture = addPicture(p, picture);
    }
    if (!label.empty()) {
        GameObject* l = stretched(out.object, "Text", pad * 0.6f);
        if (!picture.empty()) {
            auto* rt = l->getComponent<RectTransform>();
            const float side = size.y - 2 * pad;
            // The label starts to the right of the picture: with pad 12 and side 76 the left inset
            // is 12 + 76 + 6 = 94. This must use the same side as the picture above, or the two
            // overlap.
            rt->stretch(pad + side + pad * 0.5f, pad * 0.6f, pad * 0.6f, pad * 0.6f);
        }
        out.label = addText(l, label, std::min(size.y * 0.42f, 44.0f));
        out.label->wrap = false; // one line, made smaller when it is long
    }
    return out;
}

PictureRef icon(const std::string& kind) {
    static std::map<std::string, PictureRef> cache;
    if (auto it = cache.find(kind); it != cache.end()) return it->second;
    std::string shape = kind;
    if (kind == "play") shape = "triangle";
    // Kinds that are not shapes are looked up as ordinary pictures and do not enter this cache.
    if (!ShapeRasterizer::hasKind(shape)) return Pictures::get(kind);
    ShapeStyle style;
    // Drawn white so that the tint of each image gives the final colour, and one cached picture
    // serves every colour.
    style.fill = Rgba{255, 255, 255};
    PictureRef p = Pictures::fromBitmap("icon:" + kind, ShapeRasterizer::draw(shape, 128, style));
    cache.emplace(kind, p);
    return p;
}

Image* addIcon(GameObject* o, const std::string& kind, Color tint) {
    auto* img = o->addComponent<Image>();
    img->picture = icon(kind);
    img->color = tint;
    img->preserveAspect = true;
    img->raycastTarget = false;
    // The cached picture is not turned; the object is, along with its children. Code that uses
    // icon directly has to do the turning itself.
    if (kind == "play") o->transform().setLocalRotation(-90);
    if (kind == "cross") o->transform().setLocalRotation(45);
    return img;
}

GameObject* blocker(GameObject* parent, const std::string& name, Color color) {
    GameObject* o = stretched(parent, name);
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->raycastTarget = true;
    o->setTag(kPressCatcherTag);
    return o;
}

void showNotice(const std::string& text, float seconds) {
    GameObject* canvas = Canvas::create("Notice", 300);
    // Leaves 12 on each side of a narrow canvas: 360 wide gives a pill of 336, while 664 and wider
    // give 640.
    const float width = std::min(640.0f, Canvas::size().x - 24);
    GameObject* pill = object(canvas, "Pill", {0.5f, 0}, {0, 40}, {width, 84});
    addImage(pill, "ui:round", colors::ink, 0.6f)->raycastTarget = false;
    GameObject* label = stretched(pill, "Text", 14);
    addText(label, text, 32);
    // Destroying the canvas after the delay takes the pill and its label with it, so the caller
    // has nothing to clean up.
    GameObject::destroy(canvas, seconds);
}

void addBob(GameObject* o, float height, float seconds) {
    auto* rt = o->getComponent<RectTransform>();
    // The resting height is read once, here, and the keys are absolute, so the object must be in
    // its final place before this call. With y 40 and the defaults it goes 40, 50 at 1.2 s, and 40
    // again at 2.4 s; equal ends let the loop repeat without a jump.
    const float y = rt ? rt->anchoredPosition.y : o->transform().localPosition().y;
    auto* anim = o->addComponent<Animator>();
    AnimClip clip;
    clip.duration = seconds;
    clip.loop = true;
    clip.loopFor = kDecorationSeconds;
    clip.key(AnimProperty::PositionY, {{0, y}, {seconds / 2, y + height}, {seconds, y}});
    anim->addState("Bob", clip);
    anim->defaultState = "Bob";
}

void addPulse(GameObject* o, float amount, float seconds) {
    auto* anim = o->addComponent<Animator>();
    AnimClip clip;
    clip.duration = seconds;
    clip.loop = true;
    clip.loopFor = kDecorationSeconds;
    // The keys swing around 1, not around the object's current scale: the default amount gives 1,
    // 1.06 and 1.
    clip.key(AnimProperty::Scale, {{0, 1}, {seconds / 2, 1 + amount}, {seconds, 1}});
    anim->addState("Pulse", clip);
    anim->defaultState = "Pulse";
}

} // namespace zintaro::ui
