#pragma once
// Pieces the card and tile scenes share: the backdrop, the title pill and the board area.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "games/common/CardGridLayout.h"

namespace zintaro::common {

// The scene's canvas "Canvas" on a soft background colour with a few big pale bubbles.
engine::GameObject* sceneCanvas(engine::Color background);
// A pill with the game's instruction, at the top centre.
engine::GameObject* titlePill(engine::GameObject* canvas, const std::string& text, float width = 520);
// A pill of text with a pulsing icon at its left, over the top of parent, for the phases of a
// round ("look well", "get ready"); inactive.
engine::GameObject* phasePill(engine::GameObject* parent, const std::string& name, const std::string& text,
                              engine::Color color, const std::string& iconKind);
// The rectangle the board is laid out in: the canvas less the given margins, so it follows the
// window's shape.
engine::GameObject* boardArea(engine::GameObject* canvas, float left, float bottom, float right, float top);

// Places a UI object at a box measured from its parent's lower-left corner (x, y its lower-left
// corner), as the screen layouts give their boxes.
void placeBox(engine::GameObject* o, float x, float y, float w, float h);
template <class Box>
void placeBox(engine::GameObject* o, const Box& box) {
    placeBox(o, box.x, box.y, box.w, box.h);
}

// The size of a board area's rectangle (zero when it has none).
engine::Vec2 boardSize(const engine::GameObject* board);
// A copy of a card or tile template under the board, named and shown (or not), sized to the
// layout's cell and placed at the cell, measured from the board's upper-left corner so cell 0
// sits top left and the numbers read like a book. The copy's pivot is its centre, so it turns
// and scales about its middle.
engine::GameObject* placeCopy(const engine::GameObject& original, engine::GameObject* board, const CardGridLayout& layout,
                              const CardCell& cell, std::string name, bool shown);
// Sizes a copy already on the board to the layout's cell and moves it to the cell, as placeCopy
// does; nothing else about it changes.
void placeAt(engine::GameObject* copy, const CardGridLayout& layout, const CardCell& cell);

// Keeps a board's copies fitted to its area when the window changes shape mid-game. It
// remembers the size the copies were laid out for; once the area's size differs, it makes the
// layout again and moves and resizes every copy to its cell. What the copies show, and the
// game's state, stay as they are.
class BoardFit {
public:
    using MakeLayout = CardGridLayout (*)(float width, float height, int columns, int rows);
    // Which cell copy n of the list takes; without one, the copies run row by row.
    using CellOf = std::function<CardCell(const CardGridLayout& layout, size_t n)>;

    explicit BoardFit(MakeLayout make = &CardGridLayout::withGaps) : make_(make) {}

    // A board that turns upright: on a board area taller than wide, the grid's columns and
    // rows swap (a 7 × 5 grid becomes 5 × 7), so the cells stay large on a portrait screen.
    // Cell n still runs row by row in whichever grid is laid out; a middle cell stays the
    // middle one when both sides are odd.
    void setTurnsUpright(bool turns) { turnsUpright_ = turns; }

    // The layout for the board's size now, remembered as the one the copies are laid out for.
    CardGridLayout layOut(const engine::GameObject* board, int columns, int rows);
    // When the board's size differs from the one last laid out: the new layout, with every copy
    // re-placed. Nothing when the size is the same, or when the board has shrunk to nothing
    // (the copies then keep their places until it has room again).
    std::optional<CardGridLayout> refit(const engine::GameObject* board, const std::vector<engine::Ref<engine::GameObject>>& copies,
                                        const CellOf& cellOf = {});

private:
    CardGridLayout make(engine::Vec2 size) const;

    MakeLayout make_;
    bool turnsUpright_ = false;
    int columns_ = 0, rows_ = 0;
    engine::Vec2 laidOut_{};
};

} // namespace zintaro::common
