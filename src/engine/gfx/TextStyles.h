#pragma once
// How texts are anchored in their box, and how anchors and colours map onto the text
// renderer's styles. Shared by the UI texts and the world texts.
#include "engine/core/Math.h"
#include "engine/gfx/TextRaster.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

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

} // namespace engine
