/*
 * Shows the words to find as rows of pooled items, or one at a time in a strip when the controller
 * is in sequential mode. initialize builds the pools and must run before setup, which clears the
 * last board, takes items for the new words and lets arrange choose columns, item size and fonts.
 * setWordFound then strikes an item out or brings on the next word. lateUpdate calls arrange again
 * when the room or the number of listed items changes. The layout group turns the row count set by
 * arrange into positions.
 */
#include "games/wordsearch/screens/WordList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {

using namespace engine;

namespace {

constexpr int kPoolSize = 10;
constexpr float kFadeInMs = 400;
constexpr float kSlideMs = 1000;

// Reads the anchor's value as a cell in a grid three wide: the remainder is the column, the
// quotient the row, and each step is worth a half. Value 5 is column 2 and row 1, so 1.0 across
// and 0.5 down.
float alignFraction(TextAnchor a, bool horizontal) {
    const int i = static_cast<int>(a);
    return static_cast<float>(horizontal ? i % 3 : i / 3) * 0.5f;
}

RectTransform* rectOf(const GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }

} // namespace

// --- layout group ------------------------------------------------------------------------------

float WordListLayoutGroup::targetRowWidth() const {
    // Takes the length of all children in one line and divides it by the rows: five children of
    // 100 with spacing 10 and two rows give (500 + 40) / 2 = 270. layoutChildren ends a row once
    // it reaches this width.
    float sum = 0;
    int count = 0;
    for (const auto& child : gameObject().children()) {
        const auto* rt = child->getComponent<RectTransform>();
        if (!rt || child->destroyed()) continue;
        sum += preferredWidthOf(*rt);
        ++count;
    }
    if (count == 0) return 0;
    return (sum + spacing * static_cast<float>(count - 1)) / static_cast<float>(std::max(rows, 1));
}

float WordListLayoutGroup::totalWidth() const {
    const float target = targetRowWidth();
    float widest = 0, c = 0;
    for (const auto& child : gameObject().children()) {
        const auto* rt = child->getComponent<RectTransform>();
        if (!rt || child->destroyed()) continue;
        c += preferredWidthOf(*rt) + spacing;
        // Must break rows by the same rule as layoutChildren. With a target of 270 and items of
        // 100 plus a gap of 10, the first row closes at 330, trailing gap included. A last row
        // that stays under the target is narrower than a closed one, so it can be left out.
        if (c >= target) {
            widest = std::max(widest, c);
            c = 0;
        }
    }
    return widest + padding.left + padding.right;
}

float WordListLayoutGroup::totalHeight() const {
    for (const auto& child : gameObject().children()) {
        const auto* rt = child->getComponent<RectTransform>();
        if (!rt || child->destroyed()) continue;
        // The first usable child stands for the others, which works because arrange gives the
        // items one height. Four rows of 50 with spacing 10 and no padding give 230.
        return preferredHeightOf(*rt) * static_cast<float>(rows) + spacing * static_cast<float>(rows - 1) +
               padding.top + padding.bottom;
    }
    return 0;
}

void WordListLayoutGroup::layoutChildren() {
    auto* own = getComponent<RectTransform>();
    if (!own) return;
    const Vec2 area = own->size();
    const float target = targetRowWidth();
    const float x0 = padding.left + (area.x - padding.left - padding.right) * alignFraction(childAlignment, true);
    const float y0 = padding.top + (area.y - padding.top - padding.bottom) * alignFraction(childAlignment, false);
    float x = x0, y = y0;
    for (const auto& child : gameObject().children()) {
        auto* rt = child->getComponent<RectTransform>();
        if (!rt || child->destroyed()) continue;
        const float w = preferredWidthOf(*rt), h = preferredHeightOf(*rt);
        if (child->activeSelf()) {
            // The cursor's y grows downwards from the top left anchor, hence the minus sign. The
            // pivot terms lead from the item's corner to its pivot: an item of 100 by 40 with
            // pivot (0.5, 0.5) at the origin goes to (50, -20).
            rt->setAnchors({0, 1}, {0, 1});
            rt->setSize({w, h});
            rt->setAnchoredPosition({x + rt->pivot.x * w, -(y + (1 - rt->pivot.y) * h)});
        }
        // An inactive child is not placed but still moves the cursor, just as it counts in
        // targetRowWidth.
        x += w + spacing;
        // Tested after the child is placed, so a row holds at least one item even if that item is
        // wider than the target.
        if (x - x0 >= target) {
            x = x0;
            y += h + spacing;
        }
    }
}

// --- the list ----------------------------------------------------------------------------------

void WordList::initialize() {
    listPool_ = engine::ObjectPool(wordListItemTemplate, kPoolSize, wordListContainer);
    sequentialPool_ = engine::ObjectPool(sequentialItemTemplate, kPoolSize, sequentialContainer);
    items_.clear();
    listOrder_.clear();
    sequentialWords_.clear();
}

bool WordList::sequential() const {
    WordSearchController* controller = WordSearchController::instance();
    return controller && controller->isSequentialMode();
}

void WordList::setup(const Board& board) {
    clear();
    // Copied after clear, which empties this queue.
    sequentialWords_ = board.usedWords;
    if (sequential()) {
        nextSequentialWord(false);
    } else {
        for (const auto& word : board.usedWords)
            if (WordListItem* item = createWordListItem(word, listPool_)) listOrder_.emplace_back(item);
    }
    // Runs once the items exist, since their number decides the columns.
    arrange();
    if (wordListCanvasGroup) Tween::groupAlpha(*wordListCanvasGroup, Ease::CubicOut, 0, 1, kFadeInMs);
}

WordListItem* WordList::createWordListItem(const std::string& word, engine::ObjectPool& pool) {
    // Words are keyed as the board spells them; only the shown text is upper case. A second item
    // for a word would replace the first in the map, so it is refused.
    if (items_.count(word)) {
        Log::warning("[WordList] Board contains duplicate words. Word: " + word);
        return nullptr;
    }
    GameObject* o = pool.getObject();
    auto* item = o ? o->getComponent<WordListItem>() : nullptr;
    if (!item) return nullptr;
    if (item->wordText) item->wordText->text = toUpperText(word);
    o->setName("word_list_item");
    o->setActive(true);
    // A pooled copy may still show the strike from an earlier board.
    if (item->foundIndicator) item->foundIndicator->setActive(false);
    items_[word] = item;
    return item;
}

void WordList::nextSequentialWord(bool animate) {
    // Looked up first, because currentSequentialWord_ is overwritten below.
    WordListItem* previous = currentSequentialWord_.empty() ? nullptr : itemFor(currentSequentialWord_);
    WordListItem* next = nullptr;
    if (!sequentialWords_.empty()) {
        // Has to be a copy: the erase on the next line would invalidate a reference to the front.
        const std::string word = sequentialWords_.front();
        sequentialWords_.erase(sequentialWords_.begin());
        next = createWordListItem(word, sequentialPool_);
        currentSequentialWord_ = word;
    } else {
        currentSequentialWord_.clear();
    }
    if (animate) {
        // Both items move left by one strip width: at 300 the old one goes from 0 to -300 and the
        // new one from 300 to 0.
        const float w = sequentialContainer ? rectOf(sequentialContainer)->size().x : 0;
        if (previous)
            Tween::positionX(previous->gameObject(), Ease::CubicOut, 0, -w, kSlideMs)
                ->setUseAnchoredPosition(true)
                ->setFinishCallback([](GameObject& o) { o.setActive(false); });
        if (next) {
            rectOf(&next->gameObject())->setAnchoredPosition({w, 0});
            Tween::positionX(next->gameObject(), Ease::CubicOut, w, 0, kSlideMs)->setUseAnchoredPosition(true);
        }
    } else {
        if (previous) previous->gameObject().setActive(false);
        if (next) rectOf(&next->gameObject())->setAnchoredPosition({0, 0});
    }
}

// In sequential mode a word that has an item has already come up, so the next one follows, without
// a slide when a save is being restored. A word without an item is still waiting, and erasing it
// from the queue keeps it from coming up later.
void WordList::setWordFound(const std::string& word, bool fromSave) {
    const bool seq = sequential();
    if (WordListItem* item = itemFor(word)) {
        if (seq) nextSequentialWord(!fromSave);
        else if (item->foundIndicator) {
            item->foundIndicator->setActive(true);
            fitStrike(*item);
        }
        return;
    }
    if (seq) std::erase(sequentialWords_, word);
    else Log::error("[WordList] Word does not exist in the word list: " + word);
}

// A line through the word, as long as the word is wide.
void WordList::fitStrike(WordListItem& item) const {
    GameObject* strike = item.foundIndicator->find("Strike");
    auto* rt = strike ? strike->getComponent<RectTransform>() : nullptr;
    const auto* own = item.gameObject().getComponent<RectTransform>();
    if (!rt || !own || !item.wordText || own->size().x <= 0) return;
    const Text& t = *item.wordText;
    const float scale = t.fontSize > 0 ? t.resolvedFontSize() / t.fontSize : 1;
    // Half of the line's share of the item's width, with 20 added to the text. A text 180 wide at
    // scale 1 in an item 400 wide gives 200 / 400 / 2 = 0.25, so the anchors run from 0.25 to
    // 0.75. The cap holds the line to 90 per cent of the width.
    const float half = std::min(0.45f, (t.preferredWidth() * scale + 20) / own->size().x / 2);
    rt->anchorMin = {0.5f - half, 0.46f};
    rt->anchorMax = {0.5f + half, 0.54f};
    rt->refresh();
}

WordListItem* WordList::itemFor(const std::string& word) const {
    const auto it = items_.find(word);
    return it == items_.end() ? nullptr : it->second.get();
}

void WordList::clear() {
    listPool_.returnAllObjectsToPool();
    sequentialPool_.returnAllObjectsToPool();
    // A slide still running could move a copy, or switch it off at its end, after the next board
    // has taken it.
    for (const auto& copy : sequentialPool_.copies())
        if (copy) Tween::removeAll(copy);
    items_.clear();
    listOrder_.clear();
    sequentialWords_.clear();
    currentSequentialWord_.clear();
    if (auto* rt = rectOf(wordListContainer)) rt->setSize({rt->sizeDelta.x, 0});
    if (wordListCanvasGroup) {
        // The fade goes first, or it would raise the alpha again.
        Tween::remove(&wordListCanvasGroup->gameObject(), TweenType::GroupAlpha);
        wordListCanvasGroup->alpha = 0;
    }
    arrangedCount_ = 0;
}

// Picks the columns and the items' size for the room the list has: one column while the items
// stay tall enough to read and tap, more when the room is short.
void WordList::arrange() {
    auto* area = getComponent<RectTransform>();
    auto* container = rectOf(wordListContainer);
    if (!area || !container) return;
    const Vec2 room = area->size();
    arrangedFor_ = room;
    arrangedCount_ = listOrder_.size();
    // At least 1, so an empty list, as in sequential mode, does not lead to a division by zero
    // rows.
    const int n = std::max<int>(1, static_cast<int>(listOrder_.size()));
    int columns = 1;
    float itemH = 0;
    for (columns = 1; columns <= maxColumns; ++columns) {
        // Rounds up. Ten items in a room 300 high with the default limits: one column gives 30,
        // below the minimum of 44, so two columns follow, with 5 rows of 60.
        const int rows = (n + columns - 1) / columns;
        itemH = std::min(maxItemHeight, room.y / static_cast<float>(rows));
        // The last allowed column count is taken even if its items stay too low, which also keeps
        // columns from passing maxColumns.
        if (itemH >= minItemHeight || columns == maxColumns) break;
    }
    columns_ = columns;
    const int rows = (n + columns - 1) / columns;
    const float itemW = room.x / static_cast<float>(columns);
    // Copies are sized whether in use or not, since totalHeight reads a single child for the whole
    // list.
    for (const auto& copy : listPool_.copies()) {
        if (!copy) continue;
        auto* element = copy->getComponent<LayoutElement>();
        if (!element) element = copy->addComponent<LayoutElement>();
        element->preferredWidth = itemW;
        element->preferredHeight = itemH;
        if (auto* item = copy->getComponent<WordListItem>(); item && item->wordText) {
            item->wordText->fontSize = itemH * 0.56f;
        }
    }
    if (auto* group = wordListContainer->getComponent<WordListLayoutGroup>()) {
        // Must be set before totalHeight uses it.
        group->rows = rows;
        container->setSize({itemW * static_cast<float>(columns), listOrder_.empty() ? 0 : group->totalHeight()});
    }
    if (auto* strip = rectOf(sequentialContainer)) strip->setSize({room.x, maxItemHeight * 1.2f});
    for (const auto& copy : sequentialPool_.copies()) {
        if (!copy) continue;
        if (auto* rt = rectOf(copy)) rt->setSize({room.x, maxItemHeight * 1.2f});
        if (auto* item = copy->getComponent<WordListItem>(); item && item->wordText)
            item->wordText->fontSize = maxItemHeight * 0.7f;
    }
}

// Compares with the room and count arrange last used, so an unchanged list costs only this test.
// The tolerance keeps tiny rounding differences from causing a new layout.
void WordList::lateUpdate(float) {
    auto* area = getComponent<RectTransform>();
    if (!area) return;
    const Vec2 room = area->size();
    constexpr float kSame = 0.01f;
    if (std::abs(room.x - arrangedFor_.x) < kSame && std::abs(room.y - arrangedFor_.y) < kSame &&
        arrangedCount_ == listOrder_.size())
        return;
    arrange();
}

} // namespace zintaro::wordsearch
