// The maze scene played headless: the board per difficulty, its walls, entry, exit and keys, the
// ball under a finger (one finger only, never through a wall, never off the board), the trail,
// the door and the win through the overlay.
#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "games/common/CardSceneFixture.h"
#include "games/maze/MazeGame.h"
#include "games/maze/MazeKey.h"
#include "support/UiScene.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::maze::MazeGame;
using zintaro::maze::MazeKey;

struct Cell {
    int x = 0, z = 0;
    friend bool operator==(Cell, Cell) = default;
    friend bool operator<(Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.z < b.z; }
};

enum Piece { N, S, E, W };

// Draws from a script first (each within its range), then from a generator of its own.
RandomDraw scriptedDraw(std::vector<int> script) {
    return [script = std::move(script), at = std::size_t{0}, generator = RandomGenerator(1)](int a, int b) mutable {
        return at < script.size() ? script[at++] : generator.range(a, b);
    };
}

class MazeScene : public CardScene {
protected:
    MazeGame& start(int difficulty, unsigned long long seed = 3, Vec2 window = {1280, 720}) {
        load("Game9_Maze", difficulty, seed, 2, window);
        return game();
    }
    MazeGame& game() { return controller<MazeGame>("Board/Maze/Game9_Maze"); }

    Cell entryCell() { return {game().width - 1, game().entryRow}; }
    Cell exitCell() { return {0, game().exitRow}; }
    Vec2 centreOf(Cell c) { return game().boardToWorld(game().tileCentre(c.x, c.z)); }
    Vec2 ballAt() { return game().ball->transform().position().xy(); }
    // The tile under the ball's centre.
    Cell ballCell() {
        const MazeGame& g = game();
        const Vec2 local = g.worldToBoard(ballAt());
        return {static_cast<int>(std::lround((g.width - 1) * 0.5f - local.x / g.cellSize)),
                static_cast<int>(std::lround((g.height - 1) * 0.5f - local.y / g.cellSize))};
    }
    bool shownMark(Cell c, const char* mark) { return game().tileAt(c.x, c.z)->find(mark)->activeSelf(); }

    // The cells a passage leads to: the top is row z - 1, the right column x - 1.
    std::vector<Cell> neighbours(Cell c) {
        std::vector<Cell> out;
        const Cell steps[4] = {{c.x, c.z - 1}, {c.x, c.z + 1}, {c.x - 1, c.z}, {c.x + 1, c.z}};
        for (int piece = 0; piece < 4; ++piece)
            if (!game().hasWall(c.x, c.z, piece) && game().tileAt(steps[piece].x, steps[piece].z))
                out.push_back(steps[piece]);
        return out;
    }
    // The maze's one path between two cells (from excluded, to included).
    std::vector<Cell> path(Cell from, Cell to) {
        std::map<Cell, Cell> cameFrom{{from, from}};
        std::queue<Cell> open;
        open.push(from);
        while (!open.empty()) {
            const Cell c = open.front();
            open.pop();
            for (Cell n : neighbours(c))
                if (cameFrom.emplace(n, c).second) open.push(n);
        }
        std::vector<Cell> out;
        if (!cameFrom.count(to)) return out;
        for (Cell c = to; !(c == from); c = cameFrom[c]) out.push_back(c);
        std::reverse(out.begin(), out.end());
        return out;
    }
    std::set<Cell> reachable(Cell from) {
        std::set<Cell> seen{from};
        std::vector<Cell> open{from};
        while (!open.empty()) {
            const Cell c = open.back();
            open.pop_back();
            for (Cell n : neighbours(c))
                if (seen.insert(n).second) open.push_back(n);
        }
        return seen;
    }

    // The finger moves to the cell's centre and stays until the ball is there.
    void driveTo(Cell c, int finger = 0) {
        const Vec2 target = centreOf(c);
        engine().pointerMove(target, finger);
        for (int f = 0; f < 120 && (ballAt() - target).length() > 0.1f * game().cellSize * game().boardScale(); ++f)
            engine().frame();
        ASSERT_LT((ballAt() - target).length(), 0.1f * game().cellSize * game().boardScale())
            << "the ball did not reach " << c.x << "," << c.z;
    }
    void driveAlong(const std::vector<Cell>& cells) {
        for (Cell c : cells) {
            driveTo(c);
            if (HasFatalFailure()) return;
        }
    }
    void press() {
        engine().pointerDown(ballAt());
        engine().frame();
    }

    std::vector<MazeKey*> keys() { return game().board->getComponentsInChildren<MazeKey>(true); }
    Cell cellOf(const MazeKey* key) {
        for (int z = 0; z < game().height; ++z)
            for (int x = 0; x < game().width; ++x)
                if (key->gameObject().parent() == game().tileAt(x, z)) return {x, z};
        return {-1, -1};
    }
    std::vector<MazeKey*> keysLeft() {
        std::vector<MazeKey*> out;
        for (MazeKey* k : keys())
            if (k->gameObject().activeSelf()) out.push_back(k);
        return out;
    }
    // Puts the ball on each key in turn (the ball is moved as code moves it; physics takes it there).
    void touch(const std::vector<MazeKey*>& which) {
        for (const MazeKey* key : which) {
            const Vec2 at = key->gameObject().transform().position().xy();
            game().ball->transform().setPosition({at.x, at.y, 0});
            game().ball->getComponent<TargetJoint>()->setTarget(at);
            advance(0.1f);
        }
    }
    // Puts the ball on a tile, held there.
    void putBall(Cell c) {
        const Vec2 at = centreOf(c);
        game().ball->transform().setPosition({at.x, at.y, 0});
        game().ball->getComponent<TargetJoint>()->setTarget(at);
        advance(0.2f);
    }
    bool winShown() { return shown(GameObject::findGlobal("WinLayer")); }
};

// The board of the table at every difficulty: w × h tiles of 570 / h units, named "z,x", in
// row z from the top and column x from the right, with the ball on the entry marker.
TEST_F(MazeScene, BuildsTheBoardOfTheDifficulty) {
    struct Case { int difficulty, width, height; float cell; };
    for (const Case k : {Case{1, 7, 6, 95}, Case{2, 13, 10, 57}, Case{3, 25, 18, 570.0f / 18}, Case{5, 25, 18, 570.0f / 18}}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << k.difficulty);
        MazeGame& g = start(k.difficulty);
        EXPECT_EQ(g.width, k.width);
        EXPECT_EQ(g.height, k.height);
        EXPECT_FLOAT_EQ(g.cellSize, k.cell);
        EXPECT_FLOAT_EQ(g.boardScale(), 1.0f);
        const Rect board = rectOf(g.board);
        EXPECT_NEAR(board.w, k.cell * k.width, 0.01f);
        EXPECT_NEAR(board.h, 570, 0.01f);
        ASSERT_EQ(g.tiles.size(), static_cast<size_t>(k.width * k.height));
        for (int z = 0; z < k.height; ++z)
            for (int x = 0; x < k.width; ++x) {
                const GameObject* t = g.tileAt(x, z);
                EXPECT_EQ(t->name(), std::to_string(z) + "," + std::to_string(x));
                EXPECT_EQ(t->parent(), g.board.get());
                const Vec2 c = t->transform().position().xy();
                EXPECT_NEAR(c.x, board.x + board.w - (x + 0.5f) * k.cell, 0.01f);
                EXPECT_NEAR(c.y, board.y + board.h - (z + 0.5f) * k.cell, 0.01f);
            }
        EXPECT_NEAR(rectOf(g.ball).w, (k.cell - 10) * 0.95f, 0.01f);
        EXPECT_FALSE(g.gameStopped);
    }
}

// Every passage is open on both sides (a tile's wall is its neighbour's), the border is closed
// but for the gap at the exit, and the passages join every tile by exactly one path.
TEST_F(MazeScene, WallsMatchOnBothSidesAndThePassagesFormAPerfectMaze) {
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
        MazeGame& g = start(difficulty, 20 + difficulty);
        int passages = 0;
        for (int z = 0; z < g.height; ++z)
            for (int x = 0; x < g.width; ++x) {
                if (z > 0) {
                    EXPECT_EQ(g.hasWall(x, z, N), g.hasWall(x, z - 1, S)) << x << "," << z;
                } else {
                    EXPECT_TRUE(g.hasWall(x, z, N));
                }
                if (z == g.height - 1) {
                    EXPECT_TRUE(g.hasWall(x, z, S));
                }
                if (x > 0) {
                    EXPECT_EQ(g.hasWall(x, z, E), g.hasWall(x - 1, z, W)) << x << "," << z;
                } else {
                    EXPECT_EQ(g.hasWall(x, z, E), z != g.exitRow) << "right border, row " << z;
                }
                if (x == g.width - 1) {
                    EXPECT_TRUE(g.hasWall(x, z, W));
                }
                passages += static_cast<int>(neighbours({x, z}).size());
            }
        EXPECT_EQ(passages, 2 * (g.width * g.height - 1));
        EXPECT_EQ(reachable(entryCell()).size(), static_cast<size_t>(g.width * g.height));
    }
}

// The entry marker sits 10 units right of the centre of the leftmost tile of its row, the ball
// on it; the exit marker just outside the gap in the right border; the exit trigger beyond.
TEST_F(MazeScene, EntryAndExitSitOnTheirRows) {
    for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull}) {
        MazeGame& g = start(2, seed);
        const float s = g.cellSize;
        const Vec2 entry = g.worldToBoard(g.entry->transform().position().xy());
        EXPECT_NEAR(entry.x, g.tileCentre(g.width - 1, g.entryRow).x + 10, 0.01f);
        EXPECT_NEAR(entry.y, g.tileCentre(g.width - 1, g.entryRow).y, 0.01f);
        EXPECT_NEAR((g.worldToBoard(ballAt()) - entry).length(), 0, 0.5f);
        const Vec2 exit = g.worldToBoard(g.exit->transform().position().xy());
        EXPECT_NEAR(exit.x, s * (g.width + 1) / 2 - 10, 0.01f);
        EXPECT_NEAR(exit.y, g.tileCentre(0, g.exitRow).y, 0.01f);
        EXPECT_NEAR(rectOf(g.exit).w, s - 10, 0.01f);
        EXPECT_NEAR(g.exitArea->offset.x, s * (g.width + 1) / 2 + 10, 0.01f);
        EXPECT_TRUE(g.exitArea->isTrigger);
    }
}

// Every round has seven keys with seven different pictures, one per tile, at every difficulty,
// whatever the draw along the board gave, and none on the entry tile, where the ball starts.
TEST_F(MazeScene, EveryRoundHasSevenKeysOnSevenTiles) {
    for (int difficulty : {1, 2, 3})
        for (unsigned long long seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", seed " << seed);
            LogCapture log;
            start(difficulty, seed);
            const auto all = keys();
            ASSERT_EQ(all.size(), 7u);
            EXPECT_EQ(game().keysPlaced, 7);
            std::set<Cell> tiles;
            std::set<std::string> pictures;
            for (const MazeKey* k : all) {
                tiles.insert(cellOf(k));
                pictures.insert(k->getComponent<Image>()->picture->name);
            }
            EXPECT_EQ(tiles.size(), 7u);
            EXPECT_EQ(pictures.size(), 7u);
            // Neither the draw along the board nor the keys made up for it put one under the ball.
            for (const MazeKey* k : all) EXPECT_FALSE(cellOf(k) == entryCell()) << "key " << k->number;
            for (int i = 0; i < 10; ++i) engine().frame();
            EXPECT_EQ(game().keysCollected, 0) << "a key was taken before the ball moved";
        }
}

// A draw along the board that places no key at all (each tile's draw is the largest there is):
// all seven keys are made up, on seven tiles, none of them the entry tile.
TEST_F(MazeScene, KeysTheDrawLeftOutAreMadeUpOffTheEntryTile) {
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
        const MazeGame::Size size = MazeGame::sizeFor(difficulty);
        std::vector<int> script = {11, 12, 13, 14}; // the maze generator's seed
        script.insert(script.end(), {0, 0});          // the entry row (the top one) and the exit row
        if (difficulty != 3) script.insert(script.end(), {1, 0}); // the blocker's tile
        for (int z = 0; z < size.height; ++z)
            for (int x = 0; x < size.width; ++x)
                if (!(x == size.width - 1 && z == 0)) script.push_back(size.width * size.height - z * x - 1);
        engine::EngineOptions options;
        engine_.emplace(options);
        zintaro::Selection::difficulty = difficulty;
        zintaro::registerGameScenes(engine().runtime());
        ASSERT_TRUE(engine().runtime().loadSceneNow("Game9_Maze"));
        Random::setDraw(scriptedDraw(std::move(script)));
        LogCapture log;
        engine().frame();
        MazeGame& g = game();
        EXPECT_TRUE(log.contains("Game9_Maze: 7 more keys on free tiles"));
        EXPECT_EQ(g.entryRow, 0);
        const auto all = keys();
        ASSERT_EQ(all.size(), 7u);
        std::set<Cell> tiles;
        for (const MazeKey* k : all) {
            tiles.insert(cellOf(k));
            EXPECT_FALSE(cellOf(k) == entryCell());
        }
        EXPECT_EQ(tiles.size(), 7u);
        EXPECT_EQ(g.keysCollected, 0);
    }
}

// Each key counts once however often the ball passes; the seventh opens the door with its sound,
// shows the arrow and frees the gap. A key taken after the win is hidden but not counted.
TEST_F(MazeScene, TheSeventhKeyOpensTheDoor) {
    MazeGame& g = start(1);
    GameObject* door = g.exit->find("left");
    EXPECT_TRUE(door->getComponent<BoxShape>()->enabled());
    EXPECT_FALSE(g.exit->find("arrow")->activeSelf());
    EXPECT_TRUE(g.blocker->enabled());
    // No key is taken before the ball moves; then one by one, each twice.
    std::vector<MazeKey*> left = keysLeft();
    ASSERT_EQ(left.size(), 7u);
    EXPECT_EQ(g.keysCollected, 0);
    MazeKey* last = left.back();
    left.pop_back();
    touch(left);
    touch(left);
    EXPECT_EQ(g.keysCollected, 6);
    EXPECT_FALSE(g.doorOpen);
    EXPECT_EQ(heard("pop"), 6);
    EXPECT_EQ(heard("unlock"), 0);
    EXPECT_EQ(keysLeft(), std::vector<MazeKey*>{last});
    EXPECT_TRUE(door->getComponent<BoxShape>()->enabled());
    touch({last});
    EXPECT_EQ(g.keysCollected, 7);
    EXPECT_TRUE(g.doorOpen);
    EXPECT_EQ(heard("unlock"), 1);
    EXPECT_FALSE(door->getComponent<BoxShape>()->enabled());
    EXPECT_TRUE(g.exit->find("arrow")->activeSelf());
    EXPECT_FALSE(g.blocker->enabled());
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(g.keySlots->find("Key" + std::to_string(i))->getComponent<Image>()->color.a, 1.0f);
}

// The closed door holds the ball in however hard the finger pulls, and the exit trigger does
// nothing before the door opens, even with the ball put beyond it; once open, leaving wins.
TEST_F(MazeScene, TheExitWinsOnlyOnceTheDoorIsOpen) {
    MazeGame& g = start(1, 9);
    putBall(exitCell());
    press();
    engine().pointerMove(g.boardToWorld(g.exitCentre()) + Vec2{400, 0});
    advance(1.5f);
    const float doorLine = g.boardToWorld({g.cellSize * g.width / 2, 0}).x;
    EXPECT_LT(ballAt().x + rectOf(g.ball).w / 2, doorLine + 0.5f);
    EXPECT_FALSE(g.gameWon);
    // Put beyond the door, still nothing: the keys are not all there.
    const Vec2 out = g.boardToWorld(g.exitCentre());
    g.ball->transform().setPosition({out.x, out.y, 0});
    advance(0.5f);
    EXPECT_FALSE(g.gameWon);
    EXPECT_FALSE(g.gameStopped);
    engine().pointerUp(ballAt());
    engine().frame();

    touch(keysLeft());
    ASSERT_TRUE(g.doorOpen);
    putBall(exitCell());
    press();
    engine().pointerMove(g.boardToWorld(g.exitCentre()) + Vec2{400, 0});
    advance(0.5f);
    EXPECT_TRUE(g.gameWon);
    EXPECT_TRUE(g.gameStopped);
    EXPECT_EQ(heard("correct"), 1);
    EXPECT_FALSE(winShown());
    advance(1.2f);
    EXPECT_TRUE(winShown());
    EXPECT_GT(g.worldToBoard(ballAt()).x, g.cellSize * g.width / 2); // it rests in the exit
}

// At difficulty 3 there is no door: the exit is open from the start and leaving wins without a
// key; a key taken after the win is hidden and not counted.
TEST_F(MazeScene, AtDifficultyThreeLeavingThroughTheExitWins) {
    MazeGame& g = start(3, 4);
    EXPECT_FALSE(g.exit->find("left")->activeSelf());
    EXPECT_TRUE(g.exit->find("arrow")->activeSelf());
    EXPECT_FALSE(g.keySlots->activeSelf());
    EXPECT_FALSE(g.blocker->enabled());
    putBall(exitCell());
    const int before = g.keysCollected;
    press();
    engine().pointerMove(g.boardToWorld(g.exitCentre()));
    advance(0.5f);
    EXPECT_TRUE(g.gameWon);
    EXPECT_LT(before, 7);
    EXPECT_EQ(g.keysCollected, 0);
    advance(1.2f);
    EXPECT_TRUE(winShown());
    const auto left = keysLeft();
    ASSERT_FALSE(left.empty());
    touch({left.front()});
    EXPECT_FALSE(left.front()->gameObject().activeSelf());
    EXPECT_EQ(g.keysCollected, 0);
}

// One finger drives the ball: a second finger is ignored while the first is down, and its moves
// stay ignored after the first lifts until it touches again.
TEST_F(MazeScene, ASecondFingerIsIgnored) {
    MazeGame& g = start(2);
    const Vec2 a = centreOf(entryCell());
    const Vec2 b = centreOf({0, 0});
    engine().pointerDown(a, 0);
    engine().frame();
    EXPECT_EQ(g.fingerId, 0);
    engine().pointerDown(b, 1);
    engine().frame();
    engine().pointerMove(b + Vec2{5, 5}, 1);
    engine().frame();
    EXPECT_NEAR((g.ball->getComponent<TargetJoint>()->target() - a).length(), 0, 0.01f);
    engine().pointerUp(a, 0);
    engine().frame();
    EXPECT_EQ(g.fingerId, -1);
    engine().pointerMove(b, 1);
    engine().frame();
    EXPECT_NEAR((g.ball->getComponent<TargetJoint>()->target() - a).length(), 0, 0.01f);
    engine().pointerUp(b, 1);
    engine().frame();
    engine().pointerDown(b, 1);
    engine().frame();
    EXPECT_EQ(g.fingerId, 1);
    EXPECT_NEAR((g.ball->getComponent<TargetJoint>()->target() - b).length(), 0, 0.01f);
}

// Back and forth between two tiles: the first step paints both centres and the connector, the
// step back erases the second tile's centre and the connector, and so on each time.
TEST_F(MazeScene, TheTrailPaintsAndErasesBetweenTwoTiles) {
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
        start(difficulty, 6);
        const Cell a = entryCell();
        const Cell b = neighbours(a).front();
        const bool sideways = b.z == a.z;
        const char* aToB = sideways ? (b.x < a.x ? "right" : "left") : (b.z < a.z ? "up" : "down");
        const char* bToA = sideways ? (b.x < a.x ? "left" : "right") : (b.z < a.z ? "down" : "up");
        press();
        EXPECT_FALSE(shownMark(a, "center")); // the first tile waits for the ball to move on
        for (int step = 0; step < 6; ++step) {
            const bool out = step % 2 == 0; // out to b, then back to a
            driveTo(out ? b : a);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(shownMark(a, "center"));
            EXPECT_EQ(shownMark(b, "center"), out);
            EXPECT_EQ(shownMark(a, aToB), out);
            EXPECT_EQ(shownMark(b, bToA), out);
        }
    }
}

// A wild finger at the smallest tiles: flung across the whole window every frame, the ball only
// ever moves from a tile to one joined to it by a passage, and never leaves the board.
TEST_F(MazeScene, AWildFingerNeverTakesTheBallThroughAWallOrOffTheBoard) {
    MazeGame& g = start(3, 12);
    press();
    unsigned seed = 99;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    const Vec2 canvas = Canvas::size();
    Cell at = ballCell();
    std::set<Cell> visited{at};
    for (int f = 0; f < 600; ++f) {
        const Vec2 p{static_cast<float>(next() % 2000) - 400, static_cast<float>(next() % 1200) - 240};
        engine().pointerMove(f % 40 < 20 ? p : Vec2{canvas.x + 300, canvas.y / 2});
        engine().frame();
        const Cell now = ballCell();
        if (now.x < 0) { // out through the open exit: the round is won and the ball rests there
            ASSERT_TRUE(at == exitCell());
            EXPECT_TRUE(g.gameWon);
            break;
        }
        if (!(now == at)) {
            const auto joined = neighbours(at);
            ASSERT_NE(std::find(joined.begin(), joined.end(), now), joined.end())
                << "frame " << f << ": from " << at.x << "," << at.z << " to " << now.x << "," << now.z;
            at = now;
            visited.insert(at);
        }
        const Vec2 local = g.worldToBoard(ballAt());
        ASSERT_LE(std::fabs(local.y), g.cellSize * g.height / 2);
        ASSERT_GE(local.x, -g.cellSize * g.width / 2);
    }
    EXPECT_GT(visited.size(), 3u); // it did move
}

// The window changes shape mid-round: the board shrinks to fit a tall window and the ball stays
// on its tile; back in the wide window everything is where it was.
TEST_F(MazeScene, ResizingTheWindowKeepsTheBoardInsideAndTheBallOnItsTile) {
    MazeGame& g = start(2, 8);
    press();
    const Cell b = neighbours(entryCell()).front();
    driveTo(b);
    for (Vec2 window : {Vec2{720, 1280}, Vec2{1024, 768}, Vec2{2560, 720}, Vec2{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << "window " << window.x << "x" << window.y);
        resizeWindow(window);
        advance(0.3f);
        const Vec2 canvas = Canvas::size();
        const Rect floor = rectOf(g.board->find("Floor"));
        EXPECT_GE(floor.x, 0);
        EXPECT_LE(floor.x + floor.w + g.cellSize * g.boardScale(), canvas.x);
        EXPECT_GE(floor.y, 0);
        const Rect title = rectOf(g.title);
        EXPECT_GE(title.y, floor.y + floor.h);
        EXPECT_TRUE(ballCell() == b);
    }
    EXPECT_NEAR((ballAt() - centreOf(b)).length(), 0, 1.0f); // at rest where the finger left it
}

// A whole round at difficulty 1 as a child plays it: the finger leads the ball along the maze's
// paths to every key, through the opened door and out; the overlay follows.
TEST_F(MazeScene, ARoundIsWonByLeadingTheBallThroughEveryKeyAndOut) {
    MazeGame& g = start(1, 17);
    press();
    Cell at = entryCell();
    for (const MazeKey* key : keys()) {
        const Cell c = cellOf(key);
        driveAlong(path(at, c));
        ASSERT_FALSE(HasFatalFailure());
        at = c;
    }
    EXPECT_EQ(g.keysCollected, 7);
    EXPECT_TRUE(g.doorOpen);
    EXPECT_EQ(heard("unlock"), 1);
    driveAlong(path(at, exitCell()));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(g.gameWon);
    engine().pointerMove(g.boardToWorld(g.exitCentre()));
    advance(0.5f);
    EXPECT_TRUE(g.gameWon);
    EXPECT_EQ(heard("correct"), 1);
    advance(1.2f);
    EXPECT_TRUE(winShown());
    engine().pointerMove(centreOf(entryCell()));
    advance(0.5f);
    EXPECT_GT(g.worldToBoard(ballAt()).x, g.cellSize * g.width / 2); // touches no longer move it
}

} // namespace
} // namespace cardtest
