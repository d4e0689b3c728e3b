#pragma once
// The puzzle's numbers by difficulty and window shape, and where its board and tray go on a
// canvas of any shape. Plain arithmetic, no engine types.
//
// The board is drawn in board units (kBoardUnits across) and scaled to its place; the tray's
// cells have the table's size in tray units and the whole tray is scaled to fit its place (never
// above 1), so a tray piece keeps its share of a cell whatever the window.
namespace zintaro::puzzle {

struct PuzzleSetup {
    int side = 5;            // pieces per row and column
    int pieces = 25;         // side × side
    float cellWidth = 100;   // the tray's cell, tray units
    float cellHeight = 100;
    float snapSide = 100;    // the snap square's side, board units
    float step = 0.1f;       // seconds between two pieces leaving the board or reaching the tray

    // By the difficulty index (anything but 1 and 2 plays as 3) and the canvas's width / height.
    static PuzzleSetup forDifficulty(int difficulty, float aspect);
};

struct PuzzleLayout {
    static constexpr float kBoardUnits = 420; // the board's side in board units
    static constexpr float kTopBand = 110;    // kept along the top: exit button, title, help
    static constexpr float kMargin = 26;      // around the board and the tray (their frames fit in it)
    static constexpr float kGap = 40;         // between the board and the tray

    // A rectangle in canvas units: lower-left corner, y up.
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
        float centreX() const { return x + w / 2; }
        float centreY() const { return y + h / 2; }
    };

    bool stacked = false;  // the tray under the board (tall canvases), else right of it
    Box board;             // square
    Box tray;              // the scaled tray
    int trayColumns = 1, trayRows = 1;
    float boardScale = 1;  // canvas units per board unit
    float trayScale = 1;   // canvas units per tray unit (at most 1)

    // The largest side the board's pictures are drawn at: beyond it they are drawn at this size.
    static constexpr int kLargestPixels = 2048;

    // The snap square's side in canvas units.
    float snapSide(const PuzzleSetup& setup) const { return setup.snapSide * boardScale; }
    // The side in pixels the board's pictures are drawn at for this layout, at pixelScale
    // pixels per canvas unit: a whole number of pixels per cell, so every piece lies on the
    // picture's pixel grid.
    int picturePixels(const PuzzleSetup& setup, float pixelScale) const;

    // The layout that makes the smaller of the two scales the largest, then the board largest.
    static PuzzleLayout make(float width, float height, const PuzzleSetup& setup);
};

} // namespace zintaro::puzzle
