#pragma once
// The shape of the menu's grid of game tiles: how many columns, and how big a tile, for a
// number of games in the room the window leaves. Plain arithmetic, no engine objects.
#include "engine/core/Math.h"

namespace zintaro {

struct MenuGridShape {
    int columns = 1;
    engine::Vec2 cell{}; // a tile's size in canvas units
};

// The smallest side a tile may have: a small child's fingertip hits it.
inline constexpr float kMinMenuTile = 64;

// count tiles in area (canvas units, padding already taken off) with spacing between them. A
// tile is as wide as its column but at most 1.8 times as wide as it is high. preferredColumns
// (4 on landscape windows, 3 on narrow ones: the twelve games' grid) is kept while its tiles are
// at least kMinMenuTile on both sides; otherwise the column count with the largest smallest side
// is taken. Tiles never get smaller than kMinMenuTile: when nothing fits, the grid outgrows the
// area.
MenuGridShape menuGridShape(int count, engine::Vec2 area, int preferredColumns, engine::Vec2 spacing);

} // namespace zintaro
