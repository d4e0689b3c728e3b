#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/CardSceneFixture.h"
#include "games/sudoku/SudokuGame.h"
#include "games/sudoku/SudokuRules.h"
#include "games/sudoku/SudokuScene.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::sudoku::SudokuGame;
using zintaro::sudoku::SudokuRules;
using Grid = SudokuRules::Grid;

// Another solution of the puzzle than the key: the first open cell (in reading order) that can
// hold a digit other than the key's with the rest still solvable. None when the givens allow
// only the key.
std::optional<Grid> otherSolution(const Grid& givens, const Grid& key) {
    Grid g = givens;
    long budget = 2'000'000;
    std::function<bool(int)> solve = [&](int cell) -> bool {
        if (--budget < 0) return false;
        while (cell < 81 && g[cell / 9][cell % 9] != 0) ++cell;
        if (cell == 81) return true;
        const int r = cell / 9, c = cell % 9;
        for (int d = 1; d <= 9; ++d) {
            g[r][c] = d;
            if (!SudokuRules::breaksRule(g, r, c) && solve(cell + 1)) return true;
        }
        g[r][c] = 0;
        return false;
    };
    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9, c = cell % 9;
        if (givens[r][c] != 0) continue;
        for (int d = 1; d <= 9; ++d) {
            if (d == key[r][c]) continue;
            g = givens;
            g[r][c] = d;
            if (!SudokuRules::breaksRule(g, r, c) && solve(0)) return g;
        }
    }
    return std::nullopt;
}

class SudokuScene : public CardScene {
protected:
    SudokuGame& start(int difficulty, int language = 2, Vec2 window = {1280, 720}, unsigned long long seed = 5) {
        load("Game4_Sudoku", difficulty, seed, language, window);
        return game();
    }
    SudokuGame& game() { return controller<SudokuGame>("Game4_Sudoku"); }
    GameObject* cell(int r, int c) {
        return GameObject::findGlobal("Canvas/Board/Grid/Cell" + std::to_string(r) + std::to_string(c));
    }
    GameObject* button(const std::string& name) { return GameObject::findGlobal("Canvas/Board/Buttons/" + name); }
    std::string text(int r, int c) { return cell(r, c)->find("Text")->getComponent<Text>()->text; }
    Color textColor(int r, int c) { return cell(r, c)->find("Text")->getComponent<Text>()->color; }
    Color background(int r, int c) { return cell(r, c)->getComponent<Image>()->color; }
    bool markShown(int r, int c) { return shown(cell(r, c)->find("Mark")); }
    void select(int r, int c) { tap(cell(r, c)); }
    void press(const std::string& name) { tap(button(name)); }
    void type(int r, int c, int digit) {
        select(r, c);
        press(std::to_string(digit));
    }
    std::vector<std::pair<int, int>> openCells() {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (!game().isGiven(r, c)) cells.emplace_back(r, c);
        return cells;
    }
    // What the grid shows, read from the cell texts.
    Grid shownGrid() {
        Grid g{};
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) g[r][c] = text(r, c).empty() ? 0 : std::stoi(text(r, c));
        return g;
    }
    std::string clock() { return game().timer->text; }
    bool won() { return game().gameStopped; }
    bool overlayShown() { return shown(game().winLayer); }
};

bool same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// The givens of each difficulty: every shown digit is the key's and is a given in black; the
// hardest shows three per row, each column once per band of three rows; the extra givens of the
// lower difficulties leave 26 to 30 open cells at +6 and 3 to 7 at +3, where the help button is
// gone before play starts. Any other index plays as the hardest.
TEST_F(SudokuScene, GivensPerRowAndDifficulty) {
    struct Case { int difficulty, minOpen, maxOpen; bool help; };
    for (const Case k : {Case{1, 3, 7, false}, Case{2, 26, 30, true}, Case{3, 54, 54, true}, Case{9, 54, 54, true}})
        for (unsigned long long seed : {3ull, 4ull}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << k.difficulty << ", seed " << seed);
            SudokuGame& g = start(k.difficulty, 2, {1280, 720}, seed);
            const Grid shownDigits = shownGrid();
            EXPECT_EQ(shownDigits, g.digits());
            int open = 0;
            for (int r = 0; r < 9; ++r) {
                int givensInRow = 0;
                for (int c = 0; c < 9; ++c) {
                    if (g.isGiven(r, c)) {
                        ++givensInRow;
                        EXPECT_EQ(shownDigits[r][c], g.answer()[r][c]);
                        EXPECT_TRUE(same(textColor(r, c), Color::black()));
                    } else {
                        ++open;
                        EXPECT_EQ(shownDigits[r][c], 0);
                    }
                }
                if (k.difficulty >= 3) {
                    EXPECT_EQ(givensInRow, 3) << "row " << r;
                }
            }
            for (int band = 0; band < 3 && k.difficulty >= 3; ++band)
                for (int c = 0; c < 9; ++c) {
                    EXPECT_EQ(g.isGiven(3 * band, c) + g.isGiven(3 * band + 1, c) + g.isGiven(3 * band + 2, c), 1);
                }
            EXPECT_GE(open, k.minOpen);
            EXPECT_LE(open, k.maxOpen);
            EXPECT_EQ(shown(g.helpButton), k.help);
            EXPECT_EQ(clock(), "Tiempo: 00:00");
        }
}

// The texts of the buttons by language: Chinese keeps the scene's own.
TEST_F(SudokuScene, ButtonTextsFollowTheLanguage) {
    struct Case { int language; const char* help; const char* check; };
    for (const Case k : {Case{1, "提示", "检查"}, Case{2, "Ayuda", "Corregir"}, Case{3, "Ajuda", "Verifica"}}) {
        SudokuGame& g = start(3, k.language);
        EXPECT_EQ(g.helpLabel->text, k.help);
        EXPECT_EQ(g.checkLabel->text, k.check);
    }
}

// A tap on a cell selects it with its sound: the cell most lit, its row and column lit, the
// boxes in their two colours elsewhere, the outline over it. Digits go only into a selected open
// cell (in the child's blue) and erase empties it; with no cell or a given selected they change
// nothing. Every press sounds.
TEST_F(SudokuScene, SelectingTypingAndErasing) {
    SudokuGame& g = start(3);
    press("5");
    EXPECT_EQ(heard("pop"), 1);
    EXPECT_EQ(g.digits(), shownGrid());
    EXPECT_FALSE(shown(g.selectionFrame));

    const auto open = openCells();
    const auto [r, c] = open[10];
    forget();
    select(r, c);
    EXPECT_EQ(heard("tap"), 1);
    EXPECT_EQ(g.selectedRow, r);
    EXPECT_EQ(g.selectedColumn, c);
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            const bool middleRow = i >= 3 && i <= 5, middleColumn = j >= 3 && j <= 5;
            Color expected = middleRow == middleColumn ? g.colorBoard : g.colorOtherBoxes;
            if (i == r || j == c) expected = g.colorLine;
            if (i == r && j == c) expected = g.colorLineCenter;
            EXPECT_TRUE(same(background(i, j), expected)) << i << "," << j;
        }
    ASSERT_TRUE(shown(g.selectionFrame));
    const Rect frame = rectOf(g.selectionFrame), selected = rectOf(cell(r, c));
    EXPECT_NEAR(frame.center().x, selected.center().x, 0.5f);
    EXPECT_NEAR(frame.center().y, selected.center().y, 0.5f);
    EXPECT_GT(frame.w, selected.w);

    forget();
    press("7");
    EXPECT_EQ(heard("pop"), 1);
    EXPECT_EQ(text(r, c), "7");
    EXPECT_EQ(g.digits()[r][c], 7);
    EXPECT_TRUE(same(textColor(r, c), g.colorNewNumber));
    EXPECT_FALSE(same(g.colorNewNumber, g.colorGiven));
    press("2");
    EXPECT_EQ(text(r, c), "2");
    press("Erase");
    EXPECT_EQ(text(r, c), "");
    EXPECT_EQ(g.digits()[r][c], 0);

    // A given can be selected, but keeps its digit.
    int gr = 0, gc = 0;
    while (!g.isGiven(gr, gc)) ++gc;
    const std::string given = text(gr, gc);
    select(gr, gc);
    EXPECT_EQ(g.selectedRow, gr);
    forget();
    press("Erase");
    press(given == "1" ? "2" : "1");
    EXPECT_EQ(text(gr, gc), given);
    EXPECT_EQ(heard("pop"), 2);
}

// Help fills a right digit, in its own colour, into a cell that is not yet right, never into a
// given and never into the last unsolved cell in reading order; the cell stays the child's to
// overwrite. The eleventh use hides the button.
TEST_F(SudokuScene, HelpFillsARightDigitTheChildMayOverwrite) {
    SudokuGame& g = start(3);
    const Grid givens = g.givens();
    for (int use = 1; use <= 11; ++use) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(shown(g.helpButton));
        const auto before = g.unsolvedCells();
        const Grid was = g.digits();
        forget();
        press("Help");
        EXPECT_EQ(heard("pop"), 1);
        int changed = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (g.digits()[r][c] != was[r][c]) {
                    ++changed;
                    EXPECT_FALSE(g.isGiven(r, c));
                    EXPECT_EQ(g.digits()[r][c], g.answer()[r][c]);
                    EXPECT_EQ(text(r, c), std::to_string(g.answer()[r][c]));
                    EXPECT_TRUE(same(textColor(r, c), g.colorHelpNumber));
                    EXPECT_NE(std::make_pair(r, c), before.back());
                }
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(g.givens(), givens);
    }
    EXPECT_FALSE(shown(g.helpButton));
    EXPECT_EQ(g.helpClicks, -1);

    // A helped cell takes the child's digit.
    std::pair<int, int> helped{-1, -1};
    for (int r = 0; r < 9 && helped.first < 0; ++r)
        for (int c = 0; c < 9; ++c)
            if (!g.isGiven(r, c) && g.digits()[r][c] != 0) {
                helped = {r, c};
                break;
            }
    ASSERT_GE(helped.first, 0);
    const int other = g.answer()[helped.first][helped.second] % 9 + 1;
    type(helped.first, helped.second, other);
    EXPECT_EQ(g.digits()[helped.first][helped.second], other);
}

// The check marks every empty cell and every digit that repeats in its row, column or box, with
// its sound; digits that break no rule and givens stay as they are. A new digit takes a cell's
// mark away, and the next check marks afresh.
TEST_F(SudokuScene, CheckMarksEmptyCellsAndDigitsThatBreakARule) {
    SudokuGame& g = start(3);
    const auto open = openCells();
    const auto [rr, rc] = open[0]; // a right digit
    type(rr, rc, g.answer()[rr][rc]);
    const auto [wr, wc] = open[1]; // a wrong digit that breaks no rule yet in this grid or not
    const int wrong = g.answer()[wr][wc] % 9 + 1;
    type(wr, wc, wrong);
    // A digit that repeats a given of its row.
    std::pair<int, int> clash{-1, -1};
    int clashDigit = 0;
    for (const auto& [r, c] : open) {
        if (r == wr && c == wc) continue;
        if (r == rr && c == rc) continue;
        for (int k = 0; k < 9 && clash.first < 0; ++k)
            if (g.isGiven(r, k)) {
                clash = {r, c};
                clashDigit = g.answer()[r][k];
            }
        if (clash.first >= 0) break;
    }
    ASSERT_GE(clash.first, 0);
    type(clash.first, clash.second, clashDigit);
    EXPECT_TRUE(SudokuRules::breaksRule(g.digits(), clash.first, clash.second));

    forget();
    press("Check");
    EXPECT_EQ(heard("whoosh"), 1);
    EXPECT_FALSE(won());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            const bool expected =
                !g.isGiven(r, c) && (g.digits()[r][c] == 0 || SudokuRules::breaksRule(g.digits(), r, c));
            EXPECT_EQ(g.marked(r, c), expected);
            EXPECT_EQ(markShown(r, c), expected);
        }
    EXPECT_TRUE(g.marked(clash.first, clash.second));
    EXPECT_TRUE(same(textColor(clash.first, clash.second), Color::red()));
    EXPECT_FALSE(g.marked(rr, rc));
    EXPECT_TRUE(same(textColor(rr, rc), g.colorNewNumber));

    // Typing into a marked cell takes its mark away; the next check marks it again if needed.
    type(wr, wc, g.answer()[wr][wc]);
    EXPECT_FALSE(markShown(wr, wc));
    EXPECT_TRUE(same(textColor(wr, wc), g.colorNewNumber));
    press("Check");
    EXPECT_FALSE(g.marked(wr, wc));
    EXPECT_TRUE(g.marked(clash.first, clash.second));
}

// The clock counts whole seconds as minutes and seconds, drops the hours, and speaks the
// child's language.
TEST_F(SudokuScene, TheClockCountsMinutesAndSecondsInTheChildsLanguage) {
    start(3);
    advance(0.5f);
    EXPECT_EQ(clock(), "Tiempo: 00:00");
    engine().advance(61.0f, 0.25f);
    EXPECT_EQ(clock(), "Tiempo: 01:01");
    EXPECT_EQ(SudokuGame::clockText(3599, 1), "时间: 59:59");
    EXPECT_EQ(SudokuGame::clockText(3600, 1), "时间: 00:00");
    EXPECT_EQ(SudokuGame::clockText(75, 2), "Tiempo: 01:15");
    EXPECT_EQ(SudokuGame::clockText(75, 3), "Tempo: 01:15");
    start(3, 3);
    advance(0.5f);
    EXPECT_EQ(clock(), "Tempo: 00:00");
}

// At +3, through pointer taps only: the child types the missing digits, and the last right one
// wins at once, without the check button: the win sound, the clock stops, no more digits go in,
// and the overlay comes 3 s later.
TEST_F(SudokuScene, TypingTheLastRightDigitWinsAtOnceAndOpensTheOverlay) {
    SudokuGame& g = start(1);
    const auto open = openCells();
    ASSERT_GE(open.size(), 3u);
    advance(2.2f);
    for (size_t i = 0; i + 1 < open.size(); ++i) type(open[i].first, open[i].second, g.answer()[open[i].first][open[i].second]);
    EXPECT_FALSE(won());
    const auto [r, c] = open.back();
    forget();
    type(r, c, g.answer()[r][c]);
    EXPECT_TRUE(won());
    EXPECT_EQ(heard("correct"), 1);
    EXPECT_EQ(heard("whoosh"), 0);
    const std::string stopped = clock();
    EXPECT_EQ(stopped, "Tiempo: 00:02");

    // Won: selection still answers, digits still sound, the grid stays.
    const Grid solved = g.digits();
    forget();
    select(r, c);
    press("Erase");
    EXPECT_EQ(heard("tap"), 1);
    EXPECT_EQ(heard("pop"), 1);
    EXPECT_EQ(g.digits(), solved);

    advance(2.7f);
    EXPECT_FALSE(overlayShown());
    advance(0.4f);
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(heard("win"), 1);
    advance(5.0f);
    EXPECT_EQ(clock(), stopped);
    EXPECT_TRUE(shown(GameObject::findGlobal("WinCanvas/WinLayer/MenuExit/Exit")));
}

// A full grid with one wrong digit never wins, not even with the check, which marks that digit
// and the open cells it repeats in its row, column or box; putting it right wins.
TEST_F(SudokuScene, AFullGridWithAWrongDigitNeverWins) {
    SudokuGame& g = start(1);
    const auto open = openCells();
    const auto [wr, wc] = open.front();
    type(wr, wc, g.answer()[wr][wc] % 9 + 1);
    for (size_t i = 1; i < open.size(); ++i) type(open[i].first, open[i].second, g.answer()[open[i].first][open[i].second]);
    EXPECT_FALSE(won());
    press("Check");
    EXPECT_FALSE(won());
    EXPECT_TRUE(g.marked(wr, wc));
    for (const auto& [r, c] : open) EXPECT_EQ(g.marked(r, c), SudokuRules::breaksRule(g.digits(), r, c));
    advance(4.0f);
    EXPECT_FALSE(overlayShown());
    type(wr, wc, g.answer()[wr][wc]);
    EXPECT_TRUE(won());
}

// A puzzle with few givens can have other solutions than the key: a full grid that keeps the
// givens and breaks no rule wins as the key does.
TEST_F(SudokuScene, AnotherValidSolutionWinsAsTheKeyDoes) {
    std::optional<Grid> other;
    for (unsigned long long seed = 5; seed < 15 && !other; ++seed) {
        start(3, 2, {1280, 720}, seed);
        other = otherSolution(game().givens(), game().answer());
    }
    ASSERT_TRUE(other) << "no seed gave a puzzle with a second solution";
    SudokuGame& g = game();
    ASSERT_NE(*other, g.answer());
    ASSERT_TRUE(SudokuRules::solves(*other, g.givens()));
    const auto open = openCells();
    // Half way along that other path, the check marks the empty cells only, not the digits that
    // differ from the key.
    const size_t half = open.size() / 2;
    for (size_t i = 0; i < half; ++i) type(open[i].first, open[i].second, (*other)[open[i].first][open[i].second]);
    int differing = 0;
    for (size_t i = 0; i < half; ++i) differing += (*other)[open[i].first][open[i].second] != g.answer()[open[i].first][open[i].second];
    ASSERT_GT(differing, 0) << "the first half of the other path is the key's";
    press("Check");
    for (size_t i = 0; i < open.size(); ++i) {
        SCOPED_TRACE(testing::Message() << open[i].first << "," << open[i].second);
        EXPECT_EQ(g.marked(open[i].first, open[i].second), i >= half);
    }
    for (size_t i = 0; i + 1 < open.size(); ++i) type(open[i].first, open[i].second, (*other)[open[i].first][open[i].second]);
    EXPECT_FALSE(won());
    const auto [r, c] = open.back();
    type(r, c, (*other)[r][c]);
    EXPECT_TRUE(won());
    EXPECT_EQ(g.digits(), *other);
    advance(3.1f);
    EXPECT_TRUE(overlayShown());
}

// Landscape and portrait, and a window resized mid-game: every cell and button inside the
// canvas and apart from the others and from the exit button, the cells and buttons at least
// 64 units on a 16:9 window and the buttons in portrait, and the taps still land where the
// parts now are.
TEST_F(SudokuScene, TheScreenFitsLandscapeAndPortraitWindows) {
    SudokuGame& g = start(3);
    for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{960, 720}, Vec2{2560, 720}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        resizeWindow(window);
        const Rect canvas = rectOf(GameObject::findGlobal("Canvas/Board"));
        EXPECT_NEAR(canvas.w, 720 * window.x / window.y, 0.5f);
        std::vector<GameObject*> targets = {GameObject::findGlobal("Canvas/ExitButton")};
        for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Erase", "Help", "Check"})
            targets.push_back(button(name));
        const size_t buttons = targets.size();
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) targets.push_back(cell(r, c));
        constexpr float e = 0.05f;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Rect a = rectOf(targets[i]);
            EXPECT_GE(a.x, -e);
            EXPECT_GE(a.y, -e);
            EXPECT_LE(a.x + a.w, canvas.w + e);
            EXPECT_LE(a.y + a.h, 720 + e);
            const float least = i < buttons ? 64 : (window.x >= 1280 ? 64 : 30);
            EXPECT_GE(std::min(a.w, a.h), least) << targets[i]->name();
            for (size_t j = 0; j < i; ++j) {
                const Rect b = rectOf(targets[j]);
                const bool apart = a.x + a.w <= b.x + e || b.x + b.w <= a.x + e || a.y + a.h <= b.y + e ||
                                   b.y + b.h <= a.y + e;
                EXPECT_TRUE(apart) << targets[i]->name() << " over " << targets[j]->name();
            }
        }
        const auto* fit = GameObject::findGlobal("Canvas/Board")->getComponent<zintaro::sudoku::SudokuScreenFit>();
        EXPECT_EQ(fit->layout().stacked, window.y > window.x);
        const auto [r, c] = openCells()[static_cast<size_t>(window.x) % 20];
        type(r, c, 4);
        EXPECT_EQ(g.digits()[r][c], 4);
    }

    // At +3 help is gone from the start, and check takes its room too.
    start(1);
    ASSERT_FALSE(shown(game().helpButton));
    EXPECT_GT(rectOf(button("Check")).w, 3 * rectOf(button("1")).w);
}

} // namespace
} // namespace cardtest
