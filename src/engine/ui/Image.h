#pragma once
// A picture in a UI rectangle: plain, nine-sliced or partly filled.
#include <algorithm>

#include "engine/gfx/Picture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Behaviour<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    PictureRef picture;       // none: a plain rectangle in the tint colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;       // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;
    float slicedScale = 1.0f; // canvas units per border pixel of a sliced picture

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void setFillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }
    void addFillAmount(float d) { setFillAmount(fillAmount_ + d); }

    void setPicture(const std::string& name) { picture = Pictures::get(name); }
    // Sets the rectangle to the picture's size in pixels.
    void setNativeSize();

    void draw(DrawContext& context) const override;

private:
    float fillAmount_ = 1.0f;
};

// A picture drawn as it is (a texture with a UV rectangle).
class RawImage : public Behaviour<RawImage, Graphic> {
public:
    PictureRef picture;
    Rect uvRect{0, 0, 1, 1};

    void draw(DrawContext& context) const override;
};

} // namespace engine
