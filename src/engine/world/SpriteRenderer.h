#pragma once
// Pictures and texts placed in the world. Smaller z is nearer the viewer and drawn later;
// sortingOrder breaks ties (higher on top).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/TextStyles.h"
#include "engine/render/Drawable.h"

namespace engine {

class SpriteRenderer : public Behaviour<SpriteRenderer>, public Drawable {
public:
    PictureRef picture;
    Color color = Color::white();
    Vec2 size{1, 1};   // world units, before the transform's scale
    int sortingOrder = 0;
    bool flipX = false;

    // The sprite's bounds in world units (axis aligned, after rotation and scale).
    Rect worldBounds() const;

    DrawPass scenePass() const override { return DrawPass::World; }
    int drawOrder() const override { return sortingOrder; }
    void draw(DrawContext& context) const override;
};

class TextMesh : public Behaviour<TextMesh>, public Drawable {
public:
    std::string text;
    float fontSize = 0.5f; // world units
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    int sortingOrder = 0;

    DrawPass scenePass() const override { return DrawPass::World; }
    int drawOrder() const override { return sortingOrder; }
    void draw(DrawContext& context) const override;
};

} // namespace engine
