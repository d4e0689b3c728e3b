#pragma once
// How UI and world texts map onto the text renderer's styles.
#include "engine/gfx/TextRaster.h"
#include "engine/ui/Text.h"

namespace engine {

inline TextHAlign horizontalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TextHAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return TextHAlign::Right;
    default: return TextHAlign::Center;
    }
}

// 0 top, 1 middle, 2 bottom.
inline int verticalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return 0;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 2;
    default: return 1;
    }
}

inline Rgba rgbaOf(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// The style of a UI text at a font size, wrapped at wrapWidth units (0: not wrapped).
inline TextStyle textStyleOf(const Text& t, float size, float wrapWidth) {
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

} // namespace engine
