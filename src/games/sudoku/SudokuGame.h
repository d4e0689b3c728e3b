#pragma once
// Sudoku: a 9x9 grid from a fresh generated solution, with some digits given. The child selects a
// cell and types digits with the number buttons (or erases them); help fills a right digit, check
// marks what is wrong or missing, and a clock runs until the grid is solved. The lower
// difficulties give extra digits before play starts.
//
// A grid wins as soon as it is full, keeps every given and breaks no rule (rows, columns, boxes):
// a puzzle with few givens can have more than one solution, and every one of them counts. The
// check marks every empty cell and every typed digit that breaks a rule or differs from the
// generator's solution.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/common/HintHand.h"
#include "games/sudoku/SudokuRules.h"
#include "shell/GameMeters.h"

namespace zintaro::sudoku {

class SudokuGame : public engine::Behaviour<SudokuGame, OverlayGame> {
public:
    static constexpr int kSize = 9;
    using Grid = SudokuRules::Grid;
    template <class T>
    using PerCell = std::array<std::array<T, kSize>, kSize>; // [row][column]

    // Scene-supplied (and winLayer, the result overlay).
    engine::Ref<engine::Text> timer;                   // the clock
    PerCell<engine::Ref<engine::Text>> cellTexts{};        // the digit of each cell
    PerCell<engine::Ref<engine::Image>> cellBackgrounds{}; // recoloured for the selection and the boxes
    PerCell<engine::Ref<engine::GameObject>> cellMarks{};  // shown on a cell the check marks
    engine::Ref<engine::GameObject> selectionFrame;    // an outline laid over the selected cell
    engine::Ref<engine::GameObject> helpButton;        // hidden when help is used up
    engine::Ref<engine::Text> helpLabel;
    engine::Ref<engine::Text> checkLabel;
    engine::Sound selectSound = "tap";  // a cell selected
    engine::Sound numberSound = "pop";  // a number button, each digit filled in
    engine::Sound checkSound = "whoosh";
    engine::Sound winSound = "correct"; // the round is won (the overlay follows 3 s later)

    engine::Color colorNewNumber = engine::Color::rgba8(82, 85, 152);    // the child's digits
    engine::Color colorLine = engine::Color::rgba8(235, 255, 163);       // the selected row and column
    engine::Color colorLineCenter = engine::Color::rgba8(253, 216, 119); // the selected cell
    engine::Color colorBoard = engine::Color::rgba8(225, 225, 225);      // corner and centre boxes
    engine::Color colorOtherBoxes = engine::Color::white();              // the four edge boxes
    engine::Color colorGiven = engine::Color::black();                   // given digits
    engine::Color colorHelpNumber = engine::Color::black();              // digits the help button filled
    engine::Color colorWrong = engine::Color::red();                     // digits the check marked

    // Game state.
    bool gameStopped = false; // set once the round is won: the grid takes no more digits
    int helpClicks = 10;      // help uses left before the button goes
    int selectedRow = -1, selectedColumn = -1; // -1: no cell selected
    int elapsedSeconds = 0;
    engine::Ref<engine::AudioSource> audioSource;

    // Extra givens before play starts, by difficulty index (none above 2).
    static int extraGivens(int difficulty);
    // The clock's text for a number of seconds (hours are dropped), in the given language.
    static std::string clockText(int seconds, int language = 1);

    void start() override;

    // The buttons.
    void selectCell(int row, int column);
    // 1..9, or kErase; pressed (the button) says "not now" while no cell is selected.
    void onNumberButton(int number, engine::GameObject* pressed = nullptr);
    void onHelpButton();
    // Marks what is wrong or missing (when markErrors; the check button) and wins when the grid
    // is solved. The game calls it itself, without marks, after every change to the grid.
    void checkGrid(bool markErrors);
    static constexpr int kErase = -1;

    // Operations a scene may bind.
    void clearToPuzzle(); // every cell back to the puzzle: givens shown, the rest empty
    void solve();         // fills every open cell with the solution's digit (no win)
    void newGame();       // a fresh solution and puzzle, and the clock from zero

    // The extra givens of the lower difficulties: random cells still unsolved (never the last
    // one in reading order while two or more are left) become givens.
    void adjustToDifficulty(int difficulty);

    const Grid& answer() const { return answer_; }  // the generator's solution
    const Grid& givens() const { return puzzle_; }  // above 0: a given, which the child cannot change
    const Grid& digits() const { return digits_; }  // what the grid shows, 0 for empty
    bool marked(int row, int column) const;
    bool isGiven(int row, int column) const { return inGrid(row, column) && puzzle_[row][column] > 0; }
    // Cells in reading order that are empty or differ from the solution.
    std::vector<std::pair<int, int>> unsolvedCells() const;
    // The hint hand's move: the first unsolved cell, then its digit.
    std::optional<common::HintMove> firstMove() const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

private:
    static bool inGrid(int row, int column) { return row >= 0 && row < kSize && column >= 0 && column < kSize; }
    engine::Routine countTime();
    void play(const engine::Sound& sound);
    // Puts a digit (0: none) in a cell in its colour, and takes the cell's mark away.
    void show(int row, int column, int digit, engine::Color color);
    void setMark(int row, int column, bool on);
    void paintBackgrounds();
    void placeSelectionFrame();
    void popCell(int row, int column); // the digit's little pop, when the cell has one
    void hideHelpButton();
    void win();

    Grid answer_{};
    Grid puzzle_{};
    Grid digits_{};
    PerCell<bool> marks_{};
    PerCell<engine::Color> digitColors_{}; // each digit's colour while it is not marked
};

} // namespace zintaro::sudoku
