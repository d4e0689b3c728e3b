/*
 * Runs a round of play on a 9x9 number grid, from dealing the puzzle to the win. Three grids carry
 * the state: the solution, the cells the player may not change, and the digits now shown. Digits
 * change through show(), which keeps text, colour and mark in step, and each number or help press
 * that changes the grid ends in checkGrid(), which decides the win. Starting deals the puzzle
 * first, then adds the difficulty's extra digits, then paints. The clock is a routine started and
 * stopped by name.
 */
#include "games/sudoku/SudokuGame.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "games/sudoku/SudokuBoard.h"
#include "shell/Localized.h"
#include "shell/Selection.h"

namespace zintaro::sudoku {

using namespace engine;

// These come on top of what SudokuBoard::puzzle shows. Index 1 starts with 33 to 37 open cells, so
// 30 extras leave 3 to 7; index 2 goes from 36 to 40 down to 26 to 30; the others keep their 54.
int SudokuGame::extraGivens(int difficulty) {
    switch (difficulty) {
    case 1: return 30;
    case 2: return 10;
    default: return 0;
    }
}

std::string SudokuGame::clockText(int seconds, int language) {
    // 3725 seconds is 62 minutes, which wraps to 2, so the clock reads 02:05.
    const int minutes = (seconds / 60) % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds % 60);
    return Localized{"时间: ", "Tiempo: ", "Tempo: "}.in(language) + buffer;
}

void SudokuGame::start() {
    // Fetched before anything else because adjustToDifficulty() below already plays a sound.
    audioSource = getComponent<AudioSource>();
    // Chinese (and any unknown language) keeps the scene's own labels.
    const int language = Selection::language;
    if (language == 2 || language == 3) {
        if (helpLabel) helpLabel->setText(language == 2 ? "Ayuda" : "Ajuda");
        if (checkLabel) checkLabel->setText(language == 2 ? "Corregir" : "Verifica");
    }
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (!cellTexts[r][c] || !cellBackgrounds[r][c]) {
                Log::error(Log::cat("Game4_Sudoku: the scene gives no text or background for cell ", r, "-", c));
                // Pushing both indices to the limit ends the inner and the outer loop together.
                r = c = kSize; // one line is enough
            }
    newGame();
    // Needs the solution and the shown digits that newGame() has just set, since it picks from the
    // cells where they differ.
    adjustToDifficulty(Selection::difficulty);
    paintBackgrounds();
    placeSelectionFrame();
    common::showFirstMove([this] { return firstMove(); });
}

std::optional<common::HintMove> SudokuGame::firstMove() const {
    const auto open = unsolvedCells();
    // A won round or a grid equal to the solution has no move to show.
    if (gameStopped || open.empty()) return std::nullopt;
    const auto [row, column] = open.front();
    const Image* cell = cellBackgrounds[row][column];
    return common::tapOn({cell ? &cell->gameObject() : nullptr,
                          GameObject::findGlobal("Canvas/Board/Buttons/" + std::to_string(answer_[row][column]))});
}

void SudokuGame::newGame() {
    // Stops the clock of an earlier round, so that two never count into elapsedSeconds at once.
    stopRoutine("countTime");
    SudokuBoard board;
    answer_ = board.grid();
    // Every digit the puzzle shows is copied from this same board, so a given always equals its
    // answer and never counts as unsolved.
    puzzle_ = board.puzzle(Selection::difficulty);
    clearToPuzzle();
    startRoutine("countTime");
}

void SudokuGame::clearToPuzzle() {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            // Zeros pass through here too, which wipes typed digits, help digits and marks from
            // the open cells.
            show(r, c, puzzle_[r][c], colorGiven);
        }
}

// Does not set gameStopped or call checkGrid(), so the round still counts as running. A later help
// press finds nothing unsolved and lets checkGrid() settle it.
void SudokuGame::solve() {
    stopRoutine("countTime");
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (!isGiven(r, c)) show(r, c, answer_[r][c], colorNewNumber);
}

std::vector<std::pair<int, int>> SudokuGame::unsolvedCells() const {
    std::vector<std::pair<int, int>> cells;
    // Compares with the generator's solution, not with the rules: a typed digit that breaks no
    // rule but differs from the answer is still listed, and help may replace it.
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (digits_[r][c] != answer_[r][c]) cells.emplace_back(r, c);
    return cells;
}

void SudokuGame::adjustToDifficulty(int difficulty) {
    std::vector<std::pair<int, int>> cells = unsolvedCells();
    const int extra = extraGivens(difficulty);
    bool filled = false;
    for (int n = 0; n < extra && !cells.empty(); ++n) {
        // Tested before the fill, so with 11 cells open the button goes and 10 remain. The same
        // limit applies in onHelpButton().
        if (cells.size() <= 11) hideHelpButton();
        // Never the last entry while two or more are left.
        const int i = Random::range(0, static_cast<int>(cells.size()) - 1);
        const auto [r, c] = cells[static_cast<size_t>(i)];
        show(r, c, answer_[r][c], colorGiven);
        // Recording the digit as a given locks the cell, and makes a later clearToPuzzle() keep
        // it.
        puzzle_[r][c] = answer_[r][c];
        // Removing the entry keeps the list equal to the cells still open, so no cell is drawn
        // twice.
        cells.erase(cells.begin() + i);
        filled = true;
    }
    // One pop for the whole batch: thirty at once would only be loud.
    if (filled) play(numberSound);
}

void SudokuGame::selectCell(int row, int column) {
    play(selectSound);
    // Keeps a bad index from reaching selectedRow and selectedColumn; the earlier selection stays
    // as it was.
    if (!inGrid(row, column)) {
        Log::warning(Log::cat("Game4_Sudoku: no cell at row ", row, ", column ", column));
        return;
    }
    common::HintHand::usefulTap();
    selectedRow = row;
    selectedColumn = column;
    paintBackgrounds();
    placeSelectionFrame();
}

void SudokuGame::onNumberButton(int number, GameObject* pressed) {
    play(numberSound);
    if (gameStopped) return;
    // Must come before isGiven(), which answers false outside the grid and would let show() index
    // the arrays with -1.
    if (!inGrid(selectedRow, selectedColumn)) {
        if (pressed) common::answerNotNow(*pressed); // a cell first
        return;
    }
    // A given digit stays: the cell says "not now".
    if (isGiven(selectedRow, selectedColumn)) {
        if (const auto& cell = cellBackgrounds[selectedRow][selectedColumn]) common::answerNotNow(cell->gameObject());
        return;
    }
    common::HintHand::usefulTap();
    if (number == kErase) {
        show(selectedRow, selectedColumn, 0, colorNewNumber);
    } else if (number >= 1 && number <= kSize) {
        show(selectedRow, selectedColumn, number, colorNewNumber);
        popCell(selectedRow, selectedColumn);
    } else {
        // Returns without a check, as the grid has not changed.
        Log::warning(Log::cat("Game4_Sudoku: no number button ", number));
        return;
    }
    checkGrid(false);
}

void SudokuGame::onHelpButton() {
    if (gameStopped) return;
    std::vector<std::pair<int, int>> cells = unsolvedCells();
    if (cells.empty()) {
        // Reached when solve() has filled the grid, since that leaves the win undecided.
        checkGrid(false);
        return;
    }
    if (cells.size() <= 11) hideHelpButton();
    const int i = Random::range(0, static_cast<int>(cells.size()) - 1);
    const auto [r, c] = cells[static_cast<size_t>(i)];
    // The digit is not written to puzzle_, so the player can still overwrite or erase it, unlike
    // an extra given.
    show(r, c, answer_[r][c], colorHelpNumber);
    popCell(r, c);
    play(numberSound);
    checkGrid(false);
    if (--helpClicks < 0) hideHelpButton();
}

void SudokuGame::checkGrid(bool markErrors) {
    // Once the round is won nothing is checked again, so win() cannot run a second time and queue
    // another overlay.
    if (gameStopped) return;
    if (markErrors) play(checkSound);
    if (SudokuRules::solves(digits_, puzzle_)) {
        win();
        return;
    }
    // Checks made after a move stop here and leave marks on other cells alone. Those stay until
    // their cell changes or the check button is pressed again.
    if (!markErrors) return;
    const SudokuRules::CellFlags breakers = SudokuRules::ruleBreakers(digits_);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            // When a typed 5 repeats a given 5 in its row, only the typed one is marked.
            if (isGiven(r, c)) continue;
            // The same rule as the win: a digit is wrong only when it repeats in its row, column
            // or box, so a child on another valid path than the key sees no false red.
            setMark(r, c, digits_[r][c] == 0 || breakers[r][c]);
        }
}

void SudokuGame::win() {
    stopRoutine("countTime");
    play(winSound);
    gameStopped = true;
    // routineNamed() here does not know this name and passes it on to OverlayGame.
    startRoutine("openWinLayer", 3.0f);
}

// The range test comes first, so a position outside the grid gives false and is never used as an
// index.
bool SudokuGame::marked(int row, int column) const { return inGrid(row, column) && marks_[row][column]; }

void SudokuGame::show(int row, int column, int digit, Color color) {
    digits_[row][column] = digit;
    // Stored before setMark() below, which paints the text from digitColors_; in the other order
    // the new digit would take the old one's colour.
    digitColors_[row][column] = color;
    if (Text* t = cellTexts[row][column]) t->setText(digit > 0 ? std::to_string(digit) : std::string());
    setMark(row, column, false);
}

// A marked cell shows its ring, and its digit (if any) in red until it changes.
void SudokuGame::setMark(int row, int column, bool on) {
    marks_[row][column] = on;
    if (GameObject* o = cellMarks[row][column]) o->setActive(on);
    if (Text* t = cellTexts[row][column]) t->color = on ? colorWrong : digitColors_[row][column];
}

// Corner and centre boxes in one colour, the four edge boxes in the other; the selected row and
// column are lit, the selected cell most of all.
void SudokuGame::paintBackgrounds() {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            Image* background = cellBackgrounds[r][c];
            if (!background) continue;
            const bool middleRow = r >= 3 && r <= 5, middleColumn = c >= 3 && c <= 5;
            // The two flags agree in the corners (both false) and the centre (both true). Row 4,
            // column 0 has only the first, so it gets the edge colour.
            background->color = middleRow == middleColumn ? colorBoard : colorOtherBoxes;
            if (r == selectedRow || c == selectedColumn) background->color = colorLine;
            // Later assignments win: the selected cell also matches the line test above, so this
            // has to come last. With -1 selected neither test matches.
            if (r == selectedRow && c == selectedColumn) background->color = colorLineCenter;
        }
}

void SudokuGame::placeSelectionFrame() {
    if (!selectionFrame) return;
    // The cell's background is tested too, because it is dereferenced below to find the cell's
    // rectangle.
    const bool selected = inGrid(selectedRow, selectedColumn) && cellBackgrounds[selectedRow][selectedColumn];
    selectionFrame->setActive(selected);
    if (!selected) return;
    const auto* cell = cellBackgrounds[selectedRow][selectedColumn]->gameObject().getComponent<RectTransform>();
    auto* frame = selectionFrame->getComponent<RectTransform>();
    if (!cell || !frame) return;
    // Centred on the cell, its size delta reaching a little outside it.
    frame->setAnchors(cell->anchorMin, cell->anchorMax);
    frame->setPivot({0.5f, 0.5f});
    frame->setAnchoredPosition({0, 0});
    // Moves the outline to the end of its siblings so that the cells do not cover it.
    selectionFrame->setAsLastSibling();
}

void SudokuGame::popCell(int row, int column) {
    if (Text* t = cellTexts[row][column])
        if (auto* animator = t->gameObject().getComponent<Animator>()) animator->play("Pop");
}

void SudokuGame::hideHelpButton() {
    if (helpButton) helpButton->setActive(false);
}

void SudokuGame::play(const Sound& sound) {
    if (audioSource) audioSource->playOneShot(sound);
}

Routine SudokuGame::routineNamed(std::string_view name, const MessageArg& arg) {
    // The string must match the one given to startRoutine() and stopRoutine(); other names are
    // left to the base class.
    if (name == "countTime") return countTime();
    return OverlayGame::routineNamed(name, arg);
}

Routine SudokuGame::countTime() {
    // Resetting here, not in newGame(), makes every start of the routine count from zero.
    elapsedSeconds = 0;
    // Has no exit of its own: it runs until win(), solve() or newGame() stops it by name.
    for (;;) {
        if (timer) timer->setText(clockText(elapsedSeconds, Selection::language));
        co_await wait(1.0f);
        ++elapsedSeconds;
    }
}

} // namespace zintaro::sudoku
