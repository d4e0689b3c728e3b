#pragma once
// Draws one maze tile in a single pass: the trail marks that are shown, then the walls that are
// there. The pieces are plain child objects whose active flag is the state ("center", "up",
// "down", "left", "right" for the trail; "N", "S", "E", "W" for the walls, each with its solid
// box); drawing them here spares the board a rectangle and a picture per piece, which keeps the
// largest maze (450 tiles) cheap to lay out and draw.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace zintaro::maze {

class TileView : public engine::Behaviour<TileView, engine::Graphic> {
public:
    enum Wall { North, South, East, West };       // top, bottom, right, left
    enum Mark { Centre, Up, Down, Left, Right };

    TileView() { raycastTarget = false; }

    float cellSize = 100; // the tile's edge in its own units
    engine::Color wallColor = engine::Color::black();
    engine::Color trailColor = engine::Color::white();
    std::array<engine::Ref<engine::GameObject>, 4> walls;
    std::array<engine::Ref<engine::GameObject>, 5> marks;

    // Walls are drawn a little bolder than their 5-unit shapes, and overlap at the corners.
    static float wallThickness(float cell) { return 5.0f + 0.03f * cell; }
    // Where each piece lies in the tile's space (centre at the origin).
    engine::Rect wallRect(int wall) const;
    engine::Rect markRect(int mark) const;

    void draw(engine::DrawContext& context) const override;
};

} // namespace zintaro::maze
