/*
 * Divides the area, less its gaps, into columns and rows, and searches other column counts only
 * when the preferred one gives too small a tile.
 */
#include "shell/MenuGrid.h"

#include <algorithm>

namespace zintaro {
namespace {
constexpr float kMaxTileAspect = 1.8f;

engine::Vec2 tileFor(int count, int columns, engine::Vec2 area, engine::Vec2 spacing) {
    // Rounds up for a part-filled last row: 12 tiles in 5 columns make 3 rows.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const float w = (area.x - spacing.x * (columns - 1)) / columns;
    const float h = (area.y - spacing.y * (rows - 1)) / rows;
    return {std::min(w, h * kMaxTileAspect), h};
}

float smallerSide(engine::Vec2 v) { return std::min(v.x, v.y); }
} // namespace

MenuGridShape menuGridShape(int count, engine::Vec2 area, int preferredColumns, engine::Vec2 spacing) {
    // Keeps clamp's upper bound from falling below 1 when there are no games.
    count = std::max(1, count);
    MenuGridShape shape;
    shape.columns = std::clamp(preferredColumns, 1, count);
    shape.cell = tileFor(count, shape.columns, area, spacing);
    if (smallerSide(shape.cell) < kMinMenuTile) {
        for (int columns = 1; columns <= count; ++columns) {
            const engine::Vec2 cell = tileFor(count, columns, area, spacing);
            // On a tie the earlier shape stays: the preferred one, or the one with fewer columns.
            if (smallerSide(cell) > smallerSide(shape.cell)) shape = {columns, cell};
        }
    }
    shape.cell = {std::max(kMinMenuTile, shape.cell.x), std::max(kMinMenuTile, shape.cell.y)};
    return shape;
}

} // namespace zintaro
