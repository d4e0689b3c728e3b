#pragma once
// The minesweeper field: where the mines are, how many mines touch each field, which fields are
// still covered or flagged, and the flood that opens the connected zero region. Plain logic with
// no engine types; the scene's fields only show what this says.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zintaro::mines {

struct FieldPos {
    int x = 0; // column
    int y = 0; // row
    bool operator==(const FieldPos&) const = default;
};

class MinesField {
public:
    MinesField() = default;
    MinesField(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }

    void setMine(int x, int y, bool mine = true);
    // False outside the field.
    bool mineAt(int x, int y) const;
    // Mines among the eight neighbours.
    int adjacentMines(int x, int y) const;
    int mineCount() const;

    bool covered(int x, int y) const;
    bool flagged(int x, int y) const;
    // Flags only covered fields; false when nothing changed.
    bool setFlag(int x, int y, bool on);

    struct Opened {
        FieldPos at;
        int count = 0;      // adjacent mines
        bool wasFlagged = false;
    };
    // Uncovers (x, y); a field with no mine around it floods through its four straight
    // neighbours: the whole connected zero region opens with its numbered border. Numbered
    // fields stop the flood. Returns the fields that were covered before, in the order they
    // opened (the tapped one first). Flags inside the region are taken off. Works with an
    // explicit stack, so the largest board cannot exhaust the call stack.
    std::vector<Opened> uncover(int x, int y);
    // Uncovers every mine (the end of a game); returns the mines that were covered.
    std::vector<Opened> uncoverMines();

    // True when every field that is not a mine is uncovered.
    bool isFinished() const { return coveredSafe_ == 0; }
    int coveredSafeFields() const { return coveredSafe_; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * columns_ + x; }
    bool open(int x, int y, std::vector<Opened>& out);

    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> mine_, covered_, flagged_;
    int coveredSafe_ = 0;
};

} // namespace zintaro::mines
