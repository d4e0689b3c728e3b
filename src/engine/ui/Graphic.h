#pragma once
// Something drawn in a UI rectangle, with a tint and a choice to take pointer hits. Its canvas
// draws it in tree order (draw() gets the object's space and the groups' alpha).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component, public Drawable {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return getComponent<RectTransform>(); }
    // Colour multiplied in by a button's state (normal, pressed…); white when none.
    Color stateTint = Color::white();
    Color effectiveColor() const { return color * stateTint; }

    bool drawsInLayer() const override { return true; }
    void draw(DrawContext&) const override {}
};

} // namespace engine
