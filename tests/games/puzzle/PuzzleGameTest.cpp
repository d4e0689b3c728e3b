#include <fstream>
#include <optional>

#include "games/common/CardSceneFixture.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "games/puzzle/KeptPuzzle.h"
#include "games/puzzle/NextPuzzle.h"
#include "games/puzzle/PuzzleGame.h"
#include "games/puzzle/PuzzlePictures.h"
#include "shell/Selection.h"
#include "shell/SettingsKeys.h"
#include "support/TempDir.h"
#include "support/UiScene.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::puzzle::PuzzleGame;
using zintaro::puzzle::PuzzleLayout;
namespace settingsKeys = zintaro::settingsKeys;

class PuzzleScene : public CardScene {
protected:
    void SetUp() override {
        dataDir = dir_.str();
        // The tweens' clock follows the frames, so a flight takes the frames it would take.
        WallClock::setSource([this] { return engine_ ? Time::realtimeSinceStartup() * 1000.0 : 0.0; });
    }
    void TearDown() override {
        WallClock::setSource({});
        CardScene::TearDown();
    }

    PuzzleGame& start(int difficulty, Vec2 window = {1280, 720}) {
        load("Game8_Puzzle", difficulty, 5, 2, window);
        return game();
    }
    PuzzleGame& game() { return controller<PuzzleGame>("Game8_Puzzle"); }
    // Past the take-apart: the pieces lie free in the tray.
    PuzzleGame& ready(int difficulty, Vec2 window = {1280, 720}) {
        PuzzleGame& g = start(difficulty, window);
        advance(5.6f);
        EXPECT_FALSE(g.gameStopped);
        return g;
    }
    void storePicture(int value) {
        std::ofstream(dir_.file("settings.json")) << "{\"int\": {\"GAME8_PUZZLES\": " << value << "}}";
    }
    int storedPicture() { return Settings::current().getInt(settingsKeys::kNextPuzzle, -99); }

    static Vec2 at(const GameObject* o) { return o->transform().position().xy(); }
    GameObject* piece(int i) { return game().pieces[static_cast<size_t>(i)]; }
    int number(int i) { return std::stoi(piece(i)->name()); }
    Vec2 home(int i) { return at(game().slot(number(i))); }

    // A finger goes down at from, moves there in two steps and lifts.
    void drag(Vec2 from, Vec2 to, int finger = 0) {
        engine().pointerDown(from, finger);
        engine().frame();
        engine().pointerMove((from + to) * 0.5f, finger);
        engine().frame();
        engine().pointerMove(to, finger);
        engine().frame();
        engine().pointerUp(to, finger);
        engine().frame();
    }
    void placeAll() {
        for (int i = 0; i < static_cast<int>(game().pieces.size()); ++i) drag(at(piece(i)), home(i));
    }
    static bool same(Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    }
    Color boardTint() { return game().boardImage()->color; }
    int pictureCount() { return static_cast<int>(zintaro::puzzle::PuzzlePictures::names().size()); }

    testsupport::TempDir dir_;
};

// The board, the pieces, the tray's cell and the snap square by difficulty and window shape;
// on every window the board and the tray lie on the canvas apart from each other and below
// the top band, a portrait window stacking them.
TEST_F(PuzzleScene, BoardTrayAndSnapSquareByDifficultyAndWindowShape) {
    struct Case {
        int difficulty;
        Vec2 window;
        const char* board;
        int pieces;
        float cellWidth, cellHeight, radius;
    };
    const Case cases[] = {
        {1, {2560, 1080}, "BoardFacil", 9, 160, 170, 124},   {1, {1280, 720}, "BoardFacil", 9, 160, 180, 124},
        {1, {1600, 1000}, "BoardFacil", 9, 160, 190, 124},   {1, {1500, 1000}, "BoardFacil", 9, 160, 200, 124},
        {1, {960, 720}, "BoardFacil", 9, 160, 210, 124},     {1, {720, 1280}, "BoardFacil", 9, 160, 210, 124},
        {2, {2560, 1080}, "BoardMedio", 16, 120, 120, 100},  {2, {1280, 720}, "BoardMedio", 16, 120, 140, 100},
        {2, {1600, 1000}, "BoardMedio", 16, 120, 150, 100},  {2, {1500, 1000}, "BoardMedio", 16, 120, 160, 100},
        {2, {960, 720}, "BoardMedio", 16, 120, 170, 100},    {3, {2560, 1080}, "BoardDificil", 25, 100, 100, 100},
        {3, {1280, 720}, "BoardDificil", 25, 100, 110, 100}, {3, {1600, 1000}, "BoardDificil", 25, 100, 120, 100},
        {3, {1500, 1000}, "BoardDificil", 25, 95, 130, 100}, {3, {960, 720}, "BoardDificil", 25, 95, 140, 100},
        {3, {720, 1280}, "BoardDificil", 25, 95, 140, 100},  {7, {1280, 720}, "BoardDificil", 25, 100, 110, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", window " << c.window.x << "x" << c.window.y);
        PuzzleGame& g = start(c.difficulty, c.window);
        ASSERT_TRUE(g.board);
        EXPECT_EQ(g.board->name(), c.board);
        for (const auto& b : g.boards) EXPECT_EQ(shown(b), b.get() == g.board.get()) << b->name();
        EXPECT_EQ(g.pieces.size(), static_cast<size_t>(c.pieces));
        const auto* grid = g.tray->getComponent<GridLayoutGroup>();
        EXPECT_EQ(grid->cellSize, (Vec2{c.cellWidth, c.cellHeight}));
        const Rect board = rectOf(g.board), tray = rectOf(g.tray);
        EXPECT_NEAR(board.w, board.h, 0.01f);
        EXPECT_NEAR(g.snapSide(), c.radius * board.w / PuzzleLayout::kBoardUnits, 0.01f);
        const Vec2 canvas = CanvasSpace::size();
        for (const Rect& r : {board, tray}) {
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.w, canvas.x + 0.01f);
            EXPECT_LE(r.y + r.h, canvas.y - PuzzleLayout::kTopBand + 0.01f);
        }
        const bool apart = board.x + board.w <= tray.x || board.y >= tray.y + tray.h;
        EXPECT_TRUE(apart);
        EXPECT_EQ(g.layout.stacked, c.window.y > c.window.x);
        // The board takes a fair share of the window, the tray's cells keep their size or shrink.
        EXPECT_GE(board.w, 0.4f * std::min(canvas.x, canvas.y - PuzzleLayout::kTopBand));
        EXPECT_LE(g.layout.trayScale, 1.0f);
    }
}

// The picture is shown whole for 2 s, then one shape and shadow after another leave the board
// while the shuffled pieces come into the tray with a pop each, every d seconds; the help button
// comes with the last piece, and the pieces lie free from 5.5 s: before that no touch counts.
TEST_F(PuzzleScene, TakesThePictureApartIntoTheTrayStepByStep) {
    struct Case { int difficulty; float step; };
    for (const Case c : {Case{1, 0.3f}, Case{2, 0.2f}, Case{3, 0.1f}}) {
        SCOPED_TRACE(c.difficulty);
        PuzzleGame& g = start(c.difficulty);
        const int n = static_cast<int>(g.pieces.size());
        EXPECT_TRUE(g.gameStopped);
        advance(1.95f);
        for (int k = 1; k <= n; ++k) EXPECT_TRUE(shown(g.slotShape(k)) && shown(g.slotShadow(k))) << k;
        for (int i = 0; i < n; ++i) EXPECT_FALSE(shown(piece(i)));
        EXPECT_EQ(heard("pop"), 0);
        for (int step = 0; step < n; ++step) {
            advance(step == 0 ? 0.1f : c.step); // now at 2 s + step × d + a little
            EXPECT_FALSE(shown(g.slotShape(step + 1)));
            EXPECT_FALSE(shown(g.slotShadow(step + 1)));
            if (step + 2 <= n) {
                EXPECT_TRUE(shown(g.slotShape(step + 2)));
            }
            EXPECT_TRUE(shown(piece(step)));
            if (step + 1 < n) {
                EXPECT_FALSE(shown(piece(step + 1)));
            }
            EXPECT_EQ(heard("pop"), step + 1);
        }
        advance(c.step);
        EXPECT_TRUE(shown(g.helpButton));
        // A drag before 5.5 s picks up nothing, even with the help button shown.
        drag(at(piece(0)), home(0));
        EXPECT_EQ(g.placed, 0);
        EXPECT_EQ(heard("tap"), 0);
        advance(5.52f - static_cast<float>(Time::time()));
        EXPECT_FALSE(g.gameStopped);
        EXPECT_FALSE(g.tray->getComponent<GridLayoutGroup>()->enabled());
        for (int i = 0; i < n; ++i) EXPECT_EQ(g.trayPositions[static_cast<size_t>(i)], piece(i)->getComponent<RectTransform>()->anchoredPosition);
    }
}

// A piece dropped on its own slot snaps in: it leaves the tray and its shape and shadow show on
// the board. Dropped within the snap square it counts, just outside it or on another slot it
// flies back to its place in the tray with the soft failure sound.
TEST_F(PuzzleScene, ADropNearItsSlotSnapsInAndAnyOtherFliesBack) {
    PuzzleGame& g = ready(1);
    const float half = g.snapSide() / 2;
    const int a = 0, b = 1;
    const Vec2 trayA = at(piece(a));

    forget();
    drag(trayA, home(a) + Vec2{half + 1.5f, 0});
    EXPECT_EQ(g.placed, 0);
    EXPECT_EQ(audio().oneShots(), (std::vector<PlayedSound>{{"tap", 0.25f}, {"wrong", 0.1f}}));
    EXPECT_EQ(g.heldPiece, -1);
    advance(0.4f);
    EXPECT_NEAR((at(piece(a)) - trayA).length(), 0.0f, 0.5f);
    EXPECT_NEAR(piece(a)->transform().localScale().x, PuzzleGame::kTrayPieceScale, 1e-4f);

    // On the middle of another piece's slot.
    drag(at(piece(a)), home(b));
    EXPECT_EQ(g.placed, 0);
    EXPECT_EQ(heard("wrong"), 2);
    advance(0.4f);

    forget();
    drag(at(piece(a)), home(a) + Vec2{half - 1.5f, -(half - 1.5f)});
    EXPECT_EQ(g.placed, 1);
    EXPECT_EQ(audio().oneShots(), (std::vector<PlayedSound>{{"tap", 0.25f}, {"pop", 1.0f}}));
    EXPECT_FALSE(shown(piece(a)));
    EXPECT_TRUE(shown(g.slotShape(number(a))));
    EXPECT_TRUE(shown(g.slotShadow(number(a))));
    // A placed piece takes no touch.
    forget();
    drag(trayA, home(a));
    EXPECT_EQ(heard("tap"), 0);
    EXPECT_EQ(g.placed, 1);
}

// While one finger drags a piece a second finger picks up nothing; its lifting leaves the drag
// going, and the first finger's drop is the one that counts.
TEST_F(PuzzleScene, ASecondFingerLeavesTheDragGoing) {
    PuzzleGame& g = ready(2);
    engine().pointerDown(at(piece(3)), 0);
    engine().frame();
    ASSERT_EQ(g.heldPiece, 3);
    const Vec2 other = at(piece(5));
    engine().pointerDown(other, 1);
    engine().frame();
    engine().pointerMove(other + Vec2{40, 40}, 1);
    engine().pointerMove(at(piece(3)) + Vec2{10, 0}, 0);
    engine().frame();
    engine().pointerUp(other + Vec2{40, 40}, 1);
    engine().frame();
    EXPECT_EQ(g.heldPiece, 3);
    EXPECT_EQ(g.fingerId, 0);
    EXPECT_EQ(heard("tap"), 1);
    EXPECT_NEAR((at(piece(5)) - other).length(), 0.0f, 0.01f);
    engine().pointerMove(home(3), 0);
    engine().frame();
    engine().pointerUp(home(3), 0);
    engine().frame();
    EXPECT_EQ(g.placed, 1);
    EXPECT_EQ(g.heldPiece, -1);
    EXPECT_EQ(g.fingerId, -1);
}

// At +3 the picture stays on the board as a pale ghost with the slots outlined from the start.
// The help, once per visit, shows the picture clearly: for 10 s at +3, with the outlines for
// 12 s or 15 s at +6 and +10. After the wait the board goes back (the ghost at +3, dark above).
TEST_F(PuzzleScene, HelpShowsThePictureClearlyForAWhileOnce) {
    struct Case { int difficulty; Color start, dark; float seconds; bool outlinesBefore, outlines; };
    const Color ghost = Color::rgba8(255, 255, 255, 110), clear = Color::rgba8(255, 255, 255, 215);
    const Case cases[] = {
        {1, ghost, ghost, 10, true, true},
        {2, Color::rgba8(15, 15, 15, 165), Color::rgba8(0, 0, 0, 165), 12, false, true},
        {3, Color::rgba8(15, 15, 15, 165), Color::rgba8(0, 0, 0, 165), 15, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        PuzzleGame& g = ready(c.difficulty);
        GameObject* outlines = g.board->find("Forma");
        EXPECT_EQ(shown(outlines), c.outlinesBefore);
        EXPECT_TRUE(same(boardTint(), c.start));
        tap(g.helpButton);
        EXPECT_FALSE(shown(g.helpButton));
        EXPECT_TRUE(same(boardTint(), clear));
        EXPECT_EQ(shown(outlines), c.outlines);
        advance(c.seconds - 0.2f);
        EXPECT_TRUE(same(boardTint(), clear));
        advance(0.3f);
        EXPECT_TRUE(same(boardTint(), c.dark));
        EXPECT_EQ(shown(outlines), c.outlinesBefore);
        g.clickApplyHelp(); // a second use does nothing
        advance(0.1f);
        EXPECT_TRUE(same(boardTint(), c.dark));
    }
}

// Played to its end with the finger alone at +3: the last piece lights the board white, the
// completion sound plays, the pieces pulse one after the other, the next picture is stored and
// the overlay opens 4 s later.
TEST_F(PuzzleScene, PlayedByDragsToTheOverlay) {
    PuzzleGame& g = ready(1);
    GameObject* overlay = g.winLayer;
    const int n = static_cast<int>(g.pieces.size());
    for (int i = 0; i + 1 < n; ++i) drag(at(piece(i)), home(i));
    EXPECT_EQ(g.placed, n - 1);
    EXPECT_FALSE(g.gameStopped);
    EXPECT_EQ(heard("unlock"), 0);
    drag(at(piece(n - 1)), home(n - 1));
    EXPECT_EQ(g.placed, n);
    EXPECT_TRUE(g.gameStopped);
    EXPECT_EQ(heard("unlock"), 1);
    EXPECT_TRUE(same(boardTint(), Color::white()));
    EXPECT_FALSE(shown(g.helpButton));
    EXPECT_EQ(storedPicture(), 1);
    for (int k = 1; k <= n; ++k) EXPECT_TRUE(shown(g.slotShape(k)) && shown(g.slotShadow(k)));
    // The pulse: shape k grows 0.2 s after shape k - 1 (the drop's last frame saw shape 1 grow).
    EXPECT_NEAR(g.slotShape(1)->transform().localScale().x, 1.05f, 1e-4f);
    EXPECT_NEAR(g.slotShadow(1)->transform().localScale().x, 1.05f, 1e-4f);
    advance(0.25f);
    EXPECT_NEAR(g.slotShape(1)->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(g.slotShape(2)->transform().localScale().x, 1.05f, 1e-4f);
    advance(3.5f);
    EXPECT_FALSE(shown(overlay));
    // No touch counts once the puzzle is done.
    engine().pointerDown(home(0), 0);
    engine().frame();
    EXPECT_EQ(g.heldPiece, -1);
    engine().pointerUp(home(0), 0);
    advance(0.3f);
    EXPECT_TRUE(shown(overlay));
    for (int k = 1; k <= n; ++k) EXPECT_NEAR(g.slotShape(k)->transform().localScale().x, 1.0f, 1e-4f);
}

// The stored picture is read as it stands and brought into range, however it got out of it; a
// finished puzzle stores the next one, in range; an unfinished one stores nothing.
TEST_F(PuzzleScene, PlaysTheStoredPictureInTurnWrappingAnyValue) {
    const int n = pictureCount();
    struct Case { std::optional<int> stored; int plays; };
    const Case cases[] = {{std::nullopt, 0}, {4, 4}, {n - 1, n - 1}, {n + 2, 2}, {-1, n - 1}, {-n - 3, n - 3}, {1000, 1000 % n}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -999);
        engine_.reset(); // its settings are written; the next engine reads the file afresh
        std::filesystem::remove(dir_.file("settings.json"));
        if (c.stored) storePicture(*c.stored);
        PuzzleGame& g = ready(1);
        EXPECT_EQ(g.currentPuzzle, c.plays);
        placeAll();
        EXPECT_EQ(storedPicture(), (c.plays + 1) % n);
    }
    // Left halfway, the picture stays the one to play next.
    engine_.reset();
    storePicture(3);
    PuzzleGame& g = ready(1);
    drag(at(piece(0)), home(0));
    EXPECT_EQ(g.placed, 1);
    EXPECT_EQ(storedPicture(), 3);
}

// The pictures are drawn for the board's size in device pixels, and drawn again when the
// window grows; the pieces in the tray show the same new pictures.
TEST_F(PuzzleScene, DrawsThePicturesAtTheBoardsSizeOnScreen) {
    PuzzleGame& g = start(3);
    auto expectSharp = [&] {
        const float pixels = rectOf(g.board).w * CanvasSpace::pixelScale();
        EXPECT_GE(g.renderedPixels(), pixels - 0.5f);
        EXPECT_LE(g.renderedPixels(), pixels + 5.5f); // a whole number of pixels per cell
        EXPECT_EQ(g.boardImage()->picture->width(), g.renderedPixels());
    };
    expectSharp();
    const int before = g.renderedPixels();
    resizeWindow({2560, 1440});
    advance(0.5f);
    expectSharp();
    EXPECT_NEAR(g.renderedPixels(), 2 * before, 10);
    const int k = number(0);
    EXPECT_EQ(piece(0)->find("forma/fondo")->getComponent<Image>()->picture,
              g.slot(k)->find("forma/fondo")->getComponent<Image>()->picture);
    EXPECT_EQ(g.slot(k)->find("forma/fondo")->getComponent<Image>()->picture, g.images()->pieces[static_cast<size_t>(k - 1)]);
}

// Coming back to the puzzle left before shows its pieces as they were cut, made once; what is
// drawn after the cut draws as on a first visit; a solved puzzle is cut anew.
TEST_F(PuzzleScene, ComingBackShowsThePiecesCutBeforeAndASolvedOneIsCutAnew) {
    const auto first = ready(2).images()->whole;
    std::vector<std::string> trayOrder;
    for (int i = 0; i < static_cast<int>(game().pieces.size()); ++i) trayOrder.push_back(piece(i)->name());
    ASSERT_EQ(engine().runtime().loadSceneNow("Game8_Puzzle") && (engine().frame(), true), true);
    EXPECT_EQ(game().images()->whole, first) << "the kept pictures, not painted again";

    ready(2); // the same seed: the same tray order as the first visit
    EXPECT_EQ(game().images()->whole, first);
    ASSERT_EQ(game().pieces.size(), trayOrder.size());
    for (int i = 0; i < static_cast<int>(trayOrder.size()); ++i) EXPECT_EQ(piece(i)->name(), trayOrder[static_cast<size_t>(i)]);

    zintaro::puzzle::KeptPuzzle::forget(); // as a win does
    start(2);
    EXPECT_NE(game().images()->whole, first);
}

// The pieces' pixels live in their textures: when a renderer loses them, the puzzle on screen
// paints the same cut again at once, and the kept one is not shown by a later visit.
TEST_F(PuzzleScene, TexturesLostWithTheRendererArePaintedAgain) {
    const auto before = ready(2).images()->whole;
    const std::vector<std::string> names = [&] {
        std::vector<std::string> v;
        for (int i = 0; i < static_cast<int>(game().pieces.size()); ++i) v.push_back(piece(i)->name());
        return v;
    }();
    Bitmap::noteHandedOffLoss();
    engine().frame();
    const auto again = game().images()->whole;
    EXPECT_NE(again, before);
    EXPECT_EQ(again->width(), before->width());
    for (int i = 0; i < static_cast<int>(names.size()); ++i) EXPECT_EQ(piece(i)->name(), names[static_cast<size_t>(i)]);
    EXPECT_EQ(piece(0)->find("forma")->find("fondo")->getComponent<Image>()->picture,
              game().images()->pieces[std::stoul(names[0]) - 1]);

    ready(2); // the puzzle painted again was kept, and is what the visit shows
    EXPECT_EQ(game().images()->whole, again);
}

// A puzzle made ahead in quiet moments is the one the next visit shows, its pieces in the tray
// order a visit that cut its own gets from the same seed; one made for another band is let go
// when a visit keeps its own, so only one puzzle is held.
TEST_F(PuzzleScene, AVisitShowsThePuzzleMadeAheadForIt) {
    using zintaro::puzzle::KeptPuzzle;
    auto trayOrder = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < static_cast<int>(game().pieces.size()); ++i) names.push_back(piece(i)->name());
        return names;
    };
    auto makeAhead = [&](int difficulty) {
        zintaro::Selection::difficulty = difficulty;
        zintaro::puzzle::prepareNextPuzzle();
        for (int n = 0; n < 100000 && engine().runtime().hasIdleWork(); ++n) engine().runtime().runIdleWork(0.01);
        const zintaro::puzzle::NextPuzzleRequest next = zintaro::puzzle::nextPuzzleRequest();
        const KeptPuzzle* made = KeptPuzzle::find(next.picture, next.side, next.cellPixels);
        return made ? made->images.whole : nullptr;
    };
    KeptPuzzle::forget();
    ready(2);
    const std::vector<std::string> cutAtTheVisit = trayOrder();
    const std::size_t oneHeld = KeptPuzzle::bytes();
    KeptPuzzle::forget();

    const auto made = makeAhead(2);
    ASSERT_NE(made, nullptr);
    ready(2);
    EXPECT_EQ(game().images()->whole, made);
    EXPECT_EQ(trayOrder(), cutAtTheVisit);

    KeptPuzzle::forget();
    const auto madeForHard = makeAhead(3);
    ASSERT_NE(madeForHard, nullptr);
    start(2);
    EXPECT_NE(game().images()->whole, madeForHard);
    EXPECT_EQ(KeptPuzzle::bytes(), oneHeld);
}

// A window that changes shape mid-game keeps every loose piece in its own tray cell, on the
// canvas, and a piece still snaps into its slot at the slot's new place.
TEST_F(PuzzleScene, AWindowOfAnotherShapeKeepsThePiecesInTheTray) {
    PuzzleGame& g = ready(2);
    drag(at(piece(0)), home(0));
    resizeWindow({720, 1280});
    EXPECT_TRUE(g.layout.stacked);
    const Rect tray = rectOf(g.tray);
    for (int i = 1; i < static_cast<int>(g.pieces.size()); ++i) EXPECT_TRUE(tray.contains(at(piece(i)))) << i;
    drag(at(piece(1)), home(1));
    EXPECT_EQ(g.placed, 2);
}

} // namespace
} // namespace cardtest
