#pragma once
// Where the Sudoku screen's parts go for a canvas of any shape: the grid and the button panel
// side by side on wide canvases (the panel three or two buttons wide), stacked (grid on top) on
// tall ones, whichever gives the bigger tap targets. The top-left corner stays free for the exit button. Plain arithmetic, no
// engine types.
#include <array>

namespace zintaro::sudoku {

struct SudokuLayout {
    // A rectangle in canvas units: lower-left corner, y up.
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
    };

    // The corner kept for the exit button: from the top-left, this wide and this high.
    static constexpr float kExitWidth = 114;
    static constexpr float kExitHeight = 110;
    // The grid's proportions, in cell sides: the frame around it, the thin lines between cells
    // and the thick lines between the 3x3 boxes.
    static constexpr float kBorder = 0.12f;
    static constexpr float kThinLine = 0.035f;
    static constexpr float kThickLine = 0.2f;
    static constexpr float kGridUnits = 9 + 2 * kBorder + 6 * kThinLine + 2 * kThickLine;

    bool stacked = false; // the panel under the grid (tall canvases)
    Box grid;
    std::array<Box, 9> digits; // the number buttons 1..9
    Box erase, help, check, clock;
    Box title; // empty when there is no room for it
    float cellSide = 0;   // side of one grid cell
    float buttonSide = 0; // height of the panel's buttons

    // The layout for a canvas of width × height.
    static SudokuLayout make(float width, float height);
    // The panel beside the grid with its digits in rows of `columns`.
    static SudokuLayout sideBySide(float width, float height, int columns);
    static SudokuLayout stackedLayout(float width, float height);

    // A cell's rectangle as fractions of the grid's rectangle (row 0 at the top, column 0 at
    // the left): {x, y, w, h} with y up.
    static Box cellFraction(int row, int column);

    // The smaller of a cell and a button: what the layout is judged by.
    float smallestTarget() const { return cellSide < buttonSide ? cellSide : buttonSide; }
};

} // namespace zintaro::sudoku
