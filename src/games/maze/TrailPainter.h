#pragma once
// The trail on the maze's tiles. Each tile carries a TrailPainter on its trigger area; when the
// ball enters a tile, the trail grows from the tile it was in last to this one (both centres and
// the connector between them are shown), or, when this tile is already on the trail (the ball
// went back), the last tile's centre and the connector between the two are hidden again.
// The first tile of a round only becomes the trail's start: it is painted once the ball moves on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace zintaro::maze {

class MazeGame;

class TrailPainter : public engine::Behaviour<TrailPainter>, public engine::TriggerListener {
public:
    engine::Ref<MazeGame> game; // holds the trail's last tile, shared by every tile

    void onTriggerBegin(engine::Shape& mine, engine::Shape& other) override;

    // Paints (or erases) the trail from the tile `from` to the tile `to`, two tiles of the board
    // side by side. Children of a tile: "center", "up", "down", "left", "right".
    static void paint(engine::GameObject& from, engine::GameObject& to);
};

} // namespace zintaro::maze
