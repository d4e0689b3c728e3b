#include <map>
#include <set>

#include "games/common/CardSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/memory/MemoryGame.h"
#include "support/UiScene.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::memory::MemoryGame;

class MemoryScene : public CardScene {
protected:
    MemoryGame& start(int difficulty, Vec2 window = {1280, 720}) {
        load("Game5_Memory", difficulty, 11, 2, window);
        return controller<MemoryGame>("Game5_Memory");
    }
    MemoryGame& game() { return controller<MemoryGame>("Game5_Memory"); }
    std::string picture(int card) {
        auto* img = game().boardCards[card]->find("Interior/Imatge")->getComponent<Image>();
        return img->picture ? img->picture->name : "";
    }
    int twin(int card) {
        for (int c = 0; c < static_cast<int>(game().boardCards.size()); ++c)
            if (c != card && picture(c) == picture(card)) return c;
        return -1;
    }
    int other(int card) { // a card whose picture differs
        for (int c = 0; c < static_cast<int>(game().boardCards.size()); ++c)
            if (picture(c) != picture(card)) return c;
        return -1;
    }
    void touch(int card) { tap(game().boardCards[card]->find("Tapa")); }
    // The face is turned towards the child.
    bool faceUp(int card) {
        return game().boardCards[card]->find("Interior")->transform().localScale().x > 0.99f &&
               game().boardCards[card]->find("Tapa")->transform().localScale().x < 0.01f;
    }
    bool faceDown(int card) {
        return game().boardCards[card]->find("Interior")->transform().localScale().x < 0.01f &&
               game().boardCards[card]->find("Tapa")->transform().localScale().x > 0.99f;
    }
};

// Every difficulty in a wide and a 4:3 window: the grid of the table, each picture on exactly
// two cards, and every card inside the board area.
TEST_F(MemoryScene, DealsEachPictureTwiceOnAGridThatFitsTheBoard) {
    struct Case { int difficulty, cols, rows; };
    for (const Case k : {Case{1, 4, 2}, Case{2, 5, 4}, Case{3, 9, 6}, Case{7, 9, 6}})
        for (Vec2 window : {Vec2{1280, 720}, Vec2{960, 720}}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << k.difficulty << ", window " << window.x);
            MemoryGame& m = start(k.difficulty, window);
            EXPECT_EQ(m.columnCount, k.cols);
            EXPECT_EQ(m.rowCount, k.rows);
            EXPECT_EQ(m.pairsToWin, k.cols * k.rows / 2);
            ASSERT_EQ(m.boardCards.size(), static_cast<size_t>(k.cols * k.rows));
            std::map<std::string, int> seen;
            for (size_t c = 0; c < m.boardCards.size(); ++c) ++seen[picture(static_cast<int>(c))];
            EXPECT_EQ(seen.size(), m.boardCards.size() / 2);
            for (auto& [name, n] : seen) EXPECT_EQ(n, 2) << name;

            const Rect board = testsupport::canvasRect(*m.board->getComponent<RectTransform>());
            float right = 0;
            for (size_t c = 0; c < m.boardCards.size(); ++c) {
                const Rect r = testsupport::canvasRect(*m.boardCards[c]->getComponent<RectTransform>());
                EXPECT_GE(r.x, board.x - 0.5f);
                EXPECT_GE(r.y, board.y - 0.5f);
                EXPECT_LE(r.x + r.w, board.x + board.w + 0.5f);
                EXPECT_LE(r.y + r.h, board.y + board.h + 0.5f);
                right = std::max(right, r.x + r.w);
            }
            // Card 0 is top left and the numbers run along the rows.
            const Rect first = testsupport::canvasRect(*m.boardCards[0]->getComponent<RectTransform>());
            const Rect second = testsupport::canvasRect(*m.boardCards[1]->getComponent<RectTransform>());
            EXPECT_GT(second.x, first.x);
            EXPECT_FLOAT_EQ(second.y, first.y);
            EXPECT_GT(first.y, board.y + board.h / 2);
            EXPECT_TRUE(faceDown(0));
        }
}

// The parent resizes the window mid-game, to shapes wide, square and tall: each time the same
// cards, still dealt as they were and with the turned one still open, move and resize to fit
// the new board; back at the first size they are exactly where they began, and they still take
// touches where they now are.
TEST_F(MemoryScene, ResizingTheWindowRefitsTheCardsWithoutRedealing) {
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
        MemoryGame& m = start(difficulty);
        const size_t children = m.board->childCount();
        std::vector<std::string> dealt;
        std::vector<Rect> before;
        for (size_t c = 0; c < m.boardCards.size(); ++c) {
            dealt.push_back(picture(static_cast<int>(c)));
            before.push_back(rectOf(m.boardCards[c]));
        }
        touch(0);
        advance(0.3f);
        ASSERT_TRUE(faceUp(0));

        for (Vec2 window : {Vec2{2560, 720}, Vec2{1024, 768}, Vec2{720, 1280}, Vec2{1600, 700}, Vec2{1280, 720}}) {
            SCOPED_TRACE(testing::Message() << "window " << window.x << "x" << window.y);
            resizeWindow(window);
            expectGridFitsBoard(m.board, m.boardCards);
            EXPECT_EQ(m.board->childCount(), children);
            for (size_t c = 0; c < m.boardCards.size(); ++c)
                EXPECT_EQ(picture(static_cast<int>(c)), dealt[c]) << c;
            EXPECT_TRUE(faceUp(0));
            EXPECT_TRUE(faceDown(1));
            EXPECT_EQ(game().turnedCards, 1);
        }
        for (size_t c = 0; c < m.boardCards.size(); ++c) {
            const Rect r = rectOf(m.boardCards[c]);
            EXPECT_NEAR(r.x, before[c].x, 0.01f);
            EXPECT_NEAR(r.y, before[c].y, 0.01f);
            EXPECT_NEAR(r.w, before[c].w, 0.01f);
        }

        resizeWindow({720, 1280});
        touch(twin(0));
        EXPECT_EQ(game().pairsFound, 1);
    }
}

// A pair: both cards turn with the flip sound, the pair's chime comes at 0.8 s, and touches are
// refused, silently, until input reopens at 1.0 s. The found cards keep their faces up.
TEST_F(MemoryScene, APairChimesAtPointEightAndReopensInputAtOneSecond) {
    start(2);
    const int a = 0, b = twin(0), c = other(0);
    touch(a);
    EXPECT_EQ(game().turnedCards, 1);
    touch(b);
    EXPECT_TRUE(game().gameStopped);
    EXPECT_EQ(game().pairsFound, 1);
    EXPECT_EQ(heard("flip"), 2);
    forget();
    touch(c); // during the lock: nothing at all
    EXPECT_EQ(heard("flip"), 0);
    EXPECT_EQ(game().posTapa[0], a);
    EXPECT_EQ(game().turnedCards, 0);
    advance(0.7f);
    EXPECT_EQ(heard("correct"), 0);
    advance(0.15f);
    EXPECT_EQ(heard("correct"), 1);
    EXPECT_TRUE(game().gameStopped);
    advance(0.2f);
    EXPECT_FALSE(game().gameStopped);
    EXPECT_TRUE(faceUp(a));
    EXPECT_TRUE(faceUp(b));
    EXPECT_FALSE(shown(game().winLayer));
}

// A miss: the buzz at half volume at 0.4 s, the cards close by 0.9 s, input reopens at 1.2 s.
// Then the attempt's second card is refused as the next first card, with the log line, until
// another first card has been chosen.
TEST_F(MemoryScene, AMissClosesTheCardsAndRefusesTheLastCardAsTheNextFirst) {
    start(2);
    const int a = 0, c = other(0);
    touch(a);
    touch(c);
    EXPECT_EQ(game().pairsFound, 0);
    advance(0.35f);
    EXPECT_EQ(heard("wrong"), 0);
    advance(0.1f);
    ASSERT_EQ(heard("wrong"), 1);
    for (const auto& s : audio().oneShots()) {
        if (s.name == "wrong") {
            EXPECT_FLOAT_EQ(s.volume, 0.5f);
        }
    }
    EXPECT_TRUE(game().isOpen(a));
    advance(0.5f); // 0.95 s after the second card: closing, and still locked
    EXPECT_FALSE(game().isOpen(a));
    EXPECT_FALSE(game().isOpen(c));
    EXPECT_TRUE(game().gameStopped);
    advance(0.3f);
    ASSERT_FALSE(game().gameStopped);
    EXPECT_TRUE(faceDown(a));
    EXPECT_TRUE(faceDown(c));

    LogCapture log;
    forget();
    touch(c);
    EXPECT_TRUE(log.contains("toca una carta diferente... "));
    EXPECT_EQ(heard("flip"), 0);
    EXPECT_EQ(game().turnedCards, 0);
    EXPECT_TRUE(faceDown(c));
    touch(twin(a));
    EXPECT_EQ(game().turnedCards, 1);
    touch(c); // as the second card it is fine
    EXPECT_EQ(heard("flip"), 2);
    EXPECT_EQ(game().turnedCards, 0);
}

// A card that is face up turns no further: the first card of the attempt touched again is
// answered with the log line and the "not now", and the attempt goes on; a card
// of a pair already found takes no touch, so it can never be counted twice.
TEST_F(MemoryScene, OpenCardsTakeNoTouches) {
    start(1);
    const int a = 0, b = twin(0);
    touch(a);
    advance(0.5f);
    forget();
    {
        LogCapture log;
        touch(a);
        EXPECT_TRUE(log.contains("toca una carta diferente... "));
    }
    EXPECT_EQ(heard("flip"), 0);
    EXPECT_EQ(heard("notnow"), 1);
    EXPECT_EQ(game().turnedCards, 1);
    EXPECT_TRUE(game().isOpen(a));
    advance(0.5f);
    forget();
    touch(b);
    EXPECT_EQ(game().pairsFound, 1);
    advance(1.1f);
    forget();
    touch(a);
    touch(b);
    EXPECT_EQ(heard("flip"), 0);
    EXPECT_EQ(game().pairsFound, 1);
    EXPECT_EQ(game().turnedCards, 0);
    EXPECT_FALSE(game().gameStopped);
}

// The whole game at the youngest difficulty, by taps only: a miss first, then the four pairs;
// the overlay shows 1.0 s after the last pair's second card, not before.
TEST_F(MemoryScene, FourPairsWinAndTheOverlayShowsOneSecondLater) {
    start(1);
    ASSERT_FALSE(shown(game().winLayer));
    touch(0);
    touch(other(0));
    advance(1.3f);
    std::set<int> done;
    for (int c = 0; c < 8; ++c) {
        if (done.count(c)) continue;
        const int t = twin(c);
        done.insert({c, t});
        touch(c);
        touch(t);
        if (done.size() < 8) advance(1.1f);
    }
    EXPECT_EQ(game().pairsFound, 4);
    advance(0.9f);
    EXPECT_FALSE(shown(game().winLayer));
    advance(0.15f);
    EXPECT_TRUE(shown(game().winLayer));
    EXPECT_EQ(heard("correct"), 4);
}

// A copy of the scene's canvas holds a controller of its own, whose references point into the
// copy (never back into the original), and a reference reads null once its target is gone.
TEST_F(MemoryScene, ACopiedTreeNeverPointsIntoItsTemplate) {
    MemoryGame& original = start(1);
    GameObject* canvas = GameObject::findGlobal("Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* copy = GameObject::instantiate(*canvas);
    auto* copied = copy->find("Game5_Memory")->getComponent<MemoryGame>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->board.get(), copy->find("Board"));
    EXPECT_NE(copied->board.get(), original.board.get());
    EXPECT_EQ(copied->cardTemplate.get(), copy->find(original.cardTemplate->name()));
    EXPECT_EQ(copied->winLayer.get(), original.winLayer.get()) << "the overlay lies outside the copied tree";

    GameObject::destroyImmediate(copy->find("Board"));
    EXPECT_EQ(copied->board.get(), nullptr);
    EXPECT_NE(original.board.get(), nullptr);
}

} // namespace
} // namespace cardtest
