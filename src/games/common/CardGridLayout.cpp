#include "games/common/CardGridLayout.h"

#include <algorithm>

namespace zintaro::common {

namespace {
// Cells as large as the board allows with one cell's room to spare in each direction; with
// gaps, a gap between cells and round the edge. The grid is centred either way.
CardGridLayout makeLayout(float width, float height, int columns, int rows, bool withGaps) {
    CardGridLayout l;
    if (rows <= 0 || columns <= 0 || width <= 0 || height <= 0) return l;
    l.columns = columns;
    l.rows = rows;
    const float c = static_cast<float>(columns), r = static_cast<float>(rows);
    l.cell = std::min(width / (c + 1), height / (r + 1));
    l.gap = withGaps ? std::min(l.cell / (c + 1), l.cell / (r + 1)) : 0.0f;
    l.step = l.cell + l.gap;
    l.x0 = l.gap + (width - c * l.cell - (c + 1) * l.gap) * 0.5f;
    l.y0 = l.gap + (height - r * l.cell - (r + 1) * l.gap) * 0.5f;
    return l;
}
} // namespace

CardGridLayout CardGridLayout::withGaps(float width, float height, int columns, int rows) {
    return makeLayout(width, height, columns, rows, true);
}

CardGridLayout CardGridLayout::packed(float width, float height, int columns, int rows) {
    return makeLayout(width, height, columns, rows, false);
}

CardCell CardGridLayout::at(int column, int row) const {
    return {row * columns + column, column, row, x0 + step * column, y0 + step * row};
}

std::vector<CardCell> CardGridLayout::cells() const {
    std::vector<CardCell> out;
    out.reserve(static_cast<size_t>(count()));
    for (int r = 0; r < rows && !empty(); ++r)
        for (int k = 0; k < columns; ++k) out.push_back(at(k, r));
    return out;
}

} // namespace zintaro::common
