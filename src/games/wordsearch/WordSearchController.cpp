/*
 * Runs a word search from the saved game to the last found word. At startup it restores the save,
 * fills in unset selections, loads the category words and resumes a board that was in play.
 * startCategory clears the old round, createBoardFor passes a config to the replaceable
 * createBoard function, and the result comes back through onBoardCreated to setActiveBoard.
 * Selected lines go to onWordSelected, setWordFound records a match, and update counts down timed
 * boards. After loading, state changes pass through setState, which tells the listeners.
 */
#include "games/wordsearch/WordSearchController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Storage.h"
#include "engine/core/WeakRef.h"
#include "engine/core/Worker.h"
#include "games/common/HintHand.h"
#include "games/wordsearch/content/CategoryWords.h"
#include "games/wordsearch/content/FillerLetters.h"
#include "games/wordsearch/content/WordChoice.h"
#include "games/wordsearch/model/FrameSlicedBoardCreator.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {
namespace {

using engine::Log;

const engine::RandomDraw kEngineDraw = engine::Random::draws();

// Gives -1, 0 or 1: for -3 it is 0 - 1 = -1. onWordSelected uses it as the step from cell to cell.
std::int32_t sign(std::int32_t v) { return (v > 0) - (v < 0); }

// Returns v itself when it is a position in the list and -1 otherwise, so the result can be stored
// as an index or tested for below 0. An empty list gives -1 for every v.
template <class T>
int indexIn(const std::vector<T>& list, int v) {
    return v >= 0 && v < static_cast<int>(list.size()) ? v : -1;
}

} // namespace

// --- creation and destruction ---------------------------------------------------------------

void WordSearchController::awake() {
    setInstance();
    audio_ = getComponent<engine::AudioSource>();
    if (!audio_) Log::warning("[WordSearchController] No audio source on the controller's object; found words play no sound.");
    // A function supplied before awake is kept; the default is set only when there is none.
    if (!createBoard)
        createBoard = [](BoardConfig config, BoardCreator::OnBoardCompleted done) {
            // With one thread only, the board is made a slice per frame instead.
            if (engine::Workers::threaded())
                BoardCreator::createBoard(std::move(config), std::move(done));
            else
                FrameSlicedBoardCreator::createBoard(std::move(config), std::move(done));
        };

    Log::info("[WordSearchController] Save file location: " + saveFilePath());
    allCategoryWords_.clear();
    foundWords_.clear();
    loadSave();

    // This follows loadSave, which leaves a selection alone when the saved index is out of range.
    // One still below 0 becomes the first entry, or stays unset when the list is empty.
    if (selectedMode_ < 0) {
        if (modeInfos.empty()) Log::error("[WordSearchController] There are no Mode Infos set in the inspector.");
        else selectedMode_ = 0;
    }
    if (selectedDifficulty_ < 0) {
        if (difficultyInfos.empty()) Log::error("[WordSearchController] There are no Difficulty Infos set in the inspector.");
        else selectedDifficulty_ = 0;
    }
    if (characterGrid) characterGrid->initialize();
    if (wordList) wordList->initialize();

    loadCategoryWords();

    // The board is moved out first because setActiveBoard assigns activeBoard_ again. The saved
    // words are highlighted only after that call has set up the grid and the list.
    if (activeBoard_ && activeBoardState_ == BoardState::BoardActive) {
        Board board = std::move(*activeBoard_);
        setActiveBoard(std::move(board));
        startRoutine(highlightSavedWords());
    }
}

void WordSearchController::onDestroy() { save(); }

// A page closed in the middle of a board keeps it, as leaving the game does.
bool WordSearchController::receive(std::string_view operation, const engine::MessageArg&) {
    if (operation != engine::Runtime::kAppHidden) return false;
    save();
    return true;
}

std::string WordSearchController::saveFilePath() const {
    return engine::Runtime::current().storage().pathOf(SaveFile::kFileName);
}

// --- save file -----------------------------------------------------------------------------

void WordSearchController::loadSave() {
    const engine::Storage& storage = engine::Runtime::current().storage();
    const engine::StoredFile file = storage.load(SaveFile::kFileName);
    if (file.state == engine::StoredFile::State::Missing) return; // first start: the defaults stay
    std::string reason = file.reason;
    SaveLimits limits;
    limits.modes = static_cast<std::int32_t>(modeInfos.size());
    limits.difficulties = static_cast<std::int32_t>(difficultyInfos.size());
    limits.categories = static_cast<std::int32_t>(categoryInfos.size());
    // Only text that was really read is parsed. An unreadable file skips the parser and keeps the
    // storage's reason for the log; both failures then share the path below.
    const auto data =
        file.state == engine::StoredFile::State::Read ? SaveFile::read(file.text, limits, &reason) : std::nullopt;
    if (data) {
        applySave(*data);
        return;
    }
    // Whatever is there is the player's: it is moved aside, never written over unread.
    const std::string problem = file.state == engine::StoredFile::State::Read ? "is damaged" : "cannot be read";
    std::string error;
    const std::string aside = storage.setAside(SaveFile::kFileName, &error);
    if (aside.empty()) {
        // From here on save returns at once, so neither hiding the app nor destroying the
        // controller overwrites the file that could not be moved.
        keepSave_ = false;
        Log::error("[WordSearchController] Save file '" + saveFilePath() + "' " + problem + " (" + reason +
                   "); it cannot be kept aside (" + error + "), so it is left as it is and not written in this run; " +
                   "starting without a saved game");
        return;
    }
    Log::error("[WordSearchController] Save file '" + saveFilePath() + "' " + problem + " (" + reason + "); kept aside as '" +
               aside + "', starting without a saved game");
}

// A selected index out of range keeps the current selection, while an active index out of range
// becomes -1. With 3 modes, a saved 5 leaves selectedMode_ unchanged but sets activeMode_ to -1.
void WordSearchController::applySave(const SaveData& data) {
    if (int i = indexIn(modeInfos, data.selectedModeIndex); i >= 0) selectedMode_ = i;
    if (int i = indexIn(difficultyInfos, data.selectedDifficultyIndex); i >= 0) selectedDifficulty_ = i;
    activeMode_ = indexIn(modeInfos, data.activeModeIndex);
    activeDifficulty_ = indexIn(difficultyInfos, data.activeDifficultyIndex);
    activeCategory_ = indexIn(categoryInfos, data.activeCategoryIndex);
    if (data.activeBoardState >= static_cast<int>(BoardState::None) &&
        data.activeBoardState <= static_cast<int>(BoardState::TimesUp)) {
        activeBoardState_ = static_cast<BoardState>(data.activeBoardState);
    } else {
        Log::warning("[WordSearchController] The saved board state " + std::to_string(data.activeBoardState) +
                     " is unknown; no board is in play.");
        activeBoardState_ = BoardState::None;
    }
    activeSeqIndex_ = data.activeSeqIndex;
    timeLeft_ = data.timeLeft;
    // Duplicates are dropped because setWordFound compares the number of found words with the
    // number on the board to tell when it is complete.
    for (const auto& w : data.foundWords)
        if (!isFound(w)) foundWords_.push_back(w);
    activeBoard_ = data.activeBoard;
    if (activeBoardState_ == BoardState::BoardActive && !activeBoard_) {
        Log::warning("[WordSearchController] The saved game is in play but holds no board; no board is in play.");
        activeBoardState_ = BoardState::None;
    }
}

void WordSearchController::save() const {
    if (!keepSave_) return;
    SaveData data;
    // An unset selection of -1 is written as 0, whereas the active indexes keep their -1.
    data.selectedModeIndex = std::max(selectedMode_, 0);
    data.selectedDifficultyIndex = std::max(selectedDifficulty_, 0);
    data.activeModeIndex = activeMode_;
    data.activeDifficultyIndex = activeDifficulty_;
    data.activeCategoryIndex = activeCategory_;
    data.activeBoardState = static_cast<std::int32_t>(activeBoardState_);
    data.activeSeqIndex = activeSeqIndex_;
    data.timeLeft = timeLeft_;
    data.foundWords = foundWords_;
    data.activeBoard = activeBoard_;
    engine::Runtime::current().storage().write(SaveFile::kFileName, SaveFile::write(data));
}

// --- category words --------------------------------------------------------------------------

void WordSearchController::loadCategoryWords() {
    // The check uses the greatest length over all difficulties, so one list per category serves
    // them all: maximums of 6, 8 and 10 give 10. createBoardFor later passes the chosen
    // difficulty's own maximum.
    std::int32_t longest = 0;
    for (const auto& d : difficultyInfos) longest = std::max(longest, d.maxWordLength);

    for (auto& category : categoryInfos) {
        const std::string* file = &category.wordsFileFor(language);
        category.categoryName = category.nameFor(language);
        if (allCategoryWords_.count(category.categoryName))
            Log::error("[WordSearchController] Two categories have the same name; the later one's words are used. "
                       "Category: " + category.categoryName);
        // The entry is made and emptied before the file is tested, so a category with a missing
        // file still has an entry, with no words. For a repeated name, this drops the earlier
        // category's list.
        auto& words = allCategoryWords_[category.categoryName];
        words.clear();

        const auto text = file->empty() ? std::nullopt : engine::Assets::read(*file);
        if (!text) {
            Log::error("[WordSearchController] A category word file is missing. Category: " + category.categoryName +
                       ", File: " + engine::Assets::pathOf(*file));
            continue;
        }
        CategoryWordCheck checked = CategoryWords::check(*text, category.categoryName, longest, filterWords);
        for (const auto& line : checked.warnings) Log::warning(line);
        if (checked.words.empty())
            Log::error("[WordSearchController] A category has no usable words. Category: " + category.categoryName +
                       ", File: " + engine::Assets::pathOf(*file));
        words = std::move(checked.words);
    }
}

// --- selections and starting a board --------------------------------------------------------

void WordSearchController::setSelectedMode(int modeIndex) {
    if (indexIn(modeInfos, modeIndex) < 0) {
        Log::error("[WordSearchController] There is no mode " + std::to_string(modeIndex) + ".");
        return;
    }
    selectedMode_ = modeIndex;
}

void WordSearchController::setSelectedDifficulty(int difficultyIndex) {
    if (indexIn(difficultyInfos, difficultyIndex) < 0) {
        Log::error("[WordSearchController] There is no difficulty " + std::to_string(difficultyIndex) + ".");
        return;
    }
    selectedDifficulty_ = difficultyIndex;
}

// All the checks come before the first change, so a refused start leaves the current board, found
// words and clock as they were.
void WordSearchController::startCategory(int categoryIndex) {
    if (indexIn(categoryInfos, categoryIndex) < 0) {
        Log::error("[WordSearchController] There is no category " + std::to_string(categoryIndex) + ".");
        return;
    }
    if (!selectedDifficulty()) {
        Log::error("[WordSearchController] Cannot start a category because there is no selected difficult.");
        return;
    }
    if (!selectedMode()) {
        Log::error("[WordSearchController] Cannot start a category because there is no selected mode.");
        return;
    }
    common::HintHand::firstRoundBegins();
    foundWords_.clear();
    if (characterGrid) characterGrid->clear();
    if (wordList) wordList->clear();

    activeCategory_ = categoryIndex;
    activeBoard_.reset();
    // The selection is copied so that choosing another mode or difficulty later does not change
    // the board in play. It must happen before createBoardFor, which dereferences
    // activeDifficulty().
    activeMode_ = selectedMode_;
    activeDifficulty_ = selectedDifficulty_;
    activeSeqIndex_ = 0;
    if (activeMode()->isTimed) timeLeft_ = activeDifficulty()->timedModeStartTime;
    createBoardFor(categoryIndex);
}

void WordSearchController::createBoardFor(int categoryIndex) {
    const DifficultyInfo& difficulty = *activeDifficulty();
    const auto found = allCategoryWords_.find(categoryInfos[static_cast<std::size_t>(categoryIndex)].categoryName);
    // This is a copy, since the list is moved into choose below and the stored one is needed for
    // later boards. A category without an entry gives an empty list.
    std::vector<std::string> words = found == allCategoryWords_.end() ? std::vector<std::string>{} : found->second;
    // Fillers drawn like the category's own letters, so no hidden word stands out by them.
    std::string fillers = FillerLetters::forCategory(randomCharacters, words, language != 2 && language != 3);

    // words is moved from in this call, so the fillers have to be worked out before it.
    BoardConfig config = WordChoice::boardConfig(
        difficulty,
        WordChoice::choose(std::move(words), difficulty.maxWordLength, difficulty.maxWords, kWordLengthChoiceDivider,
                           kEngineDraw),
        filterWords, fillers);

    // Set before createBoard runs, so that a creator calling back at once can move the state on
    // without having it overwritten by Generating.
    setState(BoardState::Generating);
    // The board may arrive after the controller is gone; the weak reference then gives null and
    // the result is dropped.
    engine::WeakRef<WordSearchController> self(this);
    createBoard(std::move(config), [self](std::optional<Board> board) {
        if (WordSearchController* controller = self.get()) controller->onBoardCreated(std::move(board));
    });
}

void WordSearchController::onBoardCreated(std::optional<Board> board) {
    if (!board) {
        Log::error("[WordSearchController] Failed to create board.");
        setState(BoardState::None);
        return;
    }
    // Sorting comes before the board is stored because sequential mode walks usedWords in this
    // order, with activeSeqIndex_ as the position.
    WordChoice::sort(board->usedWords, activeMode() ? activeMode()->sortType : SortType::Random, kEngineDraw);
    setActiveBoard(std::move(*board));
}

// The board is stored and both views are set up before the state changes, so listeners told of
// BoardActive find them ready.
void WordSearchController::setActiveBoard(Board board) {
    activeBoard_ = std::move(board);
    if (characterGrid) characterGrid->setup(*activeBoard_);
    if (wordList) wordList->setup(*activeBoard_);
    setState(BoardState::BoardActive);
}

// The state is stored before the event, so a listener that reads it sees the new value. The event
// is raised even when the state stays the same.
void WordSearchController::setState(BoardState state) {
    activeBoardState_ = state;
    onBoardStateChanged.raise();
}

engine::Routine WordSearchController::highlightSavedWords() {
    co_await engine::wait(kHighlightSavedWordsDelay);
    // The board can be reset during the wait, as startCategory does.
    if (!activeBoard_) co_return;
    for (const auto& word : foundWords_) {
        if (wordList) wordList->setWordFound(word, true);
        // The found list holds only words, so their lines are looked up in the board's placements;
        // each placement of the word is highlighted.
        for (const auto& placement : activeBoard_->wordPlacements)
            if (placement.word == word && characterGrid)
                characterGrid->highlightWord(placement.startingPosition, placement.endPosition(), false);
    }
}

// --- play --------------------------------------------------------------------------------------

bool WordSearchController::isFound(const std::string& word) const {
    return std::find(foundWords_.begin(), foundWords_.end(), word) != foundWords_.end();
}

// Rounding up shows the last part of a second as 1: 0.2 gives 1, and 0 appears only when no time
// is left.
int WordSearchController::timeLeftInSeconds() const { return static_cast<int>(std::ceil(timeLeft_)); }

std::optional<std::string> WordSearchController::onWordSelected(Position start, Position end) {
    if (!activeBoard_) return std::nullopt;
    const Board& board = *activeBoard_;
    if (!board.contains(start.row, start.col) || !board.contains(end.row, end.col)) return std::nullopt;
    const std::int32_t rows = end.row - start.row;
    const std::int32_t cols = end.col - start.col;
    // Only the eight straight directions make a line.
    if (rows != 0 && cols != 0 && std::abs(rows) != std::abs(cols)) return std::nullopt;

    // A line from (2, 5) to (5, 2) has rows 3 and cols -3, so its length is 4 and the step is (1,
    // -1). A single cell has length 1 and step (0, 0).
    const std::int32_t length = std::max(std::abs(rows), std::abs(cols)) + 1;
    std::u16string line = board.readLine(start, sign(rows), sign(cols), length);
    const std::string forward = toUtf8(line);
    // A word may be selected from either end, so both readings are compared. The UTF-16 text is
    // reversed because reversing UTF-8 bytes would break letters such as ñ.
    std::reverse(line.begin(), line.end());
    const std::string backward = toUtf8(line);
    if (isFound(forward) || isFound(backward)) return std::nullopt;

    const auto& words = board.usedWords;
    if (isSequentialMode()) {
        // Only the word at activeSeqIndex_ is accepted here; a later word of the list is refused
        // until its turn. After the last word the index equals the list's size, which this check
        // catches.
        if (activeSeqIndex_ < 0 || activeSeqIndex_ >= static_cast<std::int32_t>(words.size())) return std::nullopt;
        const std::string word = words[static_cast<std::size_t>(activeSeqIndex_)];
        if (word != forward && word != backward) return std::nullopt;
        setWordFound(word);
        ++activeSeqIndex_; // after the events, so listeners still see the word just found
        return word;
    }
    const auto it = std::find_if(words.begin(), words.end(),
                                 [&](const std::string& w) { return w == forward || w == backward; });
    if (it == words.end()) return std::nullopt;
    // Copied because setWordFound raises events, and a listener may replace or reset the board
    // that owns the string.
    const std::string word = *it;
    setWordFound(word);
    return word;
}

void WordSearchController::setWordFound(const std::string& word) {
    common::HintHand::usefulTap();
    if (audio_) audio_->playOneShot(wordFoundSound);
    foundWords_.push_back(word);
    if (wordList) wordList->setWordFound(word, false);
    // The bonus is added before onWordFound, so its listeners read the increased time.
    if (isTimedMode() && activeDifficulty()) timeLeft_ += activeDifficulty()->timedModeFoundBonus;
    onWordFound.raise();
    // The board is tested again because a listener may have reset it. onWordSelected refuses words
    // already found, so each counts once: on a board of 8 words, the eighth find completes it.
    if (activeBoard_ && foundWords_.size() == activeBoard_->usedWords.size()) setState(BoardState::Completed);
}

void WordSearchController::update(float dt) {
    // Leaving BoardActive stops the countdown here, so TimesUp is not raised again on the next
    // frame.
    if (!isTimedMode() || activeBoardState_ != BoardState::BoardActive) return;
    // Without a currentScreenId function the clock runs whatever screen is shown.
    if (currentScreenId && currentScreenId() != kGameScreenId) return; // paused on the other screens
    timeLeft_ -= dt;
    keepAnimating(); // the countdown is shown
    if (timeLeft_ <= 0) setState(BoardState::TimesUp);
}

} // namespace zintaro::wordsearch
