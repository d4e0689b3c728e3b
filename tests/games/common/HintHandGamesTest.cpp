// The hint hand in every game, as a child meets it: at +3 it shows the first move on the
// first round, goes away at the first touch, comes back after 8 s without a useful tap, stays
// whole on the canvas, lets the finger through and changes nothing of the game.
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
#include "support/TempDir.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::common::HintHand;

struct GameCase {
    const char* scene;
    float appearsWithin; // seconds from the scene's start to the first move on the board
    // Steps that bring the board on screen (the word search's category), as a child would.
    std::function<void(Engine&)> reachBoard = [](Engine&) {};
    float returnsWithin = 0.3f; // past the idle time, for games that are busy when it ends
};

const std::vector<GameCase>& games() {
    static const std::vector<GameCase> cases{
        {"Game1_Guess", 0.5f},
        {"Game2_WordSearch", 4.0f,
         [](Engine& e) {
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

} // namespace
} // namespace cardtest
