#include <algorithm>
#include <vector>

#include "games/common/CardSceneFixture.h"
#include "engine/ui/Image.h"
#include "games/guess/GuessGame.h"
#include "games/guess/GuessLayout.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::guess::GuessGame;

class GuessScene : public CardScene {
protected:
    GuessGame& start(int difficulty, unsigned long long seed = 5, Vec2 window = {1280, 720}) {
        load("Game1_Guess", difficulty, seed, 2, window);
        return game();
    }
    GuessGame& game() { return controller<GuessGame>("Game1_Guess"); }
    GameObject* option(int i) { return game().options[static_cast<size_t>(i)]; }
    int wrongOption() { return game().answer == 0 ? 1 : 0; }
    void untilPlaying() {
        for (int i = 0; i < 400 && game().gameStopped; ++i) advance(0.05f);
        ASSERT_FALSE(game().gameStopped);
    }
    float marker() { return game().overallMeter->fillAmount(); }
    bool marked(int i, const char* mark) { return shown(option(i)->find(mark)); }
};

// The tiles vanish one by one, each after a tick at a twentieth of the volume: the first 11
// after the early pause, the next ones after the middle pause; faster at the lower
// difficulties. At the top difficulty the 25 s round ends before the last tiles go.
TEST_F(GuessScene, TilesVanishAtTheDifficultysPace) {
    struct Case { int difficulty; float early, middle; float watch; };
    for (const Case c : {Case{1, 0.3f, 0.1f, 4.5f}, Case{2, 1.0f, 0.5f, 16.0f}, Case{3, 2.0f, 1.0f, 24.5f}}) {
        SCOPED_TRACE(c.difficulty);
        start(c.difficulty);
        EXPECT_EQ(game().coverTiles.size(), 16u);
        EXPECT_EQ(game().tilesShown(), 16);
        constexpr float dt = 0.01f;
        std::vector<float> vanished; // when each tile went
        int shownBefore = 16;
        float t = 0;
        while (t < c.watch) {
            engine().frame(dt);
            t += dt;
            for (int n = game().tilesShown(); shownBefore > n; --shownBefore) vanished.push_back(t);
        }
        EXPECT_FALSE(game().gameStopped);
        const size_t expected = c.difficulty == 3 ? 13 : 16;
        ASSERT_EQ(vanished.size(), expected);
        for (size_t i = 1; i < vanished.size(); ++i)
            EXPECT_NEAR(vanished[i] - vanished[i - 1], i <= 10 ? c.early : c.middle, 2.5f * dt) << "tile " << i;
        EXPECT_NEAR(vanished[0], c.early, 3 * dt);
        int ticks = 0;
        for (const auto& s : audio().oneShots())
            if (s.name == "tick") {
                ++ticks;
                EXPECT_FLOAT_EQ(s.volume, GuessGame::kTickVolume);
            }
        EXPECT_EQ(ticks, static_cast<int>(expected) + (expected < 16 ? 1 : 0)) << "one tick before every tile";
    }
}

// A right answer stops the round and moves the round meter over in steps of 0.25 s, +0.04
// each; the remaining tiles go one per frame, each with its tick; taps during the transfer are
// ignored; 3.5 s after the transfer a new round deals new pictures under a full cover.
TEST_F(GuessScene, ARightAnswerTransfersTheRoundMeter) {
    start(3);
    untilPlaying();
    advance(2.4f); // one tile has gone, the next pause runs
    ASSERT_EQ(game().tilesShown(), 15);
    const int steps = static_cast<int>(game().roundMeter->fillAmount() * 10);
    EXPECT_EQ(steps, 9);
    forget();
    tap(option(game().answer));
    EXPECT_TRUE(game().gameStopped);
    EXPECT_EQ(heard("correct"), 1);
    EXPECT_EQ(heard("wrong"), 0);
    advance(0.1f);
    EXPECT_TRUE(marked(game().answer, "Bien"));
    tap(option(wrongOption()));
    EXPECT_EQ(heard("wrong"), 0) << "no answers during the transfer";

    advance(1.9f); // the pause under way ends, then one tile per frame
    EXPECT_EQ(game().tilesShown(), 0);
    EXPECT_EQ(heard("tick"), 14) << "one for each of the 14 tiles after the pause under way";

    advance(0.25f * steps - 2.1f);
    EXPECT_NEAR(marker(), 0.04f * (steps - 1), 1e-4f);
    advance(0.25f);
    EXPECT_NEAR(marker(), 0.04f * steps, 1e-4f);
    EXPECT_FLOAT_EQ(game().roundMeter->fillAmount(), 0);
    advance(3.2f);
    EXPECT_TRUE(game().gameStopped);
    advance(0.25f);
    EXPECT_FALSE(game().gameStopped);
    EXPECT_EQ(game().tilesShown(), 16);
    EXPECT_NEAR(game().roundMeter->fillAmount(), 1, 0.01f);
    EXPECT_FALSE(marked(game().answer, "Bien"));

    // Almost out of time: one step all the same.
    advance(24.8f);
    ASSERT_FALSE(game().gameStopped);
    tap(option(game().answer));
    advance(0.3f);
    EXPECT_NEAR(marker(), 0.04f * (steps + 1), 1e-4f);
}

// A wrong answer costs 10 s and 0.05 of the overall meter (never below empty), shows the cross
// and the round goes on; one with less than 10 s left runs the round out on the next frame:
// the picture is uncovered and a new round follows 5 s later.
TEST_F(GuessScene, AWrongAnswerCostsTimeAndMeter) {
    start(2);
    untilPlaying();
    advance(1.0f);
    const float before = game().timeLeft;
    forget();
    tap(option(wrongOption()));
    EXPECT_EQ(heard("wrong"), 1);
    EXPECT_NEAR(game().timeLeft, before - 10, 0.05f);
    EXPECT_FLOAT_EQ(marker(), 0) << "an empty meter stays empty";
    EXPECT_FALSE(game().gameStopped);
    advance(0.1f);
    EXPECT_TRUE(marked(wrongOption(), "Mal"));
    EXPECT_NEAR(game().roundMeter->fillAmount(), (before - 10.1f) / 25, 0.01f);

    tap(option(game().answer)); // 0.5 of the round left: five steps
    advance(6.0f);
    untilPlaying();
    const float earned = marker();
    EXPECT_NEAR(earned, 0.2f, 1e-4f);
    advance(17.5f);
    forget();
    tap(option(wrongOption())); // with about 6 s left
    EXPECT_NEAR(marker(), earned - 0.05f, 1e-4f);
    advance(1.0f / 60);
    EXPECT_EQ(heard("lose"), 1);
    EXPECT_TRUE(game().gameStopped);
    advance(4.0f);
    EXPECT_EQ(game().tilesShown(), 0);
    advance(1.05f);
    EXPECT_FALSE(game().gameStopped);
    EXPECT_EQ(game().tilesShown(), 16);
    EXPECT_NEAR(marker(), earned - 0.05f, 1e-4f);
}

// The whole game at the youngest difficulty, by taps only: the child waits until the picture is
// uncovered and taps its twin; four rounds fill the meter and the overlay follows 3 s after the
// last transfer.
TEST_F(GuessScene, ChildWinsAtTheYoungestDifficulty) {
    start(1);
    int rounds = 0;
    for (; rounds < 10 && !shown(game().winLayer); ++rounds) {
        untilPlaying();
        advance(4.5f);
        ASSERT_EQ(game().tilesShown(), 0);
        ASSERT_EQ(game().pictureOf(game().answer), game().hiddenName());
        tap(option(game().answer));
        for (int i = 0; i < 200 && game().gameStopped && !shown(game().winLayer); ++i) advance(0.05f);
    }
    EXPECT_EQ(rounds, 4);
    EXPECT_TRUE(shown(game().winLayer));
    EXPECT_FLOAT_EQ(marker(), 1);
    EXPECT_EQ(heard("win"), 1);
}

// The picture and the row of options fit every window shape: inside the board, apart, options
// at least 64 units; the meters keep clear of the exit button and stay on screen.
// Before any tile goes, the cover tiles hide the whole picture: every point of it lies under a
// tile, the lines between tiles included, at every window size up to 2560 x 1440.
TEST_F(GuessScene, TheCoverTilesLeaveNoSeamOfThePicture) {
    for (Vec2 window : {Vec2{1280, 720}, Vec2{2560, 1440}, Vec2{720, 1280}, Vec2{1024, 600}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        start(3, 5, window);
        const Rect picture = rectOf(GameObject::findGlobal("Canvas/Board/Panel/Imagen"));
        std::vector<Rect> tiles;
        for (GameObject* tile : game().coverTiles) {
            ASSERT_TRUE(shown(tile));
            tiles.push_back(rectOf(tile));
        }
        int open = 0;
        constexpr int kSteps = 240;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                const Vec2 p{picture.x + picture.w * i / kSteps, picture.y + picture.h * j / kSteps};
                open += std::none_of(tiles.begin(), tiles.end(), [&](const Rect& r) {
                    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
                });
            }
        EXPECT_EQ(open, 0) << "points of the picture between the tiles";
    }
}

TEST_F(GuessScene, TheBoardFitsEveryWindowShape) {
    for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{960, 720}, Vec2{720, 720}, Vec2{2560, 720}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        start(2, 5, window);
        advance(0.1f);
        const Rect canvas = rectOf(GameObject::findGlobal("Canvas"));
        const Rect board = rectOf(game().board);
        std::vector<Rect> parts{rectOf(game().picturePanel)};
        for (int i = 0; i < 4; ++i) {
            const Rect r = rectOf(option(i));
            EXPECT_GE(std::min(r.w, r.h), 64.0f);
            parts.push_back(r);
        }
        EXPECT_GE(parts[0].w, 300.0f) << "the big picture";
        for (size_t i = 0; i < parts.size(); ++i) {
            const Rect& r = parts[i];
            EXPECT_GE(r.x, board.x - 0.05f);
            EXPECT_GE(r.y, board.y - 0.05f);
            EXPECT_LE(r.x + r.w, board.x + board.w + 0.05f);
            EXPECT_LE(r.y + r.h, board.y + board.h + 0.05f);
            for (size_t j = 0; j < i; ++j) {
                const Rect& o = parts[j];
                EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y) << i << " " << j;
            }
        }
        const Rect exit = rectOf(GameObject::findGlobal("Canvas/ExitButton"));
        const Rect meters = rectOf(GameObject::findGlobal("Canvas/Meters"));
        EXPECT_TRUE(exit.x + exit.w <= meters.x || meters.x + meters.w <= exit.x);
        EXPECT_GE(meters.x, canvas.x);
        EXPECT_LE(meters.x + meters.w, canvas.x + canvas.w + 0.05f);
    }
}

// The layout on its own: an area too small for anything gives empty squares, not negative ones.
TEST(GuessLayout, DegenerateAreasGiveEmptySquares) {
    for (auto [w, h, n] : {std::tuple{0.0f, 500.0f, 4}, {400.0f, 0.0f, 4}, {400.0f, 500.0f, 0}, {30.0f, 20.0f, 4}}) {
        const auto l = zintaro::guess::GuessLayout::make(w, h, n);
        EXPECT_GE(l.picture.side, 0.0f);
        for (const auto& o : l.options) EXPECT_GE(o.side, 0.0f);
        EXPECT_EQ(l.options.size(), w > 0 && h > 0 ? static_cast<size_t>(n) : 0u);
    }
}

} // namespace
} // namespace cardtest
