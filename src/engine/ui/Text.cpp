/*
 * Builds a TextStyle from a text's fields and passes it to the shared TextRaster for measuring,
 * fitting and layout, or to the draw context for drawing. The preferred sizes use the font size as
 * set, while drawing and the drawn layout first settle the best-fit size and then style the text
 * with it. Nothing is cached here: each call works from the current fields and rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/gfx/TextRaster.h"

namespace engine {

// The size is a parameter, not read from the text, because callers pass either the set size or the
// one after best fit.
TextStyle textStyleOf(const Text& t, float size, float wrapWidth) {
    TextStyle s;
    s.size = size;
    s.bold = t.bold;
    s.wrapWidth = wrapWidth;
    s.align = horizontalOf(t.alignment);
    s.lineSpacing = t.lineSpacing;
    s.outlineColor = rgbaOf(t.outlineColor);
    s.outlineWidth = t.outlineWidth;
    return s;
}

namespace {
Vec2 boxOf(const Text& t) {
    const RectTransform* rt = t.rectTransform();
    return rt ? rt->size() : Vec2{0, 0};
}
} // namespace

float Text::preferredWidth() const {
    return TextRaster::shared().measureWidth(text, textStyleOf(*this, fontSize, 0));
}

float Text::preferredHeight() const {
    // A missing or zero-width rectangle gives no width to wrap at, so the text is measured
    // unwrapped.
    const float wrapWidth = wrap ? boxOf(*this).x : 0;
    return TextRaster::shared().measureHeight(text, textStyleOf(*this, fontSize, wrapWidth > 0 ? wrapWidth : 0));
}

float Text::resolvedFontSize() const {
    if (!bestFit) return fontSize;
    const Vec2 box = boxOf(*this);
    // No area to fit into: the smaller value wins, so a text set at 8 with minSize 10 stays at 8.
    if (box.x <= 0 || box.y <= 0) return std::min(fontSize, minSize);
    return TextRaster::shared().fitSize(text, textStyleOf(*this, fontSize, wrap ? box.x : 0), box.x, box.y, minSize);
}

TextLayout Text::drawnLayout() const {
    const RectTransform* rt = rectTransform();
    const float w = rt ? rt->rect().w : 0;
    return TextRaster::shared().layout(text, textStyleOf(*this, resolvedFontSize(), wrap && w > 0 ? w : 0));
}

Rect Text::drawnBlock() const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return {};
    const Rect r = rt->rect();
    const TextLayout l = drawnLayout();
    // As the draw list places the rendered block.
    const TextHAlign h = horizontalOf(alignment);
    // 0 is top, 2 is bottom, the rest middle. For a block 40 high in a rectangle from 0 to 100,
    // top is 100, 40 or 70.
    const int v = verticalOf(alignment);
    const float x = h == TextHAlign::Left ? r.x : h == TextHAlign::Right ? r.x + r.w - l.width : r.x + (r.w - l.width) / 2;
    const float top = v == 0 ? r.y + r.h : v == 2 ? r.y + l.height : r.y + (r.h + l.height) / 2;
    return {x, top - l.height, l.width, l.height};
}

void Text::draw(DrawContext& context) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Rect r = rt->rect();
    Color c = effectiveColor();
    c.a *= context.alpha();
    // The size and wrap rule must match drawnLayout(), or drawnBlock() would report a place other
    // than where the text is drawn.
    const TextStyle style = textStyleOf(*this, resolvedFontSize(), wrap && r.w > 0 ? r.w : 0);
    context.text(context.matrix(), r, text, style, verticalOf(alignment), c, &gameObject());
}

} // namespace engine
