// The hint hand in every game, as a child meets it: at +3 it shows the first move on the
// first round, goes away at the first touch, comes back after 8 s without a useful tap, stays
// whole on the canvas, lets the finger through and changes nothing of the game.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/common/CardSceneFixture.h"
#include "engine/tools/TreeDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "games/common/HintHand.h"
#include "games/concentration/ConcentrationGame.h"
#include "games/maze/MazeGame.h"
#include "games/memory/MemoryGame.h"
#include "games/memory2/Memory2Game.h"
#include "games/puzzle/PuzzleGame.h"
#include "games/sudoku/SudokuGame.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/model/FrameSlicedBoardCreator.h"
#include "support/TempDir.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::common::HintHand;

struct GameCase;
using MoveCheck = std::function<void(const GameCase&, const zintaro::common::HintMove&)>;

struct GameCase {
    const char* scene;
    float appearsWithin; // seconds from the scene's start to the first move on the board
    // Steps that bring the board on screen (the word search's category), as a child would.
    std::function<void(Engine&)> reachBoard = [](Engine&) {};
    float returnsWithin = 0.3f; // past the idle time, for games that are busy when it ends
};

template <class T>
T& gameOf(const char* path) {
    return *GameObject::findGlobal(path)->getComponent<T>();
}

const std::vector<GameCase>& games() {
    static const std::vector<GameCase> cases{
        {"Game1_Guess", 0.5f},
        {"Game2_WordSearch", 4.0f,
         [](Engine& e) {
             // Boards a slice per frame, so the board is there after the same frames however
             // busy the machine is (a worker thread's board comes when it comes).
             zintaro::wordsearch::WordSearchController::instance()->createBoard =
                 [](zintaro::wordsearch::BoardConfig config, zintaro::wordsearch::BoardCreator::OnBoardCompleted done) {
                     zintaro::wordsearch::FrameSlicedBoardCreator::createBoard(std::move(config), std::move(done));
                 };
             e.advance(1.5f);
             ASSERT_TRUE(e.tap("Canvas/Screens/MainScreen/Categories/Category0/Item"));
         }},
        {"Game3_Concentration", 3.0f},
        {"Game4_Sudoku", 1.0f},
        {"Game5_Memory", 2.0f},
        {"Game6_Find", 2.0f},
        {"Game7_Shapes", 2.0f},
        {"Game8_Puzzle", 8.0f},
        {"Game9_Maze", 2.0f},
        {"Game10_Memory2", 9.0f},
        {"Game11_Mines", 1.0f},
        {"Game12_Cup", 12.0f},
    };
    return cases;
}

bool inHandCanvas(const GameObject* o) {
    while (o && o->parent()) o = o->parent();
    return o && o->name() == "HintHand";
}

class HintHandGames : public CardScene {
protected:
    HintHandGames() { dataDir = data_.str(); } // the word search keeps its save there
    testsupport::TempDir data_;

    HintHand* hand() { return HintHand::inScene(); }
    bool handShown() { return hand() && hand()->showing(); }

    // Advances until the hand shows, at most the given seconds; false when it never does.
    bool untilShown(float seconds) {
        for (float t = 0; t <= seconds; t += 0.05f) {
            if (handShown()) return true;
            advance(0.05f);
        }
        return handShown();
    }

    // Does what the hand shows, as a finger would: a tap on each point in turn (each at its
    // moment), or a drag along the path.
    void follow(const zintaro::common::HintMove& move) {
        if (!move.drag) {
            for (const Vec2 p : move.points) {
                for (int i = 0; i < 1200 && move.pressWhen && !move.pressWhen(); ++i) engine().frame();
                engine().tap(p);
                advance(0.3f);
            }
            return;
        }
        engine().pointerDown(move.points.front());
        engine().frame();
        for (size_t i = 1; i < move.points.size(); ++i)
            for (int step = 1; step <= 20; ++step) {
                const float t = static_cast<float>(step) / 20;
                engine().pointerMove(move.points[i - 1] * (1 - t) + move.points[i] * t);
                engine().frame();
            }
        advance(0.3f); // a ball pulled by the finger catches up
        engine().pointerUp(move.points.back());
        engine().frame();
        advance(0.5f);
    }

    // A touch where no game takes one: the bottom-left corner of the canvas.
    void touchAside() { engine().tap(Vec2{2, 2}); }

    // The hand's picture lies whole on the canvas and takes no presses.
    void expectAPictureOnTheCanvas(const char* scene) {
        GameObject* picture = &hand()->hand->gameObject();
        const Rect r = rectOf(picture);
        const Vec2 canvas = Canvas::size();
        EXPECT_GE(r.x, -0.5f) << scene;
        EXPECT_GE(r.y, -0.5f) << scene;
        EXPECT_LE(r.x + r.w, canvas.x + 0.5f) << scene;
        EXPECT_LE(r.y + r.h, canvas.y + 0.5f) << scene;
        const UiSystem::Hit hit = engine().ui().raycast(hand()->fingertip());
        if (hit) {
            EXPECT_FALSE(inHandCanvas(&hit.graphic->gameObject())) << scene;
        }
    }

    // What the child sees of the game, one line per object: every object but the hand's, with
    // the meters' fill.
    std::vector<std::string> boardAndMeters() {
        nlohmann::json tree = nlohmann::json::parse(TreeDump::toJson(engine().runtime()));
        std::vector<std::string> lines;
        for (const auto& o : tree["objects"])
            if (o["path"].get<std::string>().rfind("HintHand", 0) != 0) lines.push_back(o.dump());
        engine().runtime().visit([&](GameObject& o) {
            if (inHandCanvas(&o)) return false;
            if (const auto* image = o.getComponent<Image>(); image && image->type == Image::Type::Filled)
                lines.push_back(o.path() + " filled " + std::to_string(image->fillAmount()));
            return true;
        });
        return lines;
    }
};

TEST_F(HintHandGames, ShowsTheFirstMoveAtTheYoungestAgeUntilTheFirstTouchAndAgainAfterIdleTime) {
    for (const GameCase& game : games()) {
        SCOPED_TRACE(game.scene);
        load(game.scene, 1);
        game.reachBoard(engine());
        ASSERT_TRUE(untilShown(game.appearsWithin)) << game.scene << ": no hand on the first round";
        ASSERT_FALSE(hand()->move().points.empty());
        for (int i = 0; i < 8; ++i) {
            advance(0.3f);
            if (!handShown()) break;
            expectAPictureOnTheCanvas(game.scene);
        }
        ASSERT_TRUE(handShown()) << "it keeps showing while the child waits";
        touchAside();
        EXPECT_FALSE(handShown()) << "gone at the first touch";
        EXPECT_FALSE(hand()->hand->gameObject().activeSelf());
        advance(HintHand::kIdleSeconds - 0.3f);
        EXPECT_FALSE(handShown()) << "not before the idle time";
        EXPECT_TRUE(untilShown(0.3f + game.returnsWithin)) << "back after the idle time";
    }
}

TEST_F(HintHandGames, AtOlderAgesWaitsForTheIdleTime) {
    for (const GameCase& game : games()) {
        SCOPED_TRACE(game.scene);
        load(game.scene, 3);
        game.reachBoard(engine());
        advance(std::max(0.0f, HintHand::kIdleSeconds - 1.8f));
        EXPECT_FALSE(handShown());
        EXPECT_TRUE(untilShown(game.appearsWithin + 2.0f + game.returnsWithin));
    }
}

// The same seed and the same touches give the same board, meters and sounds with the hand
// and without it.
TEST_F(HintHandGames, ChangesNothingOfTheGame) {
    for (const GameCase& game : games()) {
        SCOPED_TRACE(game.scene);
        std::vector<std::string> with, without, heardWith, heardWithout;
        for (const bool keepHand : {true, false}) {
            const testsupport::TempDir data; // each run from a fresh install
            dataDir = data.str();
            load(game.scene, 1, 11);
            if (!keepHand) GameObject::destroyImmediate(GameObject::findGlobal("HintHand"));
            game.reachBoard(engine());
            advance(game.appearsWithin + 2.0f);
            EXPECT_TRUE(!keepHand || handShown()) << "the run with the hand shows it";
            const Vec2 canvas = Canvas::size();
            engine().tap(Vec2{canvas.x / 2, canvas.y / 2});
            advance(HintHand::kIdleSeconds + 3.0f);
            (keepHand ? with : without) = boardAndMeters();
            auto& heard = keepHand ? heardWith : heardWithout;
            for (const auto& s : audio().oneShots()) heard.push_back(s.name);
            engine_.reset(); // before its data folder goes
        }
        ASSERT_EQ(with.size(), without.size());
        for (size_t i = 0; i < with.size(); ++i)
            if (with[i] != without[i]) {
                ADD_FAILURE() << "with the hand: " << with[i] << "\nwithout it: " << without[i];
                break;
            }
        EXPECT_EQ(heardWith, heardWithout);
        dataDir = data_.str();
    }
}

// What the hand shows works: a child who copies it makes the game's first move.
TEST_F(HintHandGames, CopyingTheHandMakesTheFirstMove) {
    using namespace zintaro;
    struct Case {
        const char* scene;
        std::function<std::function<bool()>()> before; // reads the game before the move, gives the check after it
    };
    auto heardMore = [this](const char* sound) {
        return [this, sound]() -> std::function<bool()> {
            const int before = heard(sound);
            return [this, sound, before] { return heard(sound) > before; };
        };
    };
    const std::vector<Case> cases{
        {"Game1_Guess", heardMore("correct")},
        {"Game2_WordSearch", [] { return [] { return wordsearch::WordSearchController::instance()->foundWords().size() == 1; }; }},
        {"Game3_Concentration",
         [] { return [] { return gameOf<concentration::ConcentrationGame>("Canvas/Game3_Concentration").lastPoints() >= 3; }; }},
        {"Game4_Sudoku",
         [] {
             const size_t open = gameOf<sudoku::SudokuGame>("Canvas/Game4_Sudoku").unsolvedCells().size();
             return [open] { return gameOf<sudoku::SudokuGame>("Canvas/Game4_Sudoku").unsolvedCells().size() == open - 1; };
         }},
        {"Game5_Memory", [] { return [] { return gameOf<memory::MemoryGame>("Canvas/Game5_Memory").isOpen(0); }; }},
        {"Game6_Find", [] { return [] { return !GameObject::findGlobal("Canvas/Intro"); }; }},
        {"Game7_Shapes", heardMore("correct")},
        {"Game8_Puzzle", [] { return [] { return gameOf<puzzle::PuzzleGame>("Canvas/Game8_Puzzle").placed == 1; }; }},
        {"Game9_Maze",
         [] {
             const Vec3 at = gameOf<maze::MazeGame>("Canvas/Board/Maze/Game9_Maze").ball->transform().position();
             return [at] {
                 const auto& game = gameOf<maze::MazeGame>("Canvas/Board/Maze/Game9_Maze");
                 return (game.ball->transform().position() - at).xy().length() > game.cellSize * game.boardScale() * 0.8f;
             };
         }},
        {"Game10_Memory2", heardMore("correct")},
        {"Game11_Mines", [this] { return [this] { return heard("tap") >= 1 && heard("wrong") == 0 && heard("lose") == 0; }; }},
        {"Game12_Cup", heardMore("correct")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto game = std::find_if(games().begin(), games().end(),
                                       [&](const GameCase& g) { return std::string(g.scene) == c.scene; });
        load(c.scene, 1, 3);
        game->reachBoard(engine());
        ASSERT_TRUE(untilShown(game->appearsWithin));
        advance(1.0f); // the board settled
        ASSERT_TRUE(handShown());
        const zintaro::common::HintMove move = hand()->move();
        const std::function<bool()> moved = c.before();
        follow(move);
        EXPECT_TRUE(moved()) << "the move the hand showed did not count: " << move.points.size() << " points from "
                             << move.points.front().x << ", " << move.points.front().y << (move.drag ? ", a drag" : "");
        // Find's first move opens the round; its next one finds a hidden copy.
        if (std::string(c.scene) == "Game6_Find") {
            ASSERT_TRUE(untilShown(HintHand::kIdleSeconds + 1));
            const int found = heard("correct");
            follow(hand()->move());
            EXPECT_GT(heard("correct"), found) << "the hidden copy the hand showed";
        }
    }
}

} // namespace
} // namespace cardtest
