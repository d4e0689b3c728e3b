#pragma once
// Where the cards and tiles of a board go: one square size for every cell, optional gaps, and
// the grid centred in the board's rectangle. Plain arithmetic, no engine types, so the layout
// is tested on its own and shared by Memory, Memory 2 and Mines.
#include <vector>

namespace zintaro::common {

struct CardCell {
    int number = 0;  // row * columns + column
    int column = 0;
    int row = 0;
    float x = 0, y = 0; // the cell's corner, measured from the board's origin corner
};

struct CardGridLayout {
    int columns = 0;
    int rows = 0;
    float cell = 0; // side of each square cell
    float gap = 0;  // space between cells and around the grid
    float step = 0; // cell + gap
    float x0 = 0, y0 = 0;

    // Cards with gaps: the cell leaves room for one more column and row, the gap is a share
    // of the cell, and the whole grid is centred in width × height.
    static CardGridLayout withGaps(float width, float height, int columns, int rows);
    // Fields packed edge to edge (the minesweeper board), centred the same way.
    static CardGridLayout packed(float width, float height, int columns, int rows);

    // An empty layout (no cells) when the board has no rows or no columns.
    bool empty() const { return columns <= 0 || rows <= 0 || cell <= 0; }
    int count() const { return empty() ? 0 : columns * rows; }
    float gridWidth() const { return columns * cell + (columns + 1) * gap; }
    float gridHeight() const { return rows * cell + (rows + 1) * gap; }

    CardCell at(int column, int row) const;
    // Every cell, row by row: cell number n is at index n.
    std::vector<CardCell> cells() const;
};

} // namespace zintaro::common
