#pragma once
// The words to find beside the grid, crossed out as they are found. In the ordinary modes every
// word shows at once in a list spread over a number of rows (WordListLayoutGroup); in the
// sequential mode one word shows at a time in a strip, and the next one slides in when it is
// found. Items come from two pools.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/wordsearch/WordSearchInfo.h"

namespace zintaro::wordsearch {

// One word: its text and what shows it is found (hidden while it is still to find).
class WordListItem : public engine::Behaviour<WordListItem> {
public:
    engine::Ref<engine::Text> wordText;
    engine::Ref<engine::GameObject> foundIndicator;
};

// Spreads its children (inactive ones too, which take no room but still add a gap) over a
// number of rows: a row takes items until its width reaches the average row width. The
// container takes the height of the rows.
class WordListLayoutGroup : public engine::Behaviour<WordListLayoutGroup, engine::LayoutGroup> {
public:
    float spacing = 0;
    int rows = 1;

    void layoutChildren() override;
    // The group's size for its children (the same for its minimum, preferred and flexible size).
    float totalWidth() const;
    float totalHeight() const;
    float targetRowWidth() const;
};

class WordList : public engine::Behaviour<WordList>, public WordListView {
public:
    // Scene-supplied.
    engine::Ref<engine::GameObject> wordListContainer;   // carries the WordListLayoutGroup
    engine::Ref<engine::GameObject> wordListItemTemplate;
    engine::Ref<engine::CanvasGroup> wordListCanvasGroup;
    engine::Ref<engine::GameObject> sequentialContainer; // its width is the slide's distance
    engine::Ref<engine::GameObject> sequentialItemTemplate;
    float maxItemHeight = 60;
    float minItemHeight = 44; // below this the list takes another column
    int maxColumns = 3;

    // WordListView
    std::weak_ptr<void> lifeToken() const override { return Component::lifeToken(); }
    void initialize() override;
    void setup(const Board& board) override;
    void clear() override;
    void setWordFound(const std::string& word, bool fromSave) override;

    void lateUpdate(float dt) override;

    WordListItem* itemFor(const std::string& word) const;
    const std::string& currentSequentialWord() const { return currentSequentialWord_; }
    const std::vector<std::string>& sequentialWords() const { return sequentialWords_; }
    int columns() const { return columns_; }

private:
    WordListItem* createWordListItem(const std::string& word, engine::ObjectPool& pool);
    void nextSequentialWord(bool animate);
    bool sequential() const;
    void arrange();
    void fitStrike(WordListItem& item) const;

    engine::ObjectPool listPool_;
    engine::ObjectPool sequentialPool_;
    std::map<std::string, engine::Ref<WordListItem>> items_;
    std::vector<engine::Ref<WordListItem>> listOrder_; // the list's items in board order
    std::vector<std::string> sequentialWords_;
    std::string currentSequentialWord_;
    engine::Vec2 arrangedFor_{};
    std::size_t arrangedCount_ = 0;
    int columns_ = 1;
};

} // namespace zintaro::wordsearch
