// Every tap a game's rules ignore gets the one "not now" answer of all games: the soft sound,
// and what was tapped wobbles and comes back to rest. The game takes nothing from it.
#include <functional>

#include "games/common/CardSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/common/NotNow.h"
#include "games/concentration/ConcentrationGame.h"
#include "games/cups/CupsGame.h"
#include "games/guess/GuessGame.h"
#include "games/memory/MemoryGame.h"
#include "games/memory2/Memory2Game.h"
#include "games/mines/MinesGame.h"
#include "games/puzzle/PuzzleGame.h"
#include "games/shapes/ShapesGame.h"
#include "games/sudoku/SudokuGame.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::common::NotNowWobble;

// Gives the lambdas in the case table, which are not members of the fixture, public calls to
// load-time helpers: finding a game, tapping, waiting and forgetting sounds.
class NotNowTable : public CardScene {
public:
    template <class T>
    T& game(const char* name) { return controller<T>(name); }
    void tapAt(const GameObject* o) { tap(o); }
    void wait(float s) { advance(s); }
    // Called right before the ignored tap, so that the sounds of the setup taps don't count
    // towards the single answer the test expects.
    void quiet() { forget(); }
    template <class T>
    void untilPlaying(const char* name) {
        // Gives up after 2400 frames of 1/60 s, 40 s of game time, so a game that never starts
        // fails instead of hanging.
        for (int i = 0; i < 2400 && controller<T>(name).gameStopped; ++i) advance(1.0f / 60);
        // ASSERT needs a function returning void, so it can stand here but not in the case
        // lambdas, which return an object and use EXPECT. It leaves only this helper; the lambda
        // that called it goes on.
        ASSERT_FALSE(controller<T>(name).gameStopped);
    }
    Engine& eng() { return engine(); }
};

// Each case brings its game to a moment where a tap is ignored, forgets what was heard, makes
// that tap and gives back the object that should answer it.
struct Case {
    const char* what;
    const char* scene;
    int difficulty;
    // The object returned must be the one that carries the wobble, which may differ from the one
    // tapped. A case must not wait after its last tap, because the caller expects the wobble to be
    // still playing. Null fails the test.
    std::function<GameObject*(NotNowTable&)> ignoredTap;
};

using zintaro::concentration::ConcentrationGame;
using zintaro::cups::CupsGame;
using zintaro::guess::GuessGame;
using zintaro::memory::MemoryGame;
using zintaro::memory2::Memory2Game;
using zintaro::mines::MinesGame;
using zintaro::puzzle::PuzzleGame;
using zintaro::shapes::ShapesGame;
using zintaro::sudoku::SudokuGame;

const Case kCases[] = {
    {"Memory 2 while its help is shown", "Game10_Memory2", 2,
     [](NotNowTable& t) -> GameObject* {
         // The three Memory 2 cases reach their phases of the opening by time alone: 0.5 s for the
         // help, 3.5 s for the highlight, 6.5 s for the covered tiles. A change to the opening's
         // timing has to be followed here.
         t.wait(0.5f);
         GameObject* help = t.game<Memory2Game>("Game10_Memory2").helpLayer;
         t.quiet();
         t.tapAt(help);
         return help;
     }},
    {"Memory 2 while the highlight is on view", "Game10_Memory2", 2,
     [](NotNowTable& t) -> GameObject* {
         t.wait(3.5f);
         Memory2Game& g = t.game<Memory2Game>("Game10_Memory2");
         GameObject* tile = g.boardCards.back();
         t.quiet();
         t.tapAt(tile);
         EXPECT_EQ(g.pairsFound, 0);
         return tile;
     }},
    {"Memory 2 while the tiles are covered", "Game10_Memory2", 2,
     [](NotNowTable& t) -> GameObject* {
         t.wait(6.5f);
         Memory2Game& g = t.game<Memory2Game>("Game10_Memory2");
         EXPECT_TRUE(g.gameStopped);
         GameObject* tile = g.boardCards.back();
         t.quiet();
         t.tapAt(tile);
         // The last index is the tile that back() gave above; it must still be covered after the
         // tap.
         EXPECT_TRUE(g.isCovered(static_cast<int>(g.boardCards.size()) - 1));
         return tile;
     }},
    {"Memory while two cards are shown", "Game5_Memory", 1,
     [](NotNowTable& t) -> GameObject* {
         t.untilPlaying<MemoryGame>("Game5_Memory");
         MemoryGame& g = t.game<MemoryGame>("Game5_Memory");
         auto picture = [&g](int card) {
             auto* img = g.boardCards[static_cast<size_t>(card)]->find("Interior/Imatge")->getComponent<Image>();
             return img->picture ? img->picture->name : "";
         };
         // Looks for the first card whose picture differs from card 0's, so that the two cards
         // opened are not a pair.
         int other = 1;
         while (picture(other) == picture(0)) ++other;
         t.tapAt(g.boardCards[0]->find("Tapa"));
         t.tapAt(g.boardCards[static_cast<size_t>(other)]->find("Tapa"));
         EXPECT_TRUE(g.gameStopped);
         // Any card but the two opened will do: if the other was card 2 this takes 3, otherwise 2.
         const int third = other == 2 ? 3 : 2;
         t.quiet();
         t.tapAt(g.boardCards[static_cast<size_t>(third)]->find("Tapa"));
         EXPECT_FALSE(g.isOpen(third));
         // The tap lands on the lid, but the whole card is what wobbles.
         return g.boardCards[static_cast<size_t>(third)];
     }},
    {"Memory: a card already open", "Game5_Memory", 1,
     [](NotNowTable& t) -> GameObject* {
         t.untilPlaying<MemoryGame>("Game5_Memory");
         MemoryGame& g = t.game<MemoryGame>("Game5_Memory");
         t.tapAt(g.boardCards[0]->find("Tapa"));
         t.wait(0.3f); // the lid has turned away
         t.quiet();
         t.tapAt(g.boardCards[0]);
         EXPECT_TRUE(g.isOpen(0));
         // One open card leaves the game in play, so the answer comes from the card being open and
         // not from a stopped game.
         EXPECT_FALSE(g.gameStopped);
         return g.boardCards[0];
     }},
    {"Shapes' middle card", "Game7_Shapes", 2,
     [](NotNowTable& t) -> GameObject* {
         t.untilPlaying<ShapesGame>("Game7_Shapes");
         ShapesGame& g = t.game<ShapesGame>("Game7_Shapes");
         GameObject* middle = g.boardCards[static_cast<size_t>(g.centre)];
         t.quiet();
         t.tapAt(middle);
         EXPECT_FALSE(g.gameStopped);
         return middle;
     }},
    {"Concentration while a tap is scored", "Game3_Concentration", 2,
     [](NotNowTable& t) -> GameObject* {
         t.wait(0.5f);
         ConcentrationGame& g = t.game<ConcentrationGame>("Game3_Concentration");
         // The first tap is taken and stops the game while it is scored; the second, at the same
         // place, is the one ignored. It hits bare board, so the ball answers for it.
         t.eng().tap(Vec2{200, 600});
         EXPECT_TRUE(g.gameStopped);
         t.quiet();
         t.eng().tap(Vec2{200, 600});
         return g.ball;
     }},
    {"Cups while they mix", "Game12_Cup", 2,
     [](NotNowTable& t) -> GameObject* {
         t.wait(4.0f);
         CupsGame& g = t.game<CupsGame>("Game12_Cup");
         EXPECT_TRUE(g.gameStopped);
         GameObject* cup = g.cups[0];
         t.quiet();
         t.tapAt(cup);
         return cup;
     }},
    {"Guess between an answer and the next round", "Game1_Guess", 2,
     [](NotNowTable& t) -> GameObject* {
         t.untilPlaying<GuessGame>("Game1_Guess");
         GuessGame& g = t.game<GuessGame>("Game1_Guess");
         // Finds the option that shows the hidden picture. Tapping it ends the round, and half a
         // second later a different option is tapped before the next one begins.
         int right = 0;
         while (g.pictureOf(right) != g.hiddenName()) ++right;
         const int other = right == 0 ? 1 : 0;
         t.tapAt(g.options[static_cast<size_t>(right)]);
         EXPECT_TRUE(g.gameStopped);
         t.wait(0.5f);
         t.quiet();
         t.tapAt(g.options[static_cast<size_t>(other)]);
         return g.options[static_cast<size_t>(other)];
     }},
    {"Guess: the hidden picture", "Game1_Guess", 2,
     [](NotNowTable& t) -> GameObject* {
         t.untilPlaying<GuessGame>("Game1_Guess");
         GameObject* panel = t.game<GuessGame>("Game1_Guess").picturePanel;
         t.quiet();
         t.tapAt(panel);
         EXPECT_FALSE(t.game<GuessGame>("Game1_Guess").gameStopped);
         return panel;
     }},
    {"Mines before the board is in play", "Game11_Mines", 1,
     [](NotNowTable& t) -> GameObject* {
         // No wait after loading: the game is still stopped at this point.
         MinesGame& g = t.game<MinesGame>("Game11_Mines");
         EXPECT_TRUE(g.gameStopped);
         GameObject* field = g.boardCards[0];
         t.quiet();
         t.tapAt(field);
         return field;
     }},
    {"Puzzle while the tray fills", "Game8_Puzzle", 1,
     [](NotNowTable& t) -> GameObject* {
         t.wait(4.0f);
         PuzzleGame& g = t.game<PuzzleGame>("Game8_Puzzle");
         EXPECT_TRUE(g.gameStopped);
         GameObject* piece = g.pieces[0];
         t.quiet();
         t.eng().tap(piece->transform().position().xy());
         // -1 means no piece is held, so the tap picked nothing up.
         EXPECT_EQ(g.heldPiece, -1);
         return piece;
     }},
    {"Sudoku: a digit on a given cell", "Game4_Sudoku", 3,
     [](NotNowTable& t) -> GameObject* {
         t.wait(0.5f);
         SudokuGame& g = t.game<SudokuGame>("Game4_Sudoku");
         // Walks the grid row by row to the first given cell: the column wraps after 8 and the row
         // then goes up, so (0, 8) is followed by (1, 0). It relies on the board having a given
         // cell.
         int r = 0, c = 0;
         while (!g.isGiven(r, c)) (c = (c + 1) % 9) == 0 ? ++r : 0;
         g.selectCell(r, c);
         const std::string before = g.cellTexts[r][c]->text;
         t.quiet();
         // Picks a digit the cell doesn't show, 2 for a cell with 1 and 1 for the rest; the same
         // digit would leave the text unchanged even if it were accepted.
         g.onNumberButton(before == "1" ? 2 : 1);
         EXPECT_EQ(g.cellTexts[r][c]->text, before);
         return &g.cellBackgrounds[r][c]->gameObject();
     }},
    {"Sudoku: a digit before a cell is chosen", "Game4_Sudoku", 3,
     [](NotNowTable& t) -> GameObject* {
         t.wait(0.5f);
         SudokuGame& g = t.game<SudokuGame>("Game4_Sudoku");
         EXPECT_EQ(g.selectedRow, -1);
         GameObject* five = GameObject::findGlobal("Canvas")->find("Board/Buttons/5");
         // Returning null lets the test report the missing button by its own check.
         if (!five) return nullptr;
         t.tapAt(five);
         EXPECT_EQ(t.game<SudokuGame>("Game4_Sudoku").selectedRow, -1);
         return five;
     }},
};

TEST_F(NotNowTable, EveryIgnoredTapGetsTheOneAnswer) {
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.what);
        load(k.scene, k.difficulty);
        GameObject* answered = k.ignoredTap(*this);
        ASSERT_NE(answered, nullptr);
        // Exactly one: a tap answered twice, say by a button and by the game, fails as a silent
        // one does.
        EXPECT_EQ(heard(zintaro::common::kNotNowSound), 1);
        const auto* wobble = answered->getComponent<NotNowWobble>();
        ASSERT_NE(wobble, nullptr);
        EXPECT_TRUE(wobble->playing());
        // The component stays on the object once its time is up, so the same pointer can be asked
        // again.
        advance(NotNowWobble::kSeconds);
        EXPECT_FALSE(wobble->playing());
    }
}

// The wobble turns on top of a turn other code sets every frame, and leaves that turn as it was.
TEST_F(NotNowTable, TheWobbleComesBackToRest) {
    load("Game7_Shapes", 2);
    GameObject* o = GameObject::create("Thing", GameObject::findGlobal("Canvas"));
    // A start other than 0 shows that the wobble returns to the object's own turn and not merely
    // to upright.
    o->transform().setLocalRotation(30);
    zintaro::common::answerNotNow(*o);
    EXPECT_EQ(audio().oneShots(), (std::vector<PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}}));
    float widest = 0;
    // Half a second of frames has to outlast the wobble; a longer kSeconds would need more of them
    // for the last check to hold.
    for (int i = 0; i < 30; ++i) {
        engine().frame(1.0f / 60);
        widest = std::max(widest, std::abs(o->transform().localRotation() - 30));
    }
    // The swing has to be wide enough to see, yet stay within its limit, measured from the 30
    // degrees set above.
    EXPECT_GT(widest, 2.0f);
    EXPECT_LE(widest, NotNowWobble::kDegrees);
    EXPECT_FLOAT_EQ(o->transform().localRotation(), 30);
}

} // namespace
} // namespace cardtest
