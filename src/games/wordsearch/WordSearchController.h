#pragma once
// The word-search game's controller, the scene's single instance. It loads and checks the
// category word lists in the chosen language, keeps the selected and the active mode,
// difficulty and category, chooses the words of a new board and has the generator build it,
// judges dragged lines, counts found words, runs the countdown of timed mode and the word
// order of sequential mode, and tells the screens about every change through two events. Its
// state is saved to "/save_data.json" in the data folder when it is destroyed and read back
// when it is created.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonComponent.h"
#include "games/wordsearch/WordSearchInfo.h"
#include "games/wordsearch/content/SaveFile.h"
#include "games/wordsearch/model/Board.h"
#include "games/wordsearch/model/BoardConfig.h"
#include "games/wordsearch/model/BoardCreator.h"

namespace zintaro::wordsearch {

class WordSearchController : public engine::SingletonComponent<WordSearchController> {
public:
    static constexpr const char* kTypeName = "WordSearchController";
    static constexpr std::int32_t kWordLengthChoiceDivider = 3;
    static constexpr float kHighlightSavedWordsDelay = 5.0f;
    static constexpr const char* kGameScreenId = "game";

    using BoardFactory = std::function<void(BoardConfig, BoardCreator::OnBoardCompleted)>;

    // Scene-supplied.
    int language = 1; // the app's language index: 1 Chinese, 2 Spanish, 3 Portuguese
    engine::Sound wordFoundSound = "correct";
    engine::Ref<CharacterGridView> characterGrid;
    engine::Ref<WordListView> wordList;
    std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";
    std::vector<ModeInfo> modeInfos;
    std::vector<DifficultyInfo> difficultyInfos;
    std::vector<CategoryInfo> categoryInfos;
    std::vector<std::string> filterWords;
    // The id of the screen now shown; the countdown runs only on the game screen. Unset, the
    // game screen counts as shown.
    std::function<std::string()> currentScreenId;
    // The board generator: BoardCreator's worker thread unless set; where there are no threads,
    // a call of FrameSlicedBoardCreator::createBoard makes the board a slice per frame.
    BoardFactory createBoard;

    // Raised after every change of the board state, and once per newly found word.
    engine::Notification onBoardStateChanged;
    engine::Notification onWordFound;

    // Operations of the screens. Indices outside their lists are logged and ignored.
    void setSelectedMode(int modeIndex);
    void setSelectedDifficulty(int difficultyIndex);
    void startCategory(int categoryIndex);
    // The first cell and the last cell of a straight line on the board; the word found, or
    // nothing.
    std::optional<std::string> onWordSelected(Position start, Position end);

    // State, read by the screens.
    const ModeInfo* selectedMode() const { return entry(modeInfos, selectedMode_); }
    const DifficultyInfo* selectedDifficulty() const { return entry(difficultyInfos, selectedDifficulty_); }
    const ModeInfo* activeMode() const { return entry(modeInfos, activeMode_); }
    const DifficultyInfo* activeDifficulty() const { return entry(difficultyInfos, activeDifficulty_); }
    const CategoryInfo* activeCategory() const { return entry(categoryInfos, activeCategory_); }
    int activeCategoryIndex() const { return activeCategory_; }
    const std::optional<Board>& activeBoard() const { return activeBoard_; }
    BoardState activeBoardState() const { return activeBoardState_; }
    std::int32_t activeSeqIndex() const { return activeSeqIndex_; }
    const std::vector<std::string>& foundWords() const { return foundWords_; }
    bool isFound(const std::string& word) const;
    float timeLeft() const { return timeLeft_; }
    int timeLeftInSeconds() const;
    bool isTimedMode() const { return activeMode() && activeMode()->isTimed; }
    bool isSequentialMode() const { return activeMode() && activeMode()->isSequential; }
    std::string saveFilePath() const;
    // The checked words of each category, by its name in the chosen language.
    const std::map<std::string, std::vector<std::string>>& allCategoryWords() const { return allCategoryWords_; }

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;
    bool receive(std::string_view operation, const engine::MessageArg& arg) override;

private:
    template <class T>
    static const T* entry(const std::vector<T>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
    }

    void loadSave();
    void save() const;
    void applySave(const SaveData& data);
    void loadCategoryWords();
    void createBoardFor(int categoryIndex);
    void onBoardCreated(std::optional<Board> board);
    void setActiveBoard(Board board);
    void setWordFound(const std::string& word);
    void setState(BoardState state);
    engine::Routine highlightSavedWords();

    engine::AudioSource* audio_ = nullptr;
    std::map<std::string, std::vector<std::string>> allCategoryWords_;
    int selectedMode_ = -1;
    int selectedDifficulty_ = -1;
    int activeMode_ = -1;
    int activeDifficulty_ = -1;
    int activeCategory_ = -1;
    std::optional<Board> activeBoard_;
    BoardState activeBoardState_ = BoardState::None;
    std::int32_t activeSeqIndex_ = 0;
    bool keepSave_ = true; // false while a save that could not be kept aside sits at the path
    std::vector<std::string> foundWords_; // a set in the order the words were found
    float timeLeft_ = 0;
};

} // namespace zintaro::wordsearch
