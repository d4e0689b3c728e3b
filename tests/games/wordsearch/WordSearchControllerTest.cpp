/*
 * Drives a WordSearchController inside an engine whose save folder and asset folder are temporary,
 * with recording fakes for the grid and word list and a lambda in place of the board generator.
 * make() fills in the fields and wakes the controller; play() then picks a mode, starts a category
 * and answers the stored callback with a fixed 5 × 5 board, so the tests know which cells spell
 * which word. Results are read from return values, the event list, the fakes, recorded sounds, the
 * log and the save file. Destroying the controller and calling make() again over the same folder
 * stands for leaving the scene and coming back. The last test leaves the generator lambda unset
 * and waits for a real worker thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <sys/stat.h>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Storage.h"
#include "engine/core/Worker.h"
#include "games/wordsearch/WordSearchController.h"
#include "support/EnvGuard.h"
#include "support/TempDir.h"

namespace zintaro::wordsearch {
namespace {

using engine::GameObject;

// Records what the controller asks of the grid and the list.
struct FakeGrid : CharacterGridView {
    // The fake keeps the owning pointer and hands out weak ones, so a token expires together with
    // the fake.
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::weak_ptr<void> lifeToken() const override { return life; }
    int initialized = 0, setups = 0, clears = 0;
    // Start and end cells in call order; the flag passed with them is not kept.
    std::vector<std::pair<Position, Position>> highlights;
    void initialize() override { ++initialized; }
    void setup(const Board&) override { ++setups; }
    void clear() override { ++clears; }
    void highlightWord(Position s, Position e, bool) override { highlights.push_back({s, e}); }
};
struct FakeList : WordListView {
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::weak_ptr<void> lifeToken() const override { return life; }
    int setups = 0, clears = 0;
    std::vector<std::pair<std::string, bool>> found; // word, from the save file
    void initialize() override {}
    void setup(const Board&) override { ++setups; }
    void clear() override { ++clears; }
    void setWordFound(const std::string& w, bool fromSave) override { found.push_back({w, fromSave}); }
};

// 5 × 5: "cat" along row 0, "dog" down column 4, "owl" up the diagonal from (4,0).
Board animalBoard() {
    // Positions are {row, column} and a placement ends with its row step and column step: "owl"
    // starts at (4,0) with steps -1 and 1, so its letters lie at (4,0), (3,1) and (2,2).
    Board b = Board::blank(5, 5);
    b.boardCharacters = {{u'c', u'a', u't', u'x', u'd'},
                         {u'x', u'x', u'x', u'x', u'o'},
                         {u'x', u'x', u'l', u'x', u'g'},
                         {u'x', u'w', u'x', u'x', u'x'},
                         {u'o', u'x', u'x', u'x', u'x'}};
    // Deliberately not in alphabetical order, so a test expecting cat, dog, owl shows that the
    // controller sorted the list.
    b.usedWords = {"owl", "cat", "dog"};
    b.wordPlacements = {{"owl", {4, 0}, -1, 1}, {"cat", {0, 0}, 0, 1}, {"dog", {0, 4}, 1, 0}};
    return b;
}

// Fixture that owns whatever the controller points at or calls back into, so these members must
// outlive the engine.
class WordSearchControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each word meets a different rule: "perro" contains the filter word "perr", "elefante"
        // has 8 letters and fits only the larger difficulty, and "murciélagos" has 11, one above
        // that difficulty's 10. No Portuguese file is written, which the missing-file test relies
        // on.
        write("words/es/animals.txt", "gato\nperro\npato\nelefante\nmurciélagos\n");
        write("words/zh/animals.txt", "长颈鹿\n大熊猫\n");
        write("words/es/fruit.txt", "uva\npera\n");
        write("words/zh/fruit.txt", "红苹果\n");
        engine::EngineOptions options;
        options.dataDir = data.str();
        engine_ = std::make_unique<engine::Engine>(options);
    }
    void TearDown() override {
        // The engine has to go here, not with the members: they are destroyed in reverse order, so
        // the grid, the list and the event list would be gone before an engine that still holds a
        // controller using them. Joining the workers afterwards keeps a thread from running on
        // into the next test.
        engine_.reset();
        engine::Workers::joinAll();
    }

    void write(const std::string& name, const std::string& text) {
        // An output stream does not create folders, so the parent folder must exist first. The
        // temporary stream closes at the end of its statement, which leaves the file complete on
        // return.
        std::filesystem::create_directories(assets.file(name).parent_path());
        std::ofstream(assets.file(name), std::ios::binary) << text;
    }

    // Builds the controller the way a scene does: fields first, then it wakes.
    WordSearchController* make(int language = 2) {
        GameObject* object = GameObject::create("WordSearchController");
        object->setActive(false);
        object->addComponent<engine::AudioSource>();
        auto* c = object->addComponent<WordSearchController>();
        c->language = language;
        // Every controller built in one test shares these two fakes, so their counts add up across
        // a restart.
        c->characterGrid = &grid;
        c->wordList = &list;
        c->modeInfos = {{"Classic", SortType::Alphabetical, false, false},
                        {"Timed", SortType::Random, true, false},
                        {"In order", SortType::Alphabetical, false, true}};
        // After the name come rows and columns; the fifth value limits the word length, and the
        // last two are the timed mode's starting seconds and the seconds gained per word.
        c->difficultyInfos = {{"+3", 5, 5, 3, 5, 2.0f, 1.0f}, {"+10", 10, 12, 10, 10, 60.0f, 5.0f}};
        // The language number picks both the name and the file: 1 takes the Chinese ones, 2 the
        // Spanish, 3 the Portuguese.
        c->categoryInfos = {{"动物", "Animales", "Animais", "dog", "words/zh/animals.txt", "words/es/animals.txt",
                             "words/pt/animals.txt"},
                            {"水果", "Frutas", "Frutas", "apple", "words/zh/fruit.txt", "words/es/fruit.txt",
                             "words/pt/fruit.txt"}};
        c->filterWords = {"perr"};
        c->currentScreenId = [this] { return screen; };
        // Storing the callback instead of answering it holds the controller in Generating until
        // the test calls deliver. Requests pile up in configs, but only the latest callback is
        // kept.
        c->createBoard = [this](BoardConfig config, BoardCreator::OnBoardCompleted done) {
            configs.push_back(config);
            deliver = std::move(done);
        };
        // The listeners read the controller while the event is being raised, so each entry shows
        // the value a listener sees, not the one left afterwards. State 1 is Generating, 2
        // BoardActive, 3 Completed and 4 TimesUp.
        c->onBoardStateChanged.add([this, c] { events.push_back("state " + std::to_string(int(c->activeBoardState()))); });
        c->onWordFound.add([this, c] { events.push_back("word " + std::to_string(c->activeSeqIndex())); });
        object->setActive(true);
        return c;
    }

    // Starts a category and hands over the board the test built.
    void play(WordSearchController* c, int mode, int difficulty = 0) {
        // Mode and difficulty must be chosen before the category starts. The same 5 × 5 board is
        // delivered whatever size was requested, even for "+10", which asks for 10 × 12.
        c->setSelectedMode(mode);
        c->setSelectedDifficulty(difficulty);
        c->startCategory(0);
        deliver(animalBoard());
    }

    int sounds() { return engine_->recordedAudio()->count("correct"); }

    testsupport::TempDir data, assets;
    // Declared after the folders because its initializer reads assets; the variable is therefore
    // set before SetUp creates the engine.
    testsupport::EnvGuard assetDir{"ZINTARO_ASSET_DIR", assets.str()};
    std::unique_ptr<engine::Engine> engine_;
    FakeGrid grid;
    FakeList list;
    std::vector<BoardConfig> configs;
    BoardCreator::OnBoardCompleted deliver;
    std::vector<std::string> events;
    // The controller asks for this through a lambda, so assigning a new value takes effect without
    // rebuilding anything.
    std::string screen = "game";
};

TEST_F(WordSearchControllerTest, LoadsTheChosenLanguagesWordsAndStartsABoard) {
    engine::LogCapture log;
    auto* c = make(2);
    EXPECT_TRUE(log.contains("[WordSearchController] Save file location: " + data.file("save_data.json").string()));
    EXPECT_EQ(c->categoryInfos[0].categoryName, "Animales");
    // Loading judges words against the largest difficulty, which is why the 8 letters of
    // "elefante" stay here and drop out only when the 5 × 5 board is requested.
    EXPECT_EQ(c->allCategoryWords().at("Animales"), (std::vector<std::string>{"gato", "pato", "elefante"}));
    EXPECT_TRUE(log.contains("[WordSearchController] A category word contains a filter word, it cannot be placed on "
                             "a board. Category: Animales, Word: perro, Filter Word: perr"));
    EXPECT_TRUE(log.contains("[WordSearchController] A category word is invalid and will not be used. Category: "
                             "Animales, Word: murciélagos")); // longer than the longest difficulty allows
    EXPECT_EQ(grid.initialized, 1);
    EXPECT_EQ(c->selectedMode(), &c->modeInfos[0]);
    EXPECT_EQ(WordSearchController::instance(), c);

    c->startCategory(0);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].rowSize, 5);
    EXPECT_EQ(configs[0].words.size(), 2u); // at most 5 cells: gato and pato
    EXPECT_EQ(configs[0].filterWords, std::vector<std::string>{"perr"});
    EXPECT_EQ(c->activeBoardState(), BoardState::Generating);
    EXPECT_EQ(c->activeCategory(), &c->categoryInfos[0]);

    deliver(animalBoard());
    EXPECT_EQ(c->activeBoardState(), BoardState::BoardActive);
    EXPECT_EQ(c->activeBoard()->usedWords, (std::vector<std::string>{"cat", "dog", "owl"})); // alphabetical mode
    EXPECT_EQ(grid.setups, 1);
    EXPECT_EQ(list.setups, 1);
    // The exact list also shows that waking without a save raises no state event.
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "state 2"}));
}

TEST_F(WordSearchControllerTest, MissingFilesLeaveEmptyCategories) {
    engine::LogCapture log;
    auto* c = make(3); // no Portuguese files at all
    EXPECT_TRUE(log.contains("[WordSearchController] A category word file is missing. Category: Animais, File: " +
                             assets.file("words/pt/animals.txt").string()));
    // The category still has an entry, only an empty one; at() would throw if the key were absent.
    EXPECT_TRUE(c->allCategoryWords().at("Animais").empty());
    c->startCategory(0);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_TRUE(configs[0].words.empty());
}

TEST_F(WordSearchControllerTest, JudgesDraggedLines) {
    auto* c = make();
    play(c, 0);
    struct Line {
        Position start, end;
        std::optional<std::string> found;
    };
    // The order matters: the third line is refused only because the second has already found
    // "cat". The line from (4,0) to (2,1) moves 2 rows but 1 column, so it is neither straight nor
    // diagonal; the one to (9,5) is a true diagonal, but row 9 does not exist on 5 rows.
    const std::vector<Line> lines{
        {{0, 0}, {0, 1}, std::nullopt},  // too short
        {{0, 2}, {0, 0}, "cat"},          // backwards
        {{0, 0}, {0, 2}, std::nullopt},   // already found, forwards
        {{0, 4}, {2, 4}, "dog"},          // forwards, down
        {{4, 0}, {2, 1}, std::nullopt},   // not a straight line
        {{4, 0}, {9, 5}, std::nullopt},   // off the board
        {{0, 0}, {0, 0}, std::nullopt},   // one cell
    };
    for (const auto& l : lines) EXPECT_EQ(c->onWordSelected(l.start, l.end), l.found);
    EXPECT_EQ(c->foundWords(), (std::vector<std::string>{"cat", "dog"}));
    // Seven lines were drawn and two found a word, so the refused ones played no "correct" sound.
    EXPECT_EQ(sounds(), 2);
    EXPECT_EQ(list.found, (std::vector<std::pair<std::string, bool>>{{"cat", false}, {"dog", false}}));
    EXPECT_EQ(c->activeBoardState(), BoardState::BoardActive);

    events.clear();
    EXPECT_EQ(c->onWordSelected({2, 2}, {4, 0}), "owl"); // the diagonal, read from its last letter
    // The index stays 0 although this is the third word found: outside the in-order mode it does
    // not advance.
    EXPECT_EQ(events, (std::vector<std::string>{"word 0", "state 3"})); // the word first, then completed
    EXPECT_EQ(c->activeBoardState(), BoardState::Completed);
}

TEST_F(WordSearchControllerTest, TimedModeCountsDownOnTheGameScreenOnly) {
    auto* c = make();
    play(c, 1); // 2 s, 1 s more per word
    EXPECT_TRUE(c->isTimedMode());
    EXPECT_FLOAT_EQ(c->timeLeft(), 2.0f);
    EXPECT_EQ(c->onWordSelected({0, 0}, {0, 2}), "cat");
    // 2 s at the start plus 1 s for "cat".
    EXPECT_FLOAT_EQ(c->timeLeft(), 3.0f);

    screen = "main";
    engine_->advance(1.0f);
    EXPECT_FLOAT_EQ(c->timeLeft(), 3.0f);
    screen = "game";
    // 3.0 - 2.5 leaves 0.5 s, so the board is still active and the whole seconds read 1, because a
    // started second counts in full.
    engine_->advance(2.5f);
    EXPECT_EQ(c->activeBoardState(), BoardState::BoardActive);
    EXPECT_EQ(c->timeLeftInSeconds(), 1);
    events.clear();
    // One second is more than the 0.5 s left, so the time ends at or below zero; the check on
    // timeLeft allows for a frame that steps past zero.
    engine_->advance(1.0f);
    EXPECT_EQ(c->activeBoardState(), BoardState::TimesUp);
    EXPECT_EQ(events, std::vector<std::string>{"state 4"}); // once, and the countdown stops
    EXPECT_LE(c->timeLeft(), 0.0f);
    EXPECT_EQ(c->timeLeftInSeconds(), 0);
}

TEST_F(WordSearchControllerTest, SequentialModeTakesTheWordsInListOrder) {
    auto* c = make();
    play(c, 2); // list: cat, dog, owl
    // The cells do spell "dog", but index 0 still waits for "cat"; the refusal leaves the index
    // where it was.
    EXPECT_EQ(c->onWordSelected({0, 4}, {2, 4}), std::nullopt); // dog before cat
    EXPECT_EQ(c->onWordSelected({0, 0}, {0, 2}), "cat");
    // By the time the call returns, the index already points at "dog", whereas the word listener
    // was told 0.
    EXPECT_EQ(c->activeSeqIndex(), 1);
    EXPECT_EQ(c->onWordSelected({4, 0}, {2, 2}), std::nullopt); // owl before dog
    EXPECT_EQ(c->onWordSelected({2, 4}, {0, 4}), "dog");
    EXPECT_EQ(c->onWordSelected({4, 0}, {2, 2}), "owl");
    // Listeners see the index of the word just found.
    EXPECT_EQ(events, (std::vector<std::string>{"state 1", "state 2", "word 0", "word 1", "word 2", "state 3"}));
}

TEST_F(WordSearchControllerTest, FailedGenerationAndBadRequests) {
    engine::LogCapture log;
    auto* c = make();
    // There are two categories, so index 5 is refused before a board is requested.
    c->startCategory(5);
    EXPECT_TRUE(configs.empty());
    c->startCategory(1);
    // An empty result stands for a generator that found no board; the state then falls back from
    // Generating to None.
    deliver(std::nullopt);
    EXPECT_TRUE(log.contains("[WordSearchController] Failed to create board."));
    EXPECT_EQ(c->activeBoardState(), BoardState::None);
    EXPECT_EQ(c->onWordSelected({0, 0}, {0, 2}), std::nullopt); // no board

    // The mode is looked up when the category starts, so emptying the list after waking is enough
    // to leave none selected.
    c->modeInfos.clear();
    c->startCategory(0);
    EXPECT_TRUE(log.contains("[WordSearchController] Cannot start a category because there is no selected mode."));
}

TEST_F(WordSearchControllerTest, TheGameInPlayComesBackAfterTheSceneIsLeft) {
    auto* c = make();
    play(c, 1, 1);
    c->onWordSelected({0, 0}, {0, 2});
    engine_->advance(0.5f);
    const float timeLeft = c->timeLeft();
    // Destroying the controller is what writes the save. The pointer c dangles from here until
    // make() assigns a new one.
    GameObject::destroyImmediate(&c->gameObject());

    const engine::Storage storage(data.str());
    const auto text = storage.read("save_data.json");
    ASSERT_TRUE(text);
    // rfind with position 0 matches only at the very start, so this also fixes the order of the
    // leading members.
    EXPECT_EQ(text->rfind(R"({"SelectedModeIndex":1,"SelectedDifficultyIndex":1,"ActiveModeIndex":1,)", 0), 0u);
    EXPECT_NE(text->find(R"("ActiveBoardState":2,"ActiveSeqIndex":0,)"), std::string::npos);
    // The saved size is that of the delivered board, 5 × 5, not the 10 × 12 of the chosen
    // difficulty.
    EXPECT_NE(text->find(R"("FoundWords":["cat"],"ActiveBoard":{"rowSize":5,"columnSize":5,)"), std::string::npos);

    c = make();
    EXPECT_EQ(c->activeBoardState(), BoardState::BoardActive);
    EXPECT_EQ(c->selectedDifficulty(), &c->difficultyInfos[1]);
    EXPECT_EQ(c->activeCategory(), &c->categoryInfos[0]);
    // The clock resumes at the saved value, 60 + 5 - 0.5 = 64.5 s; time spent away is not charged.
    EXPECT_FLOAT_EQ(c->timeLeft(), timeLeft);
    ASSERT_TRUE(c->activeBoard());
    EXPECT_EQ(c->activeBoard()->boardCharacters, animalBoard().boardCharacters);
    // One setup from the first controller and one from the restored board, counted by the same
    // fake.
    EXPECT_EQ(grid.setups, 2);
    screen = "main";
    // The found word is checked only after 5.1 simulated seconds, so it need not reach the views
    // at the moment of waking.
    engine_->advance(5.1f);
    EXPECT_EQ(list.found.back(), (std::pair<std::string, bool>{"cat", true}));
    // One call over both sessions: finding "cat" by dragging did not go through highlightWord,
    // only restoring it did.
    ASSERT_EQ(grid.highlights.size(), 1u);
    // "cat" starts in column 0 with a column step of 1, so its third letter is in column 2.
    EXPECT_EQ(grid.highlights[0].second.col, 2);
    EXPECT_EQ(c->onWordSelected({0, 0}, {0, 2}), std::nullopt); // still found
    EXPECT_EQ(c->onWordSelected({0, 4}, {2, 4}), "dog");
}

// A browser's tab hidden or closed may never run again: the board in play is kept at once.
TEST_F(WordSearchControllerTest, TheGameInPlayIsKeptWhenTheAppIsHidden) {
    auto* c = make();
    play(c, 1, 1);
    c->onWordSelected({0, 0}, {0, 2});
    const engine::Storage storage(data.str());
    // Finding a word does not save by itself; until the app is hidden or the controller destroyed
    // there is no file.
    EXPECT_FALSE(storage.exists("save_data.json"));
    // No frame runs between this call and the read, so the save must be written before appHidden
    // returns.
    engine::Runtime::current().appHidden();
    const auto text = storage.read("save_data.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("FoundWords":["cat"],"ActiveBoard":{"rowSize":5,"columnSize":5,)"), std::string::npos);
    EXPECT_EQ(c->activeBoardState(), BoardState::BoardActive); // the game goes on
}

TEST_F(WordSearchControllerTest, LeavingDuringGenerationRestoresGeneratingWithoutABoard) {
    auto* c = make();
    c->startCategory(0);
    GameObject::destroyImmediate(&c->gameObject());
    const auto text = engine::Storage(data.str()).read("save_data.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("ActiveBoardState":1,)"), std::string::npos);
    // The last 21 characters are exactly this member and the closing brace: 13 for the quoted
    // name, 1 for the colon, 6 for the quoted value and 1 for the brace. A missing board is stored
    // as the text "null", not as a JSON null.
    EXPECT_EQ(text->substr(text->size() - 21), R"("ActiveBoard":"null"})");
    // The stored callback outlives the controller that supplied it, so it must do nothing once
    // that controller is gone.
    deliver(animalBoard()); // the generator finishing late reaches no one

    c = make();
    EXPECT_EQ(c->activeBoardState(), BoardState::Generating);
    EXPECT_FALSE(c->activeBoard());
}

// Whatever sits at the save's path and cannot be resumed exactly (damaged text, a member of the
// wrong type or out of range, a board the found words do not match, something that is not a
// file) goes aside at start with one line; the game starts fresh and saves anew when left.
TEST_F(WordSearchControllerTest, ASaveThatCannotBeResumedIsKeptAsideAtStart) {
    auto* c = make();
    play(c, 0);
    c->onWordSelected({0, 0}, {0, 2});
    GameObject::destroyImmediate(&c->gameObject());
    const std::string good = engine::Storage(data.str()).read("save_data.json").value();
    // The searched text must occur in the good save: otherwise find returns npos and replace
    // throws, so a changed save format stops the test instead of quietly testing an undamaged
    // file.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // A function rather than a text, because some cases put a pipe, a folder or a link at the
        // path.
        std::function<void(const fs::path&)> make;
        const char* logged;
    };
    const auto text = [](std::string t) { return [t](const fs::path& p) { std::ofstream(p, std::ios::binary) << t; }; };
    // With three modes the valid indexes are 0 to 2, so 3 is the first one out of range. The pipe
    // matters because opening one for reading normally blocks until a writer appears, so the kind
    // of file has to be checked before it is opened.
    const std::vector<Case> cases = {
        {"cut short", text(good.substr(0, good.size() / 2)), "is damaged (not JSON"},
        {"a found word not on the board", text(replaced(R"(["cat"])", R"(["cat","qqqq"])")),
         "is damaged (the found word \"qqqq\" is not on the board)"},
        {"the state as a text", text(replaced(R"("ActiveBoardState":2)", R"("ActiveBoardState":"2")")),
         "is damaged (\"ActiveBoardState\" is not a whole number)"},
        {"a mode past the list", text(replaced(R"("ActiveModeIndex":0)", R"("ActiveModeIndex":3)")),
         "is damaged (\"ActiveModeIndex\" is out of range (3))"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "cannot be read (not a regular file)"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "cannot be read (not a regular file)"},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("gone.json", p); }, "cannot be read (a link to nothing)"},
        {"a looping link", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "cannot be read ("},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The previous round leaves a set-aside file and a fresh save behind; without this the
        // count of set-aside files would grow with each case. A link is removed itself, not
        // followed.
        for (const auto& e : fs::directory_iterator(data.str())) fs::remove_all(e.path());
        k.make(data.file("save_data.json"));
        engine::LogCapture log;
        c = make();
        EXPECT_EQ(c->activeBoardState(), BoardState::None);
        EXPECT_FALSE(c->activeBoard());
        EXPECT_TRUE(c->foundWords().empty());
        std::vector<std::string> lines;
        for (const auto& line : log.lines())
            if (line.starts_with("[WordSearchController] Save file '") && line.find("location") == std::string::npos)
                lines.push_back(line);
        // Stops the test here on a wrong count, since the next lines read the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(k.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("kept aside as 'save_data.json.broken-"), std::string::npos) << lines[0];
        // Leaving writes the new save, so the checks below cover both files: the one set aside
        // must survive and the fresh one must parse.
        GameObject::destroyImmediate(&c->gameObject());
        int aside = 0;
        for (const auto& e : fs::directory_iterator(data.str()))
            aside += e.path().filename().string().starts_with("save_data.json.broken-");
        EXPECT_EQ(aside, 1);
        const auto fresh = engine::Storage(data.str()).read("save_data.json");
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(SaveFile::read(*fresh));
    }
}

TEST_F(WordSearchControllerTest, TheThreadedGeneratorIsTheDefault) {
    // Built by hand rather than with make(), so createBoard keeps its default and no grid, list or
    // screen lookup is attached.
    GameObject* object = GameObject::create("WordSearchController");
    object->setActive(false);
    auto* c = object->addComponent<WordSearchController>();
    c->language = 1;
    c->modeInfos = {{"Classic", SortType::Length, false, false}};
    c->difficultyInfos = {{"+3", 5, 5, 3, 5, 2.0f, 1.0f}};
    c->categoryInfos = {{"动物", "Animales", "Animais", "dog", "words/zh/animals.txt", "", ""}};
    c->randomCharacters = "大小山水";
    object->setActive(true);
    c->startCategory(0);
    // The worker runs on its own thread: give it real time, as a busy machine may need.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Frames keep running while the worker computes, and the short sleep keeps the loop from
    // taking a whole processor. The time limit turns a worker that never finishes into a failed
    // check instead of an endless test.
    while (c->activeBoardState() == BoardState::Generating && std::chrono::steady_clock::now() < giveUp) {
        engine_->frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A time-out must end the test here, as the next lines use the board.
    ASSERT_EQ(c->activeBoardState(), BoardState::BoardActive);
    // Both words have 3 characters but 9 bytes in UTF-8; the limit of 5 admits them because length
    // is counted in characters.
    EXPECT_EQ(c->activeBoard()->usedWords.size(), 2u);
    // The generator chooses where words go, so the line to draw is taken from the board's own
    // placement.
    const auto& p = c->activeBoard()->wordPlacements[0];
    EXPECT_EQ(c->onWordSelected(p.startingPosition, p.endPosition()), p.word);
}

} // namespace
} // namespace zintaro::wordsearch
