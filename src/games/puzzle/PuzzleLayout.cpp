/*
 * Turns a difficulty and a canvas shape into the puzzle's numbers, then searches for the largest
 * board and tray that fit. PuzzleLayout::make takes its cell size and piece count from the setup,
 * tries both arrangements with each column count and a range of board sides, and better decides
 * which candidate stays. picturePixels then gives the drawing size for the chosen board. Nothing
 * is kept between calls.
 */
#include "games/puzzle/PuzzleLayout.h"

#include <algorithm>
#include <cmath>

namespace zintaro::puzzle {

PuzzleSetup PuzzleSetup::forDifficulty(int difficulty, float aspect) {
    // The tray cell's height by the window's shape: a ≥ 2.0, ≥ 1.7, ≥ 1.6, ≥ 1.5, below.
    const int shape = aspect >= 2.0f ? 0 : aspect >= 1.7f ? 1 : aspect >= 1.6f ? 2 : aspect >= 1.5f ? 3 : 4;
    // A row for each difficulty and a column for each shape: the narrower the canvas, the taller
    // the cell. Difficulty 2 at aspect 1.78 has shape 1 and so height 140.
    static constexpr float kHeights[3][5] = {
        {170, 180, 190, 200, 210},
        {120, 140, 150, 160, 170},
        {100, 110, 120, 130, 140},
    };
    PuzzleSetup s;
    switch (difficulty) {
    case 1:
        s = {3, 9, 160, kHeights[0][shape], 124, 0.3f};
        break;
    case 2:
        s = {4, 16, 120, kHeights[1][shape], 100, 0.2f};
        break;
    default:
        s = {5, 25, aspect < 1.6f ? 95.0f : 100.0f, kHeights[2][shape], 100, 0.1f};
        break;
    }
    return s;
}

namespace {

struct Candidate {
    PuzzleLayout layout;
    float worst = -1; // the smaller scale
};

// Scales within 0.001 of each other count as equal, and then the wider board wins. On a full tie
// the candidate found first stays: side by side before stacked, then fewer columns.
bool better(const Candidate& a, const Candidate& b) {
    constexpr float kSame = 1e-3f;
    if (a.worst > b.worst + kSame) return true;
    if (a.worst < b.worst - kSame) return false;
    return a.layout.board.w > b.layout.board.w;
}

} // namespace

PuzzleLayout PuzzleLayout::make(float width, float height, const PuzzleSetup& setup) {
    const float availW = std::max(1.0f, width - 2 * kMargin);
    const float availH = std::max(1.0f, height - kTopBand - kMargin);
    const int n = std::max(1, setup.pieces);
    Candidate best;
    for (int stacked = 0; stacked < 2; ++stacked)
        for (int columns = 1; columns <= n; ++columns) {
            const int rows = (n + columns - 1) / columns;
            const float trayW = static_cast<float>(columns) * setup.cellWidth;
            const float trayH = static_cast<float>(rows) * setup.cellHeight;
            const float largest = stacked ? std::min(availW, availH - kGap) : std::min(availH, availW - kGap);
            // A smaller board leaves the tray more room, so the search looks for the balance. On
            // 1280 × 720 at difficulty 2, side 584 wins with 4 columns: the tray needs 480 × 560
            // and has 604 × 584, so its scale reaches 1.
            for (float side = std::max(1.0f, largest); side >= 1.0f; side -= 2.0f) {
                const float roomW = stacked ? availW : availW - kGap - side;
                const float roomH = stacked ? availH - kGap - side : availH;
                // Without room the tray's scale would be zero or negative. If no candidate has
                // room, the default layout with empty boxes is returned.
                if (roomW <= 0 || roomH <= 0) continue;
                Candidate c;
                PuzzleLayout& l = c.layout;
                l.stacked = stacked != 0;
                l.trayColumns = columns;
                l.trayRows = rows;
                l.boardScale = side / kBoardUnits;
                l.trayScale = std::min({1.0f, roomW / trayW, roomH / trayH});
                c.worst = std::min(l.boardScale, l.trayScale);
                l.board.w = l.board.h = side;
                l.tray.w = trayW * l.trayScale;
                l.tray.h = trayH * l.trayScale;
                if (!better(c, best)) continue;
                // Side by side: the pair centred across the canvas, each centred in the height
                // under the top band. Stacked: the board under the band, the tray centred
                // in the room below it.
                const float bandTop = height - kTopBand;
                if (l.stacked) {
                    l.board.x = (width - side) / 2;
                    l.board.y = bandTop - side;
                    l.tray.x = (width - l.tray.w) / 2;
                    l.tray.y = kMargin + (l.board.y - kGap - kMargin - l.tray.h) / 2;
                } else {
                    const float left = (width - (side + kGap + l.tray.w)) / 2;
                    l.board.x = left;
                    l.board.y = kMargin + (bandTop - kMargin - side) / 2;
                    l.tray.x = left + side + kGap;
                    l.tray.y = kMargin + (bandTop - kMargin - l.tray.h) / 2;
                }
                best = c;
            }
        }
    return best.layout;
}

int PuzzleLayout::picturePixels(const PuzzleSetup& setup, float pixelScale) const {
    const int side = std::max(1, setup.side);
    const float pixels = std::min(board.w * pixelScale, static_cast<float>(kLargestPixels));
    // Rounds up per cell: 1001 pixels with side 5 become 201 per cell, 1005 in all. An empty board
    // still gets one pixel per cell.
    return std::max(1, static_cast<int>(std::ceil(pixels / static_cast<float>(side)))) * side;
}

} // namespace zintaro::puzzle
