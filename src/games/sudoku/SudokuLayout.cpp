#include "games/sudoku/SudokuLayout.h"

#include <algorithm>

namespace zintaro::sudoku {

namespace {

constexpr float kMargin = 16;
constexpr float kGap = 12;
constexpr float kBiggestButton = 96;
constexpr float kSmallestButton = 64;
constexpr float kClockHeight = 60;
constexpr float kTitleHeight = 60;
constexpr float kSmallestTitle = 200; // a narrower panel leaves the title out

// Offset of a row or column from the grid's start, in cell sides.
float unitsBefore(int index) {
    return SudokuLayout::kBorder + static_cast<float>(index) + SudokuLayout::kThinLine * static_cast<float>(index - index / 3) +
           SudokuLayout::kThickLine * static_cast<float>(index / 3);
}

} // namespace

SudokuLayout::Box SudokuLayout::cellFraction(int row, int column) {
    const float x = unitsBefore(column) / kGridUnits;
    const float top = unitsBefore(row) / kGridUnits;
    const float side = 1 / kGridUnits;
    return {x, 1 - top - side, side, side};
}

SudokuLayout SudokuLayout::make(float width, float height) {
    SudokuLayout best = sideBySide(width, height, 3);
    for (const SudokuLayout& other : {sideBySide(width, height, 2), stackedLayout(width, height)})
        if (other.smallestTarget() > best.smallestTarget()) best = other;
    return best;
}

// [exit corner] [grid] [panel]. The panel, from the top: the title (when it has room), the clock,
// the digits in rows of `columns`, erase (in the last digit row's free places, or a row of its
// own), then help and check (side by side, or one row each in a narrow panel). Cells and
// buttons share the width so that neither is much smaller than the other.
SudokuLayout SudokuLayout::sideBySide(float width, float height, int columns) {
    SudokuLayout l;
    const int k = std::max(1, columns);
    const float kf = static_cast<float>(k);
    const int digitRows = (9 + k - 1) / k;
    const int lastRowDigits = 9 - (digitRows - 1) * k;
    const bool eraseRow = lastRowDigits == k;
    const bool helpBesideCheck = k >= 3;
    const int rows = digitRows + (eraseRow ? 1 : 0) + (helpBesideCheck ? 1 : 2);
    const float rowsf = static_cast<float>(rows);

    const float left = kExitWidth + kMargin;
    const float spare = std::max(0.0f, width - left - 2 * kMargin - kGap); // for the grid and the panel
    const float tallest = (height - 2 * kMargin - kClockHeight - kTitleHeight - (rowsf + 1) * kGap) / rowsf;
    // Equal cells and buttons (grid = units × b, panel = k b + gaps), no button taller than the
    // panel allows; then the grid no taller than the canvas, and the buttons as big as the width
    // left allows.
    const float equal = std::min(tallest, std::max(0.0f, (spare - (kf - 1) * kGap) / (kGridUnits + kf)));
    const float gridSide = std::max(0.0f, std::min(height - 2 * kMargin, spare - (kf * equal + (kf - 1) * kGap)));
    const float b = std::clamp(std::min((spare - gridSide - (kf - 1) * kGap) / kf, tallest), 0.0f, kBiggestButton);
    const float panelWidth = kf * b + (kf - 1) * kGap;
    l.cellSide = gridSide / kGridUnits;
    l.buttonSide = b;

    // The grid and the panel as one group, centred in the room right of the exit corner.
    const float group = gridSide + kGap + panelWidth;
    const float x0 = left + std::max(0.0f, (width - left - kMargin - group) / 2);
    l.grid = {x0, (height - gridSide) / 2, gridSide, gridSide};

    const float px = x0 + gridSide + kGap;
    const float panelHeight = kTitleHeight + kClockHeight + rowsf * b + (rowsf + 1) * kGap;
    float y = (height + panelHeight) / 2; // the panel's top, going down
    y -= kTitleHeight;
    if (panelWidth >= kSmallestTitle) l.title = {px, y, panelWidth, kTitleHeight};
    y -= kGap + kClockHeight;
    l.clock = {px, y, panelWidth, kClockHeight};
    for (int i = 0; i < 9; ++i) {
        const int column = i % k;
        if (column == 0) y -= kGap + b;
        l.digits[static_cast<size_t>(i)] = {px + static_cast<float>(column) * (b + kGap), y, b, b};
    }
    if (eraseRow) {
        y -= kGap + b;
        l.erase = {px, y, panelWidth, b};
    } else {
        const float ex = px + static_cast<float>(lastRowDigits) * (b + kGap);
        l.erase = {ex, y, px + panelWidth - ex, b};
    }
    y -= kGap + b;
    if (helpBesideCheck) {
        const float half = (panelWidth - kGap) / 2;
        l.help = {px, y, half, b};
        l.check = {px + half + kGap, y, half, b};
    } else {
        l.help = {px, y, panelWidth, b};
        y -= kGap + b;
        l.check = {px, y, panelWidth, b};
    }
    return l;
}

// The clock beside the exit corner, the grid under it, then two rows of five buttons (1–5, then
// 6–9 and erase) and a row with help and check. The buttons keep at least the smallest size a
// finger needs when the height allows it; the grid takes the rest.
SudokuLayout SudokuLayout::stackedLayout(float width, float height) {
    SudokuLayout l;
    l.stacked = true;
    const float margin = std::min(kMargin, width * 0.02f);
    const float gap = std::min(kGap, width * 0.02f);
    const float innerWidth = std::max(0.0f, width - 2 * margin);
    const float top = height - kExitHeight; // under the exit corner
    const float columnWidth = (innerWidth - 4 * gap) / 5;
    // The rows of buttons get their share first, then the grid the rest.
    // What a grid as wide as the canvas leaves for the three rows.
    float b = (top - margin - 4 * gap - innerWidth) / 3;
    b = std::clamp(b, std::min(kSmallestButton, columnWidth), std::max(0.0f, std::min(kBiggestButton, columnWidth)));
    const float buttonsHeight = 3 * b + 3 * gap;
    const float gridSide = std::max(0.0f, std::min(innerWidth, top - gap - buttonsHeight - margin));
    l.cellSide = gridSide / kGridUnits;
    l.buttonSide = b;

    const float clockX = kExitWidth + gap;
    l.clock = {clockX, height - kExitHeight + 20, std::max(0.0f, width - clockX - margin), kClockHeight};
    // The grid and the buttons as one block, centred in the height under the exit corner.
    const float block = gridSide + buttonsHeight;
    const float blockTop = top - gap - std::max(0.0f, (top - gap - margin - block) / 2);
    l.grid = {(width - gridSide) / 2, blockTop - gridSide, gridSide, gridSide};

    float y = l.grid.y;
    const float rowWidth = 5 * columnWidth + 4 * gap;
    const float x0 = (width - rowWidth) / 2;
    y -= gap + b;
    for (int i = 0; i < 5; ++i) l.digits[static_cast<size_t>(i)] = {x0 + i * (columnWidth + gap), y, columnWidth, b};
    y -= gap + b;
    for (int i = 5; i < 9; ++i)
        l.digits[static_cast<size_t>(i)] = {x0 + (i - 5) * (columnWidth + gap), y, columnWidth, b};
    l.erase = {x0 + 4 * (columnWidth + gap), y, columnWidth, b};
    y -= gap + b;
    const float half = (rowWidth - gap) / 2;
    l.help = {x0, y, half, b};
    l.check = {x0 + half + gap, y, half, b};
    return l;
}

} // namespace zintaro::sudoku
