/*
 * Holds the field as flat row-by-row arrays for mines, covers and flags, with a running count of
 * covered safe fields. setMine and open keep that count in step, and both uncovering methods go
 * through open, so the win test needs no scan.
 */
#include "games/mines/MinesField.h"

#include <algorithm>

namespace zintaro::mines {

MinesField::MinesField(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)) {
    const size_t n = static_cast<size_t>(columns_) * rows_;
    mine_.assign(n, 0);
    covered_.assign(n, 1);
    flagged_.assign(n, 0);
    // No mines yet, so every field counts as safe; negative sizes have become 0.
    coveredSafe_ = static_cast<int>(n);
}

void MinesField::setMine(int x, int y, bool mine) {
    if (!inside(x, y)) return;
    const size_t i = index(x, y);
    // Setting the same value twice must not move the count twice.
    if (static_cast<bool>(mine_[i]) == mine) return;
    mine_[i] = mine;
    // On a covered 10 x 6 field, three mines bring the count from 60 to 57.
    if (covered_[i]) coveredSafe_ += mine ? -1 : 1;
}

bool MinesField::mineAt(int x, int y) const { return inside(x, y) && mine_[index(x, y)]; }

// mineAt is false outside the field, so corners and edges need no special case.
int MinesField::adjacentMines(int x, int y) const {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && mineAt(x + dx, y + dy)) ++n;
    return n;
}

int MinesField::mineCount() const { return static_cast<int>(std::count(mine_.begin(), mine_.end(), 1)); }

bool MinesField::covered(int x, int y) const { return inside(x, y) && covered_[index(x, y)]; }

bool MinesField::flagged(int x, int y) const { return inside(x, y) && flagged_[index(x, y)]; }

bool MinesField::setFlag(int x, int y, bool on) {
    if (!covered(x, y)) return false;
    const size_t i = index(x, y);
    if (static_cast<bool>(flagged_[i]) == on) return false;
    flagged_[i] = on;
    return true;
}

// The position must be inside: index does not check. An already open field is refused, so it is
// never listed twice.
bool MinesField::open(int x, int y, std::vector<Opened>& out) {
    const size_t i = index(x, y);
    if (!covered_[i]) return false;
    covered_[i] = 0;
    if (!mine_[i]) --coveredSafe_;
    // Recorded before the flag is cleared, or wasFlagged would be lost.
    out.push_back({{x, y}, adjacentMines(x, y), flagged_[i] != 0});
    flagged_[i] = 0;
    return true;
}

std::vector<MinesField::Opened> MinesField::uncover(int x, int y) {
    std::vector<Opened> out;
    if (!inside(x, y)) return out;
    if (mineAt(x, y)) { // a mine opens alone
        open(x, y, out);
        return out;
    }
    // Depth first, in the same order as walking left, right, down, up recursively: the
    // neighbours go on the stack in reverse. Zero fields are marked so that each spreads once;
    // numbered fields open but are not marked, and never spread.
    std::vector<uint8_t> visited(mine_.size(), 0);
    std::vector<FieldPos> stack{{x, y}};
    while (!stack.empty()) {
        const FieldPos p = stack.back();
        stack.pop_back();
        // A field can be on the stack several times, pushed by different neighbours.
        if (!inside(p.x, p.y) || visited[index(p.x, p.y)]) continue;
        open(p.x, p.y, out);
        // Only fields with no mine around them spread, so the flood cannot reach a mine.
        if (adjacentMines(p.x, p.y) > 0) continue;
        visited[index(p.x, p.y)] = 1;
        stack.push_back({p.x, p.y + 1});
        stack.push_back({p.x, p.y - 1});
        stack.push_back({p.x + 1, p.y});
        stack.push_back({p.x - 1, p.y});
    }
    return out;
}

std::vector<MinesField::Opened> MinesField::uncoverMines() {
    std::vector<Opened> out;
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x)
            if (mine_[index(x, y)]) open(x, y, out);
    return out;
}

} // namespace zintaro::mines
