#include <queue>
#include <set>

#include "games/common/CardSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/CardSceneParts.h"
#include "games/common/NotNow.h"
#include "games/mines/MinesGame.h"
#include "shell/UiKit.h"
#include "support/UiScene.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::mines::FieldTile;
using zintaro::mines::MinesGame;

// Always the largest draw: no field ever chooses to be a mine.
int largestDraw(int a, int b) { return b <= a ? a : b - 1; }

class MinesScene : public CardScene {
protected:
    MinesGame& start(int difficulty, unsigned long long seed = 3) {
        load("Game11_Mines", difficulty, seed);
        advance(0.15f); // the mines settle
        return game();
    }
    MinesGame& game() { return controller<MinesGame>("Game11_Mines"); }
    FieldTile& at(int x, int y) { return *game().elementAt(x, y); }
    GameObject* part(int x, int y, const char* name) { return at(x, y).gameObject().find(name); }
    void touch(int x, int y) { tap(&at(x, y).gameObject()); }
    std::vector<std::pair<int, int>> where(bool mines) {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < game().columnCount; ++x)
            for (int y = 0; y < game().rowCount; ++y)
                if (at(x, y).mine == mines) out.push_back({x, y});
        return out;
    }
    Color emptyColor(int x, int y) { return part(x, y, "empty")->getComponent<Image>()->color; }
};

// The parent resizes the window mid-game: every field, still at its own column and row (row 0
// along the top) and with what it showed, moves and resizes to fit the new board, the board's
// background follows, and the fields still take taps where they now are.
TEST_F(MinesScene, ResizingTheWindowRefitsTheFieldsAndTheirBackground) {
    start(3);
    const int cols = game().columnCount, rows = game().rowCount;
    const auto safe = where(false);
    ASSERT_GE(safe.size(), 2u);
    ASSERT_FALSE(where(true).empty());
    const auto flagged = where(true).front(); // a mine: no opened region can reach it
    GameObject* flagButton = GameObject::findGlobal("Canvas/BtnBandera");
    tap(flagButton);
    touch(flagged.first, flagged.second);
    tap(flagButton);
    touch(safe[0].first, safe[0].second);
    std::vector<char> covered;
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) covered.push_back(at(x, y).isCovered());

    for (Vec2 window : {Vec2{2560, 720}, Vec2{1024, 768}, Vec2{720, 1280}, Vec2{1600, 700}}) {
        SCOPED_TRACE(testing::Message() << "window " << window.x << "x" << window.y);
        resizeWindow(window);
        const Rect grid = expectGridFitsBoard(game().board, game().boardCards);
        // A portrait board takes the field upright, turned over its diagonal: column x is row x.
        const bool upright = window.y > window.x;
        const float side = grid.w / (upright ? rows : cols);
        EXPECT_NEAR(grid.h, side * (upright ? cols : rows), 0.05f);
        for (int x = 0, k = 0; x < cols; ++x)
            for (int y = 0; y < rows; ++y, ++k) {
                const Rect r = rectOf(&at(x, y).gameObject());
                const int across = upright ? y : x, down = upright ? x : y;
                EXPECT_NEAR(r.x, grid.x + across * side, 0.05f) << x << "," << y;
                EXPECT_NEAR(r.y + r.h, grid.y + grid.h - down * side, 0.05f) << x << "," << y;
                EXPECT_EQ(at(x, y).isCovered(), covered[static_cast<size_t>(k)]) << x << "," << y;
            }
        EXPECT_TRUE(at(flagged.first, flagged.second).flagged);
        const Rect back = rectOf(game().boardBackground);
        EXPECT_NEAR(back.w, grid.w + 5, 0.05f);
        EXPECT_NEAR(back.h, grid.h + 5, 0.05f);
        EXPECT_NEAR(back.x + back.w / 2, grid.x + grid.w / 2, 0.05f);
        EXPECT_NEAR(back.y + back.h / 2, grid.y + grid.h / 2, 0.05f);
    }

    const auto next = std::find_if(safe.begin(), safe.end(), [&](auto& p) { return at(p.first, p.second).isCovered(); });
    ASSERT_NE(next, safe.end());
    touch(next->first, next->second);
    EXPECT_FALSE(at(next->first, next->second).isCovered());
}

// Each difficulty's board fills its area without overlaps; taps wait for the mines to settle.
TEST_F(MinesScene, BoardsFitAndTapsWaitForTheMinesToSettle) {
    struct Case { int difficulty, cols, rows; };
    for (const Case k : {Case{1, 10, 6}, Case{2, 20, 12}, Case{3, 26, 14}}) {
        SCOPED_TRACE(k.difficulty);
        load("Game11_Mines", k.difficulty, 3);
        EXPECT_TRUE(game().gameStopped);
        forget();
        touch(0, 0);
        EXPECT_TRUE(at(0, 0).isCovered());
        EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}}));
        advance(0.1f);
        EXPECT_FALSE(game().gameStopped);
        advance(0.3f); // the field's "not now" wobble is over
        ASSERT_EQ(game().columnCount, k.cols);
        ASSERT_EQ(game().rowCount, k.rows);
        EXPECT_EQ(game().boardCards.size(), static_cast<size_t>(k.cols * k.rows));
        EXPECT_EQ(game().boardCards[1]->name(), "0,1"); // column by column
        const Rect board = testsupport::canvasRect(*game().board->getComponent<RectTransform>());
        const Rect first = testsupport::canvasRect(*at(0, 0).gameObject().getComponent<RectTransform>());
        const Rect last = testsupport::canvasRect(*at(k.cols - 1, k.rows - 1).gameObject().getComponent<RectTransform>());
        EXPECT_GE(first.x, board.x);
        EXPECT_LE(first.y + first.h, board.y + board.h + 0.01f); // row 0 along the top
        EXPECT_LE(last.x + last.w, board.x + board.w + 0.01f);
        EXPECT_GE(last.y, board.y - 0.01f);
        EXPECT_NEAR(last.x - first.x, (k.cols - 1) * first.w, 0.05f);
        const Vec2 back = game().boardBackground->getComponent<RectTransform>()->size();
        EXPECT_NEAR(back.x, first.w * k.cols + 5, 0.05f);
        const int mines = static_cast<int>(where(true).size());
        EXPECT_EQ(game().field().mineCount(), mines);
        EXPECT_GE(mines, 1);
    }
}

TEST_F(MinesScene, ABoardWhereNoFieldChoseAMineGetsExactlyOne) {
    randomDraw = largestDraw;
    LogCapture log;
    start(1);
    ASSERT_EQ(where(true).size(), 1u);
    const auto [x, y] = where(true)[0];
    EXPECT_TRUE(log.contains("afegisc mina... en " + std::to_string(x) + " - " + std::to_string(y)));
    EXPECT_TRUE(game().field().mineAt(x, y));
}

// One tap on a zero field opens its connected zero region and the numbered fields beside it
// (through the four straight neighbours), counts in their colours, flags inside taken off.
TEST_F(MinesScene, AZeroFieldOpensItsRegionAndBorderInOneTap) {
    start(2);
    const int cols = game().columnCount, rows = game().rowCount;
    auto zero = [&](int x, int y) { return !at(x, y).mine && game().adjacentMines(x, y) == 0; };
    // The biggest zero region, found here on its own terms.
    std::set<std::pair<int, int>> best;
    std::set<std::pair<int, int>> seen;
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) {
            if (!zero(x, y) || seen.count({x, y})) continue;
            std::set<std::pair<int, int>> region;
            std::queue<std::pair<int, int>> q;
            q.push({x, y});
            seen.insert({x, y});
            while (!q.empty()) {
                auto [cx, cy] = q.front();
                q.pop();
                region.insert({cx, cy});
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= cols || ny >= rows) continue;
                    region.insert({nx, ny}); // zero or numbered, it opens
                    if (zero(nx, ny) && !seen.count({nx, ny})) {
                        seen.insert({nx, ny});
                        q.push({nx, ny});
                    }
                }
            }
            if (region.size() > best.size()) best = region;
        }
    ASSERT_GT(best.size(), 10u);
    auto numbered = std::find_if(best.begin(), best.end(), [&](auto& p) { return !zero(p.first, p.second); });
    ASSERT_NE(numbered, best.end());
    const auto [fx, fy] = *std::find_if(best.begin(), best.end(), [&](auto& p) { return zero(p.first, p.second); });
    // A flag inside the region, set in flag mode.
    GameObject* flagButton = GameObject::findGlobal("Canvas/BtnBandera");
    tap(flagButton);
    touch(numbered->first, numbered->second);
    tap(flagButton);
    ASSERT_TRUE(at(numbered->first, numbered->second).flagged);

    forget();
    touch(fx, fy);
    EXPECT_EQ(heard("tap"), 1);
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) EXPECT_EQ(at(x, y).isCovered(), !best.count({x, y})) << x << "," << y;
    const auto [nx, ny] = *numbered;
    const int count = game().adjacentMines(nx, ny);
    EXPECT_FALSE(at(nx, ny).flagged);
    EXPECT_FALSE(shown(part(nx, ny, "mine_selected")));
    ASSERT_TRUE(shown(part(nx, ny, "text")));
    const Text* label = part(nx, ny, "text")->getComponent<Text>();
    EXPECT_EQ(label->text, std::to_string(count));
    EXPECT_EQ(label->color, at(nx, ny).colors[count - 1]);
    EXPECT_FALSE(shown(part(fx, fy, "text")));
    EXPECT_EQ(at(nx, ny).colors.size(), 8u);

    forget();
    touch(fx, fy); // an open field takes no tap: it only says "not now"
    EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}}));
}

// Flag mode flags (again and again, never off); outside it a tap takes the flag off and the
// field stays covered. The button is grey while flag mode is off and white while on.
TEST_F(MinesScene, FlagModeFlagsAndAPlainTapUnflags) {
    start(1);
    Image* button = game().flagModeButton;
    GameObject* flagButton = GameObject::findGlobal("Canvas/BtnBandera");
    EXPECT_EQ(button->color, Color::grey());
    GameObject* frame = GameObject::findGlobal("Canvas/Board/Fondo")->find("ModoBandera");
    GameObject* ring = flagButton->find("Anillo");
    ASSERT_TRUE(frame && ring);
    EXPECT_FALSE(shown(frame));
    const auto [x, y] = where(false)[0];
    forget();
    tap(flagButton);
    EXPECT_TRUE(game().flagMode);
    EXPECT_EQ(button->color, Color::white());
    EXPECT_EQ(heard("tap"), 1);
    // Flag mode shows on the board itself (a red frame with flags) and round its button.
    EXPECT_TRUE(shown(frame));
    EXPECT_TRUE(shown(ring));
    touch(x, y);
    touch(x, y);
    EXPECT_TRUE(shown(part(x, y, "mine_selected")));
    EXPECT_TRUE(at(x, y).isCovered());
    EXPECT_EQ(heard("tap"), 3);
    tap(flagButton); // off, silently
    EXPECT_FALSE(game().flagMode);
    EXPECT_EQ(button->color, Color::grey());
    EXPECT_FALSE(shown(frame));
    EXPECT_FALSE(shown(ring));
    EXPECT_EQ(heard("tap"), 3);
    touch(x, y);
    EXPECT_FALSE(shown(part(x, y, "mine_selected")));
    EXPECT_FALSE(at(x, y).flagged);
    EXPECT_TRUE(at(x, y).isCovered());
    EXPECT_EQ(heard("tap"), 4);
}

// A mine: every mine shows, a flagged one on green, the touched one on red; a flagged field
// that is no mine keeps its flag. The lose overlay follows after 3 s and nothing takes taps.
TEST_F(MinesScene, HittingAMineShowsTheMinesAndTheLoseOverlay) {
    unsigned long long seed = 1;
    for (; seed < 50; ++seed) {
        start(1, seed);
        if (where(true).size() >= 2) break;
    }
    ASSERT_GE(where(true).size(), 2u);
    const auto mines = where(true);
    const auto safe = where(false)[0];
    GameObject* flagButton = GameObject::findGlobal("Canvas/BtnBandera");
    tap(flagButton);
    touch(mines[0].first, mines[0].second);
    touch(safe.first, safe.second);
    tap(flagButton);

    LogCapture log;
    forget();
    const auto [hx, hy] = mines[1];
    touch(hx, hy); // the very first uncovering tap may be a mine
    EXPECT_TRUE(log.contains("you lose"));
    EXPECT_TRUE(game().gameStopped);
    EXPECT_EQ(heard("wrong"), 1);
    for (auto [x, y] : mines) {
        EXPECT_TRUE(shown(part(x, y, "mine")));
        EXPECT_FALSE(at(x, y).isCovered());
    }
    EXPECT_EQ(emptyColor(mines[0].first, mines[0].second), Color::green());
    EXPECT_EQ(emptyColor(hx, hy), Color::red());
    EXPECT_TRUE(shown(part(safe.first, safe.second, "mine_selected")));
    EXPECT_TRUE(at(safe.first, safe.second).isCovered());

    forget();
    touch(where(false)[1].first, where(false)[1].second);
    EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}}));
    advance(2.8f);
    EXPECT_FALSE(shown(game().loseLayer));
    advance(0.25f);
    EXPECT_TRUE(shown(game().loseLayer));
    EXPECT_FALSE(shown(game().winLayer));
    EXPECT_EQ(heard("lose"), 1);
}

// The whole game at the youngest difficulty, by taps only: every safe field uncovered wins;
// the mines are shown and the win overlay follows after 3 s.
TEST_F(MinesScene, UncoveringEverySafeFieldWins) {
    start(1);
    LogCapture log;
    for (auto [x, y] : where(false))
        if (at(x, y).isCovered()) touch(x, y);
    EXPECT_TRUE(log.contains("you win"));
    EXPECT_TRUE(game().gameStopped);
    EXPECT_EQ(heard("correct"), 1);
    for (auto [x, y] : where(true)) EXPECT_TRUE(shown(part(x, y, "mine")));
    advance(2.8f);
    EXPECT_FALSE(shown(game().winLayer));
    advance(0.25f);
    EXPECT_TRUE(shown(game().winLayer));
    EXPECT_FALSE(shown(game().loseLayer));
}

// Help marks a covered safe field, never a mine or an open field, works in flag mode and turns
// it off; uncovering a marked field takes the mark away.
TEST_F(MinesScene, HelpPointsOnlyAtCoveredSafeFields) {
    start(3);
    GameObject* helpButton = GameObject::findGlobal("Canvas/BtnAyuda");
    GameObject* flagButton = GameObject::findGlobal("Canvas/BtnBandera");
    // Open some of the board first, so that help has open fields to avoid.
    for (auto [x, y] : where(false))
        if (game().adjacentMines(x, y) == 0) {
            touch(x, y);
            break;
        }
    for (int press = 0; press < 30; ++press) {
        if (press % 3 == 0) tap(flagButton);
        forget();
        tap(helpButton);
        EXPECT_FALSE(game().flagMode);
        EXPECT_EQ(heard("tap"), 1);
    }
    int marks = 0;
    for (int x = 0; x < game().columnCount; ++x)
        for (int y = 0; y < game().rowCount; ++y)
            if (shown(part(x, y, "help"))) {
                ++marks;
                EXPECT_FALSE(at(x, y).mine);
                EXPECT_TRUE(at(x, y).isCovered());
            }
    EXPECT_GT(marks, 1);
    for (int x = 0; x < game().columnCount; ++x)
        for (int y = 0; y < game().rowCount; ++y)
            if (shown(part(x, y, "help"))) {
                touch(x, y);
                EXPECT_FALSE(shown(part(x, y, "help")));
                return;
            }
}

// A scene whose field template lacks its FieldTile: the scene is told so, the board still gets its
// one mine, and help returns (with its sound) instead of drawing for ever.
TEST_F(MinesScene, HelpReturnsOnABoardWhoseFieldsLackTheirElement) {
    load("Game11_Mines", 1, 3);
    engine().runtime().registerScene("BareMines", [] {
        GameObject* canvas = zintaro::common::sceneCanvas(Color::white());
        GameObject* board = zintaro::common::boardArea(canvas, 16, 8, 16, 100);
        GameObject* field = zintaro::ui::object(canvas, "Campo", {0, 1}, {0, 0}, {60, 60});
        zintaro::ui::addImage(zintaro::ui::stretched(field, "default"), "ui:button", Color::white());
        zintaro::ui::addButton(field, nullptr, "");
        field->setActive(false);
        GameObject* controller = GameObject::create("Game11_Mines", canvas);
        controller->addComponent<AudioSource>();
        auto* g = controller->addComponent<MinesGame>();
        g->fieldTemplate = field;
        g->board = board;
    });
    LogCapture log;
    ASSERT_TRUE(engine().runtime().loadSceneNow("BareMines"));
    engine().frame();
    advance(0.15f);
    EXPECT_TRUE(log.contains("Game11_Mines: the field template has no Element; its copies take no taps"));
    ASSERT_FALSE(game().gameStopped);
    EXPECT_EQ(game().field().mineCount(), 1);
    forget();
    game().onHelpTapped();
    EXPECT_EQ(heard("tap"), 1);
}

} // namespace
} // namespace cardtest
