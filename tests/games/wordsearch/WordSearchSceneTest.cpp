// The word-search scene played headless through the pointer path a finger takes, with the
// tweens' wall clock following the simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/SceneList.h"
#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/common/NotNow.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/model/Utf16.h"
#include "games/wordsearch/screens/CharacterGrid.h"
#include "games/wordsearch/screens/UIScreens.h"
#include "games/wordsearch/screens/WordList.h"
#include "games/wordsearch/screens/WordSearchScreens.h"
#include "shell/Selection.h"
#include "support/TempDir.h"
#include "support/UiScene.h"

namespace zintaro::wordsearch {
namespace {

using namespace engine;

// Eight words of four letters, one in each of the eight directions, on a 14 × 14 board of 'q'.
struct Placed {
    const char* word;
    Position start;
    int dr, dc;
};
constexpr Placed kEightWays[] = {
    {"lobo", {0, 0}, 0, 1},    {"pato", {1, 13}, 0, -1},  {"gato", {2, 0}, 1, 0},    {"mono", {13, 2}, -1, 0},
    {"rana", {3, 3}, 1, 1},    {"foca", {12, 12}, -1, -1}, {"puma", {10, 4}, -1, 1}, {"toro", {2, 12}, 1, -1},
};

Board boardOf(int rows, int cols, std::initializer_list<Placed> words, char16_t filler = u'q') {
    Board b = Board::blank(rows, cols);
    for (auto& row : b.boardCharacters) std::fill(row.begin(), row.end(), filler);
    for (const Placed& p : words) {
        const std::u16string w = toUtf16(p.word);
        for (std::size_t i = 0; i < w.size(); ++i)
            b.boardCharacters[static_cast<std::size_t>(p.start.row + static_cast<int>(i) * p.dr)]
                             [static_cast<std::size_t>(p.start.col + static_cast<int>(i) * p.dc)] = w[i];
        b.usedWords.push_back(p.word);
        b.wordPlacements.push_back({p.word, p.start, p.dr, p.dc});
    }
    return b;
}

Board eightWays() {
    return boardOf(14, 14, {kEightWays[0], kEightWays[1], kEightWays[2], kEightWays[3], kEightWays[4], kEightWays[5],
                            kEightWays[6], kEightWays[7]});
}

Position endOf(const Placed& p) {
    const int n = static_cast<int>(utf16Length(p.word)) - 1;
    return {p.start.row + n * p.dr, p.start.col + n * p.dc};
}

class WordSearchScene : public ::testing::Test {
protected:
    void TearDown() override {
        engine_.reset();
        Workers::joinAll();
        WallClock::setSource({});
        Random::setDraw({});
        Selection::language = 1;
        Selection::difficulty = 2;
    }

    // Loads the scene (a fresh engine over the same data folder, as a restart) and makes every
    // new board the given one.
    void start(int language = 2, Vec2 window = {1280, 720}) {
        engine_.reset();
        EngineOptions options;
        options.windowSize = window;
        options.dataDir = data.str();
        engine_.emplace(options);
        WallClock::setSource([this] { return engine_ ? engine_->runtime().realtime() * 1000.0 : 0.0; });
        Selection::language = language;
        Selection::difficulty = 3;
        Random::seed(7);
        registerScenes(engine_->runtime());
        ASSERT_TRUE(engine_->runtime().loadSceneNow("Game2_WordSearch"));
        engine_->frame();
        controller().createBoard = [this](BoardConfig config, BoardCreator::OnBoardCompleted done) {
            lastConfig = config;
            pending = std::move(done);
        };
    }
    void reload() {
        engine_->runtime().loadScene("Game2_WordSearch");
        engine_->frame();
        engine_->frame();
        controller().createBoard = [this](BoardConfig, BoardCreator::OnBoardCompleted done) { pending = std::move(done); };
    }
    // The child taps a category; the generator hands over the board.
    void openCategory(int index, const Board& board = eightWays()) {
        ASSERT_TRUE(engine_->tap("Canvas/Screens/MainScreen/Categories/Category" + std::to_string(index) + "/Item"));
        ASSERT_TRUE(pending);
        auto done = std::move(pending);
        pending = nullptr;
        done(board);
        advance(1.0f);
    }

    WordSearchController& controller() { return *WordSearchController::instance(); }
    CharacterGrid& grid() { return *GameObject::findGlobal("Canvas/Screens/GameScreen/Grid")->getComponent<CharacterGrid>(); }
    WordList& list() { return *GameObject::findGlobal("Canvas/Screens/GameScreen/WordList")->getComponent<WordList>(); }
    Popup& popup() { return *GameObject::findGlobal("Canvas/Screens/GameScreen/Popup")->getComponent<Popup>(); }
    TopBar& bar() { return *TopBar::instance(); }
    std::string screen() { return UIScreenController::instance()->currentScreenId(); }
    void advance(float s) { engine_->advance(s); }
    int heard(const std::string& sound) { return engine_->recordedAudio()->count(sound); }

    // Press on one cell, slide to another in a few moves, lift there.
    void drag(Position a, Position b, int steps = 4) { dragTo(a, grid().cellCentre(b.row, b.col), steps); }
    void dragTo(Position a, Vec2 to, int steps = 4) {
        const Vec2 from = grid().cellCentre(a.row, a.col);
        engine_->pointerDown(from);
        engine_->frame();
        for (int k = 1; k <= steps; ++k) {
            engine_->pointerMove(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
            engine_->frame();
        }
        engine_->pointerUp(to);
        engine_->frame();
    }
    bool crossedOut(const std::string& word) {
        WordListItem* item = list().itemFor(word);
        return item && item->foundIndicator && item->foundIndicator->activeSelf();
    }
    // Inactive objects too.
    static GameObject* objectAt(const std::string& path) {
        GameObject* canvas = GameObject::findGlobal("Canvas");
        return canvas ? canvas->find(path.substr(std::string("Canvas/").size())) : nullptr;
    }
    static Text* textAt(const std::string& path) {
        GameObject* o = objectAt(path);
        return o ? o->getComponent<Text>() : nullptr;
    }

    testsupport::TempDir data;
    std::optional<Engine> engine_;
    BoardCreator::OnBoardCompleted pending;
    BoardConfig lastConfig;
};

// A drag in each of the eight directions finds its word: a capsule from the first letter to
// the last, a floating copy that rises and goes, the word crossed out and the count in the bar.
// On a second board the same drags backwards find the words as well.
TEST_F(WordSearchScene, DragsInEveryDirectionFindTheirWordsForwardsAndBackwards) {
    start(2);
    EXPECT_EQ(screen(), "main");
    openCategory(0);
    EXPECT_EQ(screen(), "game");
    EXPECT_EQ(textAt("Canvas/TopBar/GameContent/Info/WordsFound")->text, "Encontradas: 0/8");
    EXPECT_EQ(textAt("Canvas/TopBar/GameContent/Info/CategoryName")->text, "Animales");
    for (bool backwards : {false, true}) {
        if (backwards) {
            advance(1.5f);
            ASSERT_TRUE(popup().isDisplayed());
            ASSERT_TRUE(engine_->tap("Canvas/Screens/GameScreen/Popup/UIContainer/NewGameButton"));
            ASSERT_TRUE(pending);
            auto done = std::move(pending);
            done(eightWays());
            advance(1.0f);
            EXPECT_FALSE(popup().isDisplayed());
            EXPECT_TRUE(grid().highlights().empty());
        }
        int found = 0;
        for (const Placed& p : kEightWays) {
            SCOPED_TRACE(std::string(p.word) + (backwards ? " backwards" : ""));
            const Position a = backwards ? endOf(p) : p.start, b = backwards ? p.start : endOf(p);
            drag(a, b);
            ++found;
            EXPECT_TRUE(controller().isFound(p.word));
            ASSERT_EQ(grid().highlights().size(), static_cast<std::size_t>(found));
            EXPECT_TRUE(crossedOut(p.word));
            EXPECT_EQ(heard("correct"), found + (backwards ? 8 : 0));
            EXPECT_NE(GameObject::findGlobal("Canvas/Screens/GameScreen/Grid/grid_overlay_container/found_word_floating_text"),
                      nullptr);
            if (found < 8) {
                EXPECT_EQ(textAt("Canvas/TopBar/GameContent/Info/WordsFound")->text,
                          "Encontradas: " + std::to_string(found) + "/8");
            }
        }
        advance(1.1f); // the floating words have risen and gone
        EXPECT_EQ(GameObject::findGlobal("Canvas/Screens/GameScreen/Grid/grid_overlay_container/found_word_floating_text"),
                  nullptr);
        EXPECT_EQ(controller().activeBoardState(), BoardState::Completed);
    }
}

// The capsule lies exactly along the snapped line, from a press on a word's first letter and
// a slightly crooked slide towards its end; a slide over no word leaves nothing.
TEST_F(WordSearchScene, ACrookedDragSnapsAndTheCapsuleFollowsTheLine) {
    start(2);
    openCategory(0);
    // "lobo" along row 0: slide to the cell under its last letter (one row too low).
    const Vec2 crooked = grid().cellCentre(1, 3);
    const Vec2 from = grid().cellCentre(0, 0);
    engine_->pointerDown(from);
    engine_->frame();
    engine_->pointerMove(from + (crooked - from) * 0.5f);
    engine_->frame();
    engine_->pointerMove(crooked);
    engine_->frame();
    Image* selecting = grid().selectingHighlight();
    ASSERT_TRUE(selecting->gameObject().activeSelf());
    const Rect r = testsupport::canvasRect(*selecting->rectTransform());
    const Vec2 a = grid().cellCentre(0, 0), b = grid().cellCentre(0, 3);
    EXPECT_NEAR(r.x + r.w / 2, (a.x + b.x) / 2, 0.5f);
    EXPECT_NEAR(r.y + r.h / 2, a.y, 0.5f);
    const float cell = grid().currentCellSize();
    EXPECT_NEAR(r.w, b.x - a.x + cell + 4 * grid().currentScale(), 0.5f); // the extra size
    EXPECT_NEAR(r.h, cell + 4 * grid().currentScale(), 0.5f);
    engine_->pointerUp(crooked);
    engine_->frame();
    EXPECT_TRUE(controller().isFound("lobo"));
    EXPECT_FALSE(selecting->gameObject().activeSelf());
    Image* capsule = grid().highlights().at(0);
    EXPECT_EQ(capsule->color, selecting->color); // the colour it was dragged in

    // A diagonal capsule is turned: "rana" runs down-right.
    drag(kEightWays[4].start, endOf(kEightWays[4]));
    EXPECT_NEAR(grid().highlights().at(1)->transform().localRotation(), -45.0f, 0.01f);

    // Over no word: no capsule, no sound, nothing crossed out.
    const int sounds = heard("correct");
    drag({6, 0}, {6, 4});
    drag({7, 7}, {7, 7}); // one cell
    EXPECT_EQ(grid().highlights().size(), 2u);
    EXPECT_EQ(heard("correct"), sounds);
    EXPECT_FALSE(selecting->gameObject().activeSelf());
    EXPECT_EQ(controller().foundWords().size(), 2u);
}

// A word found top to bottom or bottom to top gets an upright capsule, not a quarter-turned
// one (whose slices the window drew with square, notched ends): unturned, one cell and the
// extra size wide, the line's length and the same extra long, centred on the line, at every
// window shape; the other directions keep an angle inside a half turn.
TEST_F(WordSearchScene, VerticalWordsGetUprightCapsules) {
    for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{1024, 600}, Vec2{2560, 1440}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        start(2, window);
        openCategory(0);
        for (const Placed& p : kEightWays) drag(p.start, endOf(p));
        ASSERT_EQ(grid().highlights().size(), 8u);
        const float cell = grid().currentCellSize(), extra = 4 * grid().currentScale();
        for (std::size_t i = 0; i < 8; ++i) {
            const Placed& p = kEightWays[i];
            SCOPED_TRACE(p.word);
            Image* capsule = grid().highlights()[i];
            const float angle = capsule->transform().localRotation();
            EXPECT_GT(angle, -90.0f + 1);
            EXPECT_LT(angle, 90.0f - 1);
            if (p.dc != 0) continue;
            EXPECT_FLOAT_EQ(angle, 0);
            const Vec2 a = grid().cellCentre(p.start.row, p.start.col);
            const Vec2 b = grid().cellCentre(endOf(p).row, endOf(p).col);
            const Rect r = testsupport::canvasRect(*capsule->rectTransform());
            EXPECT_NEAR(r.x + r.w / 2, a.x, 0.5f);
            EXPECT_NEAR(r.y + r.h / 2, (a.y + b.y) / 2, 0.5f);
            EXPECT_NEAR(r.w, cell + extra, 0.5f);
            EXPECT_NEAR(r.h, std::abs(a.y - b.y) + cell + extra, 0.5f);
        }
    }
}

// Escape in the middle of a drag slides the board away and drops the line: its release, while
// the board slides out, submits nothing and counts no word; back on a board the word is
// found as ever.
TEST_F(WordSearchScene, EscapeMidDragDropsTheLine) {
    start(2);
    openCategory(0);
    CharacterGrid& g = grid(); // the game screen goes inactive once it has slid away
    const Placed& lobo = kEightWays[0];
    const Vec2 from = g.cellCentre(lobo.start.row, lobo.start.col);
    const Vec2 to = g.cellCentre(endOf(lobo).row, endOf(lobo).col);
    engine_->pointerDown(from);
    engine_->frame();
    engine_->pointerMove(to);
    engine_->frame();
    ASSERT_TRUE(g.isSelecting());
    const int sounds = heard("correct");
    engine_->pressKey(Key::Escape);
    engine_->frame();
    EXPECT_EQ(screen(), "main");
    EXPECT_FALSE(g.isSelecting());
    EXPECT_FALSE(g.selectingHighlight()->gameObject().activeSelf());
    advance(0.2f); // the board is still sliding away
    engine_->pointerUp(to);
    engine_->frame();
    EXPECT_FALSE(controller().isFound("lobo"));
    EXPECT_TRUE(controller().foundWords().empty());
    EXPECT_TRUE(g.highlights().empty());
    EXPECT_EQ(heard("correct"), sounds);

    advance(0.5f);
    openCategory(0);
    drag(lobo.start, endOf(lobo));
    EXPECT_TRUE(controller().isFound("lobo"));
}

TEST_F(WordSearchScene, CapsulesTakeTheirColourByPolicy) {
    start(2);
    openCategory(0);
    CharacterGrid& g = grid();
    Image image;
    g.highlightAlpha = 0.4f;
    g.highlightType = HighlightType::Custom;
    g.customColors = {Color::rgba8(10, 20, 30)};
    g.assignHighlightColor(image);
    EXPECT_EQ(image.color, Color::rgba8(10, 20, 30).withAlpha(0.4f));
    {
        LogCapture log;
        g.customColors.clear();
        g.assignHighlightColor(image);
        EXPECT_TRUE(log.contains("[CharacterGrid] Custom Colors is empty."));
        EXPECT_EQ(image.color, Color::white().withAlpha(0.4f));
    }
    g.highlightType = HighlightType::Range;
    g.redMin = g.redMax = 200;
    g.greenMin = 0, g.greenMax = 10;
    g.blueMin = 100, g.blueMax = 101;
    for (int i = 0; i < 20; ++i) {
        g.assignHighlightColor(image);
        EXPECT_FLOAT_EQ(image.color.r, 200.0f / 255.0f);
        EXPECT_LE(image.color.g, 10.0f / 255.0f + 1e-6f);
        EXPECT_GE(image.color.b, 100.0f / 255.0f - 1e-6f);
        EXPECT_LE(image.color.b, 101.0f / 255.0f + 1e-6f);
    }
    g.highlightType = HighlightType::Random;
    g.assignHighlightColor(image);
    EXPECT_FLOAT_EQ(image.color.a, 0.4f);
}

// The in-order mode: the strip shows the first word only; another word is not taken before it;
// finding it slides it out and the next one in.
TEST_F(WordSearchScene, SequentialModeShowsOneWordAtATime) {
    start(2);
    controller().setSelectedMode(3);
    openCategory(0);
    const auto& words = controller().activeBoard()->usedWords; // shortest first, then as placed
    EXPECT_EQ(list().currentSequentialWord(), words[0]);
    EXPECT_EQ(list().itemFor(words[1]), nullptr);
    auto placed = [](const std::string& w) {
        for (const Placed& p : kEightWays)
            if (w == p.word) return p;
        return kEightWays[0];
    };
    drag(placed(words[1]).start, endOf(placed(words[1])));
    EXPECT_FALSE(controller().isFound(words[1]));
    drag(placed(words[0]).start, endOf(placed(words[0])));
    EXPECT_TRUE(controller().isFound(words[0]));
    EXPECT_EQ(list().currentSequentialWord(), words[1]);
    advance(1.1f);
    EXPECT_FALSE(list().itemFor(words[0])->gameObject().activeSelf());
    EXPECT_NEAR(list().itemFor(words[1])->getComponent<RectTransform>()->anchoredPosition.x, 0, 0.01f);
}

// Timed mode: the bar counts down while the game screen is shown and stands still on the main
// screen; at zero the popup says the time is up, with the lose sound.
TEST_F(WordSearchScene, TheBarCountsDownAndTheTimeRunsOut) {
    start(3);
    controller().setSelectedMode(2);
    controller().difficultyInfos[2].timedModeStartTime = 60; // +10 starts at 360 s; a shorter wait tells the same
    openCategory(1);
    Text* time = textAt("Canvas/TopBar/GameContent/Info/TimeLeft");
    ASSERT_TRUE(time && time->gameObject().activeInHierarchy());
    EXPECT_EQ(textAt("Canvas/TopBar/GameContent/Info/CategoryName")->text, "Frutas");
    EXPECT_EQ(time->text, "1:00"); // less the second the screen took: a started second counts
    advance(5.0f);
    EXPECT_EQ(time->text, "0:55");
    ASSERT_TRUE(engine_->tap("Canvas/TopBar/BackButton"));
    advance(1.0f);
    EXPECT_EQ(screen(), "main");
    advance(10.0f);
    Text* left = textAt("Canvas/Screens/MainScreen/Continue/TimeLeft");
    ASSERT_TRUE(engine_->tap("Canvas/Screens/MainScreen/Continue"));
    advance(0.5f);
    EXPECT_EQ(screen(), "game");
    EXPECT_EQ(left->text, "Tempo restante: 0:54");
    drag(kEightWays[0].start, endOf(kEightWays[0])); // +10 s
    engine_->advance(64.0f - 0.5f, 0.25f);
    EXPECT_EQ(controller().activeBoardState(), BoardState::TimesUp);
    advance(0.5f);
    EXPECT_TRUE(popup().isDisplayed());
    EXPECT_EQ(textAt("Canvas/Screens/GameScreen/Popup/UIContainer/Title")->text, "Acabou o tempo!");
    EXPECT_EQ(heard("lose"), 1);
    EXPECT_EQ(time->text, "0:00");
    // The grid takes no more drags.
    drag(kEightWays[1].start, endOf(kEightWays[1]));
    EXPECT_FALSE(controller().isFound("pato"));
    ASSERT_TRUE(engine_->tap("Canvas/Screens/GameScreen/Popup/UIContainer/MainMenuButton"));
    advance(1.0f);
    EXPECT_EQ(screen(), "main");
    EXPECT_FALSE(objectAt("Canvas/Screens/MainScreen/Continue")->activeSelf());
}

// A board in play survives leaving the game and restarting the program: the continue item
// shows its progress and brings the board back with its found words highlighted again.
TEST_F(WordSearchScene, ABoardInPlayContinuesAfterLeavingAndAfterARestart) {
    start(1);
    openCategory(0);
    drag(kEightWays[0].start, endOf(kEightWays[0]));
    drag(kEightWays[5].start, endOf(kEightWays[5]));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "back from the menu" : "after a restart");
        if (round == 0) {
            ASSERT_TRUE(engine_->tap("Canvas/TopBar/BackButton"));
            advance(1.0f);
            ASSERT_TRUE(engine_->tap("Canvas/ExitButton"));
            engine_->frame();
            EXPECT_EQ(engine_->runtime().activeSceneName(), "MainMenu");
            reload();
        } else {
            start(1);
        }
        advance(1.0f);
        GameObject* cont = GameObject::findGlobal("Canvas/Screens/MainScreen/Continue");
        ASSERT_TRUE(cont->activeInHierarchy());
        EXPECT_EQ(textAt("Canvas/Screens/MainScreen/Continue/WordsFound")->text, "已找到单词: 2/8");
        EXPECT_EQ(textAt("Canvas/Screens/MainScreen/Continue/Category")->text, "动物");
        EXPECT_FALSE(textAt("Canvas/Screens/MainScreen/Continue/TimeLeft")->gameObject().activeSelf());
        ASSERT_TRUE(engine_->tap(cont));
        advance(5.5f);
        EXPECT_EQ(screen(), "game");
        EXPECT_EQ(grid().highlights().size(), 2u);
        EXPECT_TRUE(crossedOut("lobo"));
        EXPECT_TRUE(crossedOut("foca"));
        EXPECT_FALSE(crossedOut("pato"));
        EXPECT_EQ(textAt("Canvas/TopBar/GameContent/Info/WordsFound")->text, "已找到: 2/8");
    }
}

// A line that finds nothing is never silent: a single letter wobbles with the "not now" of every
// game; a longer line shakes with it and fades away, and nothing is found or highlighted.
TEST_F(WordSearchScene, ALetterAloneOrAWrongLineGetsTheNotNow) {
    start(2);
    openCategory(0);
    struct Case { const char* what; Position a, b; };
    const Position lobo = kEightWays[0].start;
    for (const Case& k : {Case{"one letter", lobo, lobo}, Case{"part of a word", lobo, {lobo.row, lobo.col + 2}}}) {
        SCOPED_TRACE(k.what);
        engine_->recordedAudio()->clear();
        drag(k.a, k.b);
        EXPECT_EQ(heard(zintaro::common::kNotNowSound), 1);
        EXPECT_EQ(heard("correct"), 0);
        EXPECT_TRUE(grid().highlights().empty());
        EXPECT_TRUE(controller().foundWords().empty());
        GameObject* overlay = objectAt("Canvas/Screens/GameScreen/Grid/grid_overlay_container");
        GameObject* refused = overlay ? overlay->find("refused_line") : nullptr;
        GameObject* shaken = k.a.col == k.b.col ? &grid().item(k.a.row, k.a.col)->gameObject() : refused;
        ASSERT_NE(shaken, nullptr);
        Ref<zintaro::common::NotNowWobble> wobble(shaken->getComponent<zintaro::common::NotNowWobble>());
        ASSERT_TRUE(wobble);
        EXPECT_TRUE(wobble->playing());
        advance(0.6f);
        EXPECT_TRUE(!wobble || !wobble->playing()); // the letter at rest, the line destroyed
        EXPECT_EQ(overlay ? overlay->find("refused_line") : nullptr, nullptr) << "the line is gone";
    }
}

// While the board is made the game screen shows the notice; the popup after the last word says
// the board is done, with the win sound; main menu goes back to the categories.
TEST_F(WordSearchScene, LoadingNoticeThenThePopupOnCompletion) {
    start(2);
    ASSERT_TRUE(engine_->tap("Canvas/Screens/MainScreen/Categories/Category2/Item"));
    advance(0.5f);
    EXPECT_EQ(controller().activeBoardState(), BoardState::Generating);
    EXPECT_TRUE(objectAt("Canvas/Screens/GameScreen/Loading")->activeInHierarchy());
    EXPECT_EQ(textAt("Canvas/Screens/GameScreen/Loading/Text")->text, "Mezclando letras...");
    EXPECT_EQ(textAt("Canvas/TopBar/GameContent/Info/WordsFound")->text, "Mezclando letras...");
    EXPECT_EQ(lastConfig.rowSize, 10);
    EXPECT_EQ(lastConfig.columnSize, 12);
    auto done = std::move(pending);
    done(eightWays());
    engine_->frame();
    EXPECT_FALSE(objectAt("Canvas/Screens/GameScreen/Loading")->activeInHierarchy());
    for (const Placed& p : kEightWays) drag(p.start, endOf(p));
    advance(1.0f);
    EXPECT_TRUE(popup().isDisplayed());
    EXPECT_EQ(heard("win"), 1);
    EXPECT_EQ(textAt("Canvas/Screens/GameScreen/Popup/UIContainer/Title")->text, "¡Completado!");
    EXPECT_EQ(textAt("Canvas/Screens/GameScreen/Popup/UIContainer/NewGameButton/Text")->text, "Nueva partida");
    EXPECT_EQ(textAt("Canvas/Screens/GameScreen/Popup/UIContainer/MainMenuButton/Text")->text, "Salir");
    ASSERT_TRUE(engine_->tap("Canvas/Screens/GameScreen/Popup/UIContainer/MainMenuButton"));
    advance(1.0f);
    EXPECT_EQ(screen(), "main");
    EXPECT_FALSE(objectAt("Canvas/Screens/MainScreen/Continue")->activeSelf());
}

// The largest board fits a 4:3 window and a tall phone: every cell inside the grid, big enough
// for a finger, letters big enough to read; a Chinese board shows one character per cell. In
// every language no shown text is wider than its box.
TEST_F(WordSearchScene, TheLargestBoardFitsAnyWindowAndNoTextOverflows) {
    for (int language : {1, 2, 3})
        for (Vec2 window : {Vec2{1024, 768}, Vec2{720, 1280}, Vec2{1280, 720}}) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", " << window.x << "x" << window.y);
            start(language, window);
            Board board = eightWays();
            if (language == 1)
                for (auto& row : board.boardCharacters) std::replace(row.begin(), row.end(), u'q', u'猫');
            openCategory(4, board);
            const Rect area = testsupport::canvasRect(*grid().getComponent<RectTransform>());
            const float cell = grid().currentCellSize();
            EXPECT_GE(cell, 25.0f); // canvas units: 45 pixels on a 720-pixel-wide phone, 42 in a 1280 × 720 window
            for (int r = 0; r < 14; ++r)
                for (int c = 0; c < 14; ++c) {
                    const Rect rc = testsupport::canvasRect(*grid().item(r, c)->getComponent<RectTransform>());
                    EXPECT_GE(rc.x, area.x - 0.01f);
                    EXPECT_LE(rc.x + rc.w, area.x + area.w + 0.01f);
                    EXPECT_GE(rc.y, area.y - 0.01f);
                    EXPECT_LE(rc.y + rc.h, area.y + area.h + 0.01f);
                    const Text& t = *grid().item(r, c)->characterText;
                    EXPECT_EQ(utf16Length(t.text), 1u);
                    EXPECT_GE(t.fontSize, 0.55f * cell);
                }
            // Every shown text of the game screen and the top bar, then of the main screen.
            auto noOverflow = [](const char* root) {
                for (Text* t : GameObject::findGlobal(root)->getComponentsInChildren<Text>()) {
                    if (t->text.empty() || !t->gameObject().activeInHierarchy()) continue;
                    const float w = t->rectTransform()->size().x;
                    const float used = t->preferredWidth() * t->resolvedFontSize() / t->fontSize;
                    EXPECT_LE(used, w + 1.0f) << t->gameObject().name() << " '" << t->text << "'";
                }
            };
            noOverflow("Canvas/Screens/GameScreen");
            noOverflow("Canvas/TopBar/GameContent");
            for (const Placed& p : kEightWays) drag(p.start, endOf(p));
            advance(1.0f);
            noOverflow("Canvas/Screens/GameScreen/Popup");
            ASSERT_TRUE(engine_->tap("Canvas/Screens/GameScreen/Popup/UIContainer/MainMenuButton"));
            advance(1.0f);
            noOverflow("Canvas/Screens/MainScreen");
            noOverflow("Canvas/TopBar/MainContent");
        }
}

// The window changes shape mid-game: the same cells and capsules follow the new grid.
TEST_F(WordSearchScene, ResizingTheWindowRefitsTheCellsAndCapsules) {
    start(2);
    openCategory(0);
    drag(kEightWays[4].start, endOf(kEightWays[4]));
    ASSERT_TRUE(engine_->setWindowSize({720, 1280}));
    engine_->frame();
    engine_->frame();
    const Rect capsule = testsupport::canvasRect(*grid().highlights().at(0)->rectTransform());
    const Vec2 a = grid().cellCentre(3, 3), b = grid().cellCentre(6, 6);
    EXPECT_NEAR(capsule.x + capsule.w / 2, (a.x + b.x) / 2, 0.5f);
    EXPECT_NEAR(capsule.y + capsule.h / 2, (a.y + b.y) / 2, 0.5f);
    EXPECT_LE(grid().cellCentre(0, 13).x, Canvas::size().x);
    drag(kEightWays[6].start, endOf(kEightWays[6]));
    EXPECT_TRUE(controller().isFound("puma"));
}

} // namespace
} // namespace zintaro::wordsearch
