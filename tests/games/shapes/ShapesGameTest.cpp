#include <cmath>
#include <set>
#include <vector>

#include "games/common/CardSceneFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "games/common/NotNow.h"
#include "games/shapes/ShapesGame.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::shapes::ShapesGame;

// Always the same draw, v past the start of the range (wrapping round): the middle card's
// neighbour two along becomes the answer when v is the middle index.
RandomDraw steadyDraw(int v) {
    return [v](int a, int b) { return b <= a ? a : a + v % (b - a); };
}

class ShapesScene : public CardScene {
protected:
    ShapesGame& start(int difficulty, unsigned long long seed = 5, Vec2 window = {1280, 720}) {
        load("Game7_Shapes", difficulty, seed, 1, window);
        untilPlaying();
        return game();
    }
    ShapesGame& game() { return controller<ShapesGame>("Game7_Shapes"); }
    GameObject* card(int i) { return game().boardCards[static_cast<size_t>(i)]; }
    int cards() { return static_cast<int>(game().boardCards.size()); }
    Image* imageOf(int i) { return card(i)->find("Imatge")->getComponent<Image>(); }
    float angleOf(int i) { return card(i)->find("Imatge")->transform().localRotation(); }
    int wrongCard() {
        for (int i = 0; i < cards(); ++i)
            if (i != game().level && i != game().centre) return i;
        return -1;
    }
    void untilPlaying() {
        for (int i = 0; i < 400 && game().gameStopped; ++i) advance(0.05f);
        ASSERT_FALSE(game().gameStopped);
    }
    float marker() { return game().overallMeter->fillAmount(); }
};

// The grid, the tints and the turning by difficulty: the middle card shows the answer's shape
// (a silhouette, or at the top difficulty the only one in colour), and exactly one other card
// carries it.
TEST_F(ShapesScene, EachDifficultyDealsItsGrid) {
    struct Case { int difficulty; int cards, centre; bool turning, inverted; };
    for (const Case c : {Case{1, 15, 7, false, false}, Case{2, 35, 17, true, false}, Case{3, 35, 17, true, true},
                         Case{0, 35, 17, true, false}}) {
        SCOPED_TRACE(c.difficulty);
        start(c.difficulty);
        advance(0.4f); // the cards have popped in
        ASSERT_EQ(cards(), c.cards);
        EXPECT_EQ(game().centre, c.centre);
        expectGridFitsBoard(game().board, game().boardCards);
        EXPECT_NE(game().level, game().centre);
        const std::string target = game().pictureOf(game().centre);
        std::set<std::string> names;
        int carriers = 0;
        for (int i = 0; i < cards(); ++i) {
            if (i == c.centre) continue;
            names.insert(game().pictureOf(i));
            carriers += game().pictureOf(i) == target;
            EXPECT_EQ(imageOf(i)->color, c.inverted ? Color::black() : Color::white()) << i;
        }
        EXPECT_EQ(names.size(), static_cast<size_t>(c.cards - 1)) << "every card its own shape";
        EXPECT_EQ(carriers, 1);
        EXPECT_EQ(game().pictureOf(game().level), target);
        EXPECT_EQ(imageOf(c.centre)->color, c.inverted ? Color::white() : Color::black());

        // Neighbours turn opposite ways at 10° a second, a step at a time; at the youngest
        // difficulty nothing turns.
        const float a0 = angleOf(0), a1 = angleOf(1);
        advance(1.0f);
        const float step = ShapesGame::kMostTurnStep + 0.1f;
        EXPECT_NEAR(angleOf(0) - a0, c.turning ? -10.0f : 0.0f, step);
        EXPECT_NEAR(angleOf(1) - a1, c.turning ? 10.0f : 0.0f, step);
    }
}

// Left alone the shapes go on turning all round long, a step at a time, and between two
// steps the board asks for no frame.
TEST_F(ShapesScene, TheShapesTurnAllRoundLongAStepAtATime) {
    start(2);
    advance(10.0f);
    const float a = angleOf(0);
    advance(1.0f);
    EXPECT_NEAR(angleOf(0) - a, -10.0f, ShapesGame::kMostTurnStep + 0.1f);
    EXPECT_FALSE(engine().runtime().demand().isAnimating());
}

// A draw that lands on the middle card moves the answer two cards on.
TEST_F(ShapesScene, ADrawOfTheMiddleMovesTheAnswerOn) {
    for (auto [difficulty, middle] : {std::pair{2, 17}, {1, 7}}) {
        SCOPED_TRACE(difficulty);
        randomDraw = steadyDraw(middle);
        start(difficulty);
        EXPECT_EQ(game().level, middle + 2);
        EXPECT_EQ(game().pictureOf(middle + 2), game().pictureOf(middle));
    }
}

// The middle card takes no tap: it only says "not now"; a wrong card sounds, shakes with its cross and costs 10 s
// and 0.1 of the overall meter (never below empty); the right card starts the transfer, +0.025
// a step, and the next round is dealt 1 s after it.
TEST_F(ShapesScene, TapsOnTheCards) {
    start(2);
    forget();
    tap(card(game().centre));
    EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}}));
    advance(0.4f); // the wobble is over
    forget();

    const float before = game().timeLeft;
    const int wrong = wrongCard();
    tap(card(wrong));
    EXPECT_EQ(heard("tap"), 1);
    ASSERT_EQ(heard("wrong"), 1);
    for (const auto& s : audio().oneShots())
        if (s.name == "wrong") {
            EXPECT_FLOAT_EQ(s.volume, ShapesGame::kFailVolume);
        }
    EXPECT_NEAR(game().timeLeft, before - 10, 0.05f);
    EXPECT_FLOAT_EQ(marker(), 0);
    advance(0.1f);
    EXPECT_TRUE(shown(card(wrong)->find("Mal")));
    EXPECT_FALSE(game().gameStopped);
    {
        // The cross is drawn over the card's figure (the figures are drawn over all the cards).
        DrawList list;
        list.build(engine().runtime());
        const auto figure = list.commandsOf(card(wrong)->find("Imatge"));
        const auto cross = list.commandsOf(card(wrong)->find("Mal"));
        ASSERT_FALSE(figure.empty());
        ASSERT_FALSE(cross.empty());
        EXPECT_GT(cross.front(), figure.back());
    }

    forget();
    const int right = game().level;
    tap(card(right)); // 0.58 of the round left: five steps
    EXPECT_EQ(heard("tap"), 1);
    EXPECT_EQ(heard("correct"), 1);
    EXPECT_TRUE(game().gameStopped);
    advance(0.1f);
    EXPECT_TRUE(shown(card(right)->find("Bien")));
    tap(card(wrong));
    EXPECT_EQ(heard("wrong"), 0) << "no taps during the transfer";
    const float angle = angleOf(0);
    advance(1.2f);
    EXPECT_FLOAT_EQ(angleOf(0), angle) << "the cards stand still between rounds";
    EXPECT_NEAR(marker(), 0.125f, 1e-4f);
    advance(0.85f);
    EXPECT_TRUE(game().gameStopped);
    advance(0.2f);
    EXPECT_FALSE(game().gameStopped);
    EXPECT_FALSE(shown(card(right)->find("Bien")));
    EXPECT_NEAR(game().roundMeter->fillAmount(), 1, 0.01f);

    // A wrong tap with less than 10 s left ends the round on the next frame; the next one
    // follows 1 s later. The meter has had 0.1 taken back.
    advance(16.0f);
    forget();
    tap(card(wrongCard()));
    EXPECT_NEAR(marker(), 0.025f, 1e-4f);
    advance(1.0f / 60);
    EXPECT_EQ(heard("lose"), 1);
    EXPECT_TRUE(game().gameStopped);
    advance(1.1f);
    EXPECT_FALSE(game().gameStopped);
}

// On a portrait screen the grid turns upright (5 × 7): every card at least 64 units, all
// inside the board and apart, the middle card in the middle.
TEST_F(ShapesScene, ThePortraitGridTurnsUpright) {
    start(3, 5, {720, 1280});
    advance(0.4f);
    const Rect grid = expectGridFitsBoard(game().board, game().boardCards);
    EXPECT_GT(grid.h, grid.w);
    for (int i = 0; i < cards(); ++i) EXPECT_GE(rectOf(card(i)).w, 64.0f) << i;
    const Rect middle = rectOf(card(game().centre));
    EXPECT_NEAR(middle.x + middle.w / 2, grid.x + grid.w / 2, 0.5f);
    EXPECT_NEAR(middle.y + middle.h / 2, grid.y + grid.h / 2, 0.5f);

    resizeWindow({1280, 720}); // and back, mid-game
    const Rect wide = expectGridFitsBoard(game().board, game().boardCards);
    EXPECT_GT(wide.w, wide.h);
}

// The whole game at the youngest difficulty, by taps only: the child looks for two seconds and
// taps the twin of the middle card; five rounds fill the meter and the overlay follows.
TEST_F(ShapesScene, ChildWinsAtTheYoungestDifficulty) {
    start(1);
    int rounds = 0;
    for (; rounds < 12 && !shown(game().winLayer); ++rounds) {
        untilPlaying();
        advance(2.0f);
        int twin = -1;
        for (int i = 0; i < cards(); ++i)
            if (i != game().centre && game().pictureOf(i) == game().pictureOf(game().centre)) twin = i;
        ASSERT_GE(twin, 0);
        tap(card(twin));
        for (int i = 0; i < 200 && game().gameStopped && !shown(game().winLayer); ++i) advance(0.05f);
    }
    EXPECT_EQ(rounds, 5);
    EXPECT_TRUE(shown(game().winLayer));
    EXPECT_FLOAT_EQ(marker(), 1);
    EXPECT_EQ(heard("win"), 1);
}

} // namespace
} // namespace cardtest
