#pragma once
// Pictures and texts placed in the world. Smaller z is nearer the viewer and drawn later;
// sortingOrder breaks ties (higher on top).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/ui/Text.h"

namespace engine {

class SpriteRenderer : public Behaviour<SpriteRenderer> {
public:
    PictureRef picture;
    Color color = Color::white();
    Vec2 size{1, 1};   // world units, before the transform's scale
    int sortingOrder = 0;
    bool flipX = false;

    // The sprite's bounds in world units (axis aligned, after rotation and scale).
    Rect worldBounds() const;
};

class TextMesh : public Behaviour<TextMesh> {
public:
    std::string text;
    float fontSize = 0.5f; // world units
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    int sortingOrder = 0;
};

} // namespace engine
