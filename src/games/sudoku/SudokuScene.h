#pragma once
// Builds the Sudoku scene: the grid of 81 cells, the number pad with erase, help and check, the
// clock, the controller, the exit button and the result overlay. SudokuScreenFit keeps the parts
// placed for the window's shape.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "games/sudoku/SudokuLayout.h"

namespace zintaro::sudoku {

// Places the screen's parts by SudokuLayout whenever the area's size differs from the one last
// laid out (the first frame, and every change of the window's shape), and when the help button
// goes (the check button then takes its room too). The cells sit at fixed
// fractions of the grid, so they follow it on their own.
class SudokuScreenFit : public engine::Behaviour<SudokuScreenFit> {
public:
    // Scene-supplied.
    engine::Ref<engine::GameObject> area; // fills the canvas; the parts are its children
    engine::Ref<engine::GameObject> grid;
    std::array<engine::Ref<engine::GameObject>, 9> digitButtons{};
    engine::Ref<engine::GameObject> eraseButton;
    engine::Ref<engine::GameObject> helpButton;
    engine::Ref<engine::GameObject> checkButton;
    engine::Ref<engine::GameObject> clock;
    engine::Ref<engine::GameObject> title;
    std::vector<engine::Ref<engine::Text>> cellTexts;   // sized to the cells
    std::vector<engine::Ref<engine::Text>> digitLabels; // sized to the buttons

    static constexpr float kCellTextShare = 0.66f;
    static constexpr float kDigitLabelShare = 0.6f;

    // After the frame's updates, so that a change made in them (help hidden) shows in the same frame.
    void lateUpdate(float dt) override;
    const SudokuLayout& layout() const { return layout_; }

private:
    void apply(const SudokuLayout& layout);
    SudokuLayout layout_;
    engine::Vec2 laidOut_{};
    bool helpShown_ = true;
};

void buildScene();

} // namespace zintaro::sudoku
