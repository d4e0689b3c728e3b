#pragma once
// A UI text: UTF-8, drawn with the app's font (which covers Chinese, Spanish and Portuguese).
#include <string>

#include "engine/gfx/TextRaster.h"
#include "engine/gfx/TextStyles.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Behaviour<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;          // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;             // wrap at the rectangle's width
    float lineSpacing = 1.0f;
    // Shrinks the font (down to minSize) until the text fits its rectangle.
    bool bestFit = false;
    float minSize = 10;
    Color outlineColor = Color::clear(); // a soft outline when its alpha is above 0
    float outlineWidth = 0;

    void setText(std::string t) { text = std::move(t); }

    // Size the text needs: its width on one line, and its height when wrapped at the
    // rectangle's current width (or unwrapped).
    float preferredWidth() const;
    float preferredHeight() const;
    // The font size actually used after best fit.
    float resolvedFontSize() const;
    // The lines as drawn (at the resolved size, wrapped at the rectangle's width), and the
    // block they fill in the object's space: where the ink is, not the whole rectangle.
    TextLayout drawnLayout() const;
    Rect drawnBlock() const;

    void draw(DrawContext& context) const override;
};

// The style of a UI text at a font size, wrapped at wrapWidth units (0: not wrapped).
TextStyle textStyleOf(const Text& t, float size, float wrapWidth);

} // namespace engine
