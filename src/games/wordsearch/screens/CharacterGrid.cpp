/*
 * Shows a word-search board as pooled letter cells and turns presses, drags and releases into
 * straight lines of cells. initialize builds the containers, the pool and the selecting capsule,
 * and must run before setup, which fills the cells, fits them to the room and fades them in. A
 * press fixes the start cell, drags move the snapped end, and the release asks the controller for
 * a word, answered by a lasting capsule or a refusal. Hit testing and capsules both read the
 * laid-out cell positions, so layOut has to run whenever the room changes.
 */
#include "games/wordsearch/screens/CharacterGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/model/Utf16.h"
#include "games/wordsearch/screens/UIScreens.h"

namespace zintaro::wordsearch {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFadeInMs = 400;
constexpr float kFloatRise = 75;
constexpr float kFloatMs = 1000;
constexpr float kRefusedFadeMs = 450; // a refused line shakes, then is gone
constexpr int kPoolSize = 25;

std::int32_t signOf(std::int32_t v) { return v < 0 ? -1 : 1; } // sign(0) counts as positive

RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }

// A zero inset on each side gives the child its parent's rectangle. The grid and the overlay
// therefore coincide, and a cell's position in one can be used for a capsule in the other.
GameObject* stretchedChild(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->stretch(0, 0, 0, 0);
    rt->anchoredPosition = {0, 0};
    return o;
}

// This is a single lower bound, so every code unit from 0x2E80 up counts, surrogates and U+FFFD
// included.
bool isIdeograph(char16_t c) { return c >= 0x2E80; }

} // namespace

// --- building --------------------------------------------------------------------------------

void CharacterGrid::initialize() {
    if (gridContainer_) return; // built once
    if (!highlightSprite) highlightSprite = Pictures::get("ui:round");
    GameObject* grid = stretchedChild(&gameObject(), "grid_container");
    gridLayout_ = grid->addComponent<GridLayoutGroup>();
    gridLayout_->setEnabled(false); // laid out here when a board or the room changes, not every frame
    gridGroup_ = grid->addComponent<CanvasGroup>();
    gridGroup_->alpha = 0;
    gridContainer_ = grid;
    // Made after the grid, so capsules and floating text are drawn over the letters.
    overlayContainer_ = stretchedChild(&gameObject(), "grid_overlay_container");

    // The pool is built on this template, which stays inactive and is not entered in items_.
    GameObject* cell = createCharacterGridItem();
    cell->setName("template_character_grid_item");
    cell->setActive(false);
    cell->setParent(grid, false);
    template_ = cell;

    GameObject* poolParent = GameObject::create("character_pool", &gameObject());
    poolParent->setActive(false);
    pool_ = engine::ObjectPool(cell, kPoolSize, poolParent);

    items_.clear();
    highlights_.clear();
    // Needs the highlightSprite and overlayContainer_ set above. selecting_ is still null during
    // this first call, which is why createNewHighlight tests it. The capsule is kept out of
    // highlights_, so clear leaves it for the next board.
    selecting_ = createNewHighlight();
    selecting_->gameObject().setName("selecting_highlight");
    selecting_->gameObject().setActive(false);
    common::showFirstMove([this] { return firstMove(); });
}

// Walks the placements in board order and takes the first word not yet found. In sequential mode
// only the word at activeSeqIndex qualifies, so an index outside usedWords gives no hint. The move
// is a drag from the first letter's centre to the last one's.
std::optional<common::HintMove> CharacterGrid::firstMove() const {
    WordSearchController* controller = WordSearchController::instance();
    if (!controller) return std::nullopt;
    // Before a board: the first category; while one is made or shown: nothing until it is in play.
    if (controller->activeBoardState() == BoardState::None && !gameObject().activeInHierarchy())
        return common::tapOn({GameObject::findGlobal("Canvas/Screens/MainScreen/Categories/Category0/Item")});
    // The alpha test holds the hint back until the fade-in started by setup has reached half
    // opacity.
    if (!boardActive() || !board_ || !gameObject().activeInHierarchy() || (gridGroup_ && gridGroup_->alpha < 0.5f))
        return std::nullopt;
    const auto& words = controller->activeBoard()->usedWords;
    const std::int32_t next = controller->activeSeqIndex();
    for (const WordPlacement& placement : controller->activeBoard()->wordPlacements) {
        if (controller->isFound(placement.word)) continue;
        if (controller->isSequentialMode() && (next < 0 || next >= static_cast<std::int32_t>(words.size()) ||
                                               words[static_cast<std::size_t>(next)] != placement.word))
            continue;
        const Position a = placement.startingPosition, b = placement.endPosition();
        if (!item(a.row, a.col) || !item(b.row, b.col)) return std::nullopt;
        common::HintMove move;
        move.points = {cellCentre(a.row, a.col), cellCentre(b.row, b.col)};
        move.drag = true;
        move.trailWidth = currentCellSize_ * 0.9f;
        return move;
    }
    return std::nullopt;
}

// Font size and letter offset are the values at scale 1; layOut sets both again for each board and
// each change of room.
GameObject* CharacterGrid::createCharacterGridItem() {
    GameObject* cell = GameObject::create("character_grid_item");
    auto* rt = cell->addComponent<RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    GameObject* textObject = stretchedChild(cell, "character_text");
    textObject->getComponent<RectTransform>()->anchoredPosition = letterOffsetInCell;
    auto* text = textObject->addComponent<Text>();
    text->fontSize = letterFontSize;
    text->color = letterColor;
    text->bold = true;
    text->wrap = false;
    text->alignment = TextAnchor::MiddleCenter;
    auto* item = cell->addComponent<CharacterGridItem>();
    item->characterText = text;
    return cell;
}

// Anchored to the top-left corner, the same origin itemAt measures cells from, so a cell's
// anchored position places the capsule without conversion. It is no raycast target, so it does not
// come between the pointer and the grid.
Image* CharacterGrid::createCapsule(const std::string& name) {
    GameObject* o = GameObject::create(name, overlayContainer_);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    auto* image = o->addComponent<Image>();
    image->picture = highlightSprite;
    image->type = Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

Image* CharacterGrid::createNewHighlight() {
    Image* image = createCapsule("highlight");
    assignHighlightColor(*image);
    if (selecting_) selecting_->gameObject().setAsLastSibling(); // the one under the finger stays on top
    return image;
}

// Whatever the mode, highlightAlpha replaces the alpha of the colour, so an alpha given in
// customColors has no effect. An empty customColors logs an error and leaves the capsule white.
void CharacterGrid::assignHighlightColor(Image& image) const {
    Color c = Color::white();
    switch (highlightType) {
    case HighlightType::Random:
        c = {Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f), 1};
        break;
    case HighlightType::Range:
        // The integer range leaves out its upper bound, so the + 1 is what allows redMax itself to
        // be drawn.
        c = {static_cast<float>(Random::range(redMin, redMax + 1)) / 255.0f,
             static_cast<float>(Random::range(greenMin, greenMax + 1)) / 255.0f,
             static_cast<float>(Random::range(blueMin, blueMax + 1)) / 255.0f, 1};
        break;
    case HighlightType::Custom:
        if (customColors.empty()) Log::error("[CharacterGrid] Custom Colors is empty.");
        else c = customColors[static_cast<std::size_t>(Random::range(0, static_cast<int>(customColors.size())))];
        break;
    }
    image.color = c.withAlpha(highlightAlpha);
}

// --- a board ---------------------------------------------------------------------------------

void CharacterGrid::setup(const Board& board) {
    // Clearing first gives the old cells back for reuse below and stops a fade still running. It
    // leaves currentScale_ alone, which the next line depends on.
    clear();
    gap_ = spacing * currentScale_; // the previous board's scale: the first board has no gaps
    const float s = setupGridContainer(board.rowSize, board.columnSize, gap_);
    currentCellSize_ = s;
    // Take a width of 600, 10 columns, no padding, height to spare and the default sizes. A first
    // board gets cells of 600 / 10 = 60 and a scale of 60 / 72 = 0.83; the next one gets gaps of
    // 3.33 and cells of (600 - 30) / 10 = 57.
    currentScale_ = maxCellSize > 0 ? s / maxCellSize : 1;

    // rowSize decides how many rows are kept, and rows of letters beyond it are dropped. A
    // negative size counts as none.
    items_.assign(static_cast<std::size_t>(std::max(board.rowSize, 0)), {});
    for (std::size_t r = 0; r < board.boardCharacters.size() && r < items_.size(); ++r) {
        const auto& row = board.boardCharacters[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            GameObject* cell = pool_.getObject();
            if (!cell) continue;
            auto* item = cell->getComponent<CharacterGridItem>();
            item->row = static_cast<int>(r);
            item->col = static_cast<int>(c);
            cell->setActive(true);
            cell->setParent(gridContainer_, false);
            cell->setName("character_grid_item");
            if (Text* t = item->characterText) t->text = toUtf8(std::u16string(1, toUpperLetter(row[c])));
            items_[r].emplace_back(item);
        }
    }
    // layOut reads board_ to size the background panel, so the board has to be stored first.
    board_ = board;
    layOut();
    Tween::groupAlpha(*gridGroup_, Ease::CubicOut, 0, 1, kFadeInMs);
}

// Finds the largest square cell that fits both ways: the room less padding and gaps, divided by
// the columns and by the rows, capped at maxCellSize and never below 0. Counting at least one row
// and column avoids a division by zero. The room measured is kept in laidOutFor_ for lateUpdate to
// compare with.
float CharacterGrid::setupGridContainer(int rows, int columns, Vec2 gap) {
    auto* rt = rectOf(gridContainer_);
    const Vec2 size = rt ? rt->size() : Vec2{};
    laidOutFor_ = size;
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    const float cellW = (size.x - gap.x * static_cast<float>(columns - 1) - (padding.left + padding.right)) /
                        static_cast<float>(columns);
    const float cellH = (size.y - gap.y * static_cast<float>(rows - 1) - (padding.top + padding.bottom)) /
                        static_cast<float>(rows);
    const float s = std::max(0.0f, std::min({cellW, cellH, maxCellSize}));
    gridLayout_->cellSize = {s, s};
    gridLayout_->spacing = gap;
    gridLayout_->padding = padding;
    gridLayout_->childAlignment = TextAnchor::MiddleCenter;
    gridLayout_->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    gridLayout_->constraintCount = columns;
    gridLayout_->startCorner = GridLayoutGroup::Corner::UpperLeft;
    return s;
}

// Places the cells at once (the frame's layout would too, but capsules and hits need them now)
// and sizes the letters for the cell.
void CharacterGrid::layOut() {
    gridLayout_->layoutChildren();
    if (auto* panel = rectOf(background); panel && board_) {
        const float cols = static_cast<float>(std::max(board_->columnSize, 1));
        const float rows = static_cast<float>(std::max(board_->rowSize, 1));
        // There is one gap fewer than there are cells: 10 cells of 57 with gaps of 3.33 span 570 +
        // 30 = 600.
        const Vec2 block{cols * currentCellSize_ + (cols - 1) * gap_.x, rows * currentCellSize_ + (rows - 1) * gap_.y};
        // Unequal padding moves the centred block by half the difference: 20 on the left and 0 on
        // the right shift it 10 to the right.
        const Vec2 centre{(padding.left - padding.right) / 2, (padding.bottom - padding.top) / 2};
        panel->anchorMin = panel->anchorMax = {0.5f, 0.5f};
        panel->pivot = {0.5f, 0.5f};
        panel->sizeDelta = block + Vec2{2 * backgroundMargin, 2 * backgroundMargin};
        panel->anchoredPosition = centre;
        panel->refresh();
    }
    const Vec2 offset = letterOffsetInCell * currentScale_;
    for (const auto& row : items_)
        for (const auto& item : row) {
            if (!item || !item->characterText) continue;
            Text& t = *item->characterText;
            // The first code unit decides, since a cell holds one letter; an empty text keeps the
            // normal size.
            const bool ideograph = !t.text.empty() && isIdeograph(toUtf16(t.text).front());
            t.fontSize = letterFontSize * currentScale_ * (ideograph ? ideographScale : 1.0f);
            if (auto* rt = t.rectTransform()) rt->anchoredPosition = offset;
        }
    // Highlights store board positions rather than coordinates, so they can be placed again from
    // the cells just moved. This must follow layoutChildren, or the capsules would be put where
    // the cells used to be.
    for (const Highlight& h : highlights_)
        if (h.image) positionHighlight(*h.image, h.start, h.end);
    if (isSelecting_ && startCharacter_ && lastEndCharacter_ && selecting_)
        positionHighlight(*selecting_, {startCharacter_->row, startCharacter_->col},
                          {lastEndCharacter_->row, lastEndCharacter_->col});
}

void CharacterGrid::lateUpdate(float) {
    // The board's screen slid away under a finger (Escape, the back key): the line is dropped,
    // so its release submits nothing on a board the child no longer sees.
    if (isSelecting_ && !onBoardScreen()) endSelection();
    if (!board_ || !gridContainer_) return;
    const Vec2 size = rectOf(gridContainer_)->size();
    constexpr float kSame = 0.01f;
    // The tolerance keeps tiny rounding differences from causing a new layout. setupGridContainer
    // records the new size, so one change of room is handled once.
    if (std::abs(size.x - laidOutFor_.x) < kSame && std::abs(size.y - laidOutFor_.y) < kSame) return;
    // The window changed shape: the same cells and capsules, sized and placed for the new room.
    const float s = setupGridContainer(board_->rowSize, board_->columnSize, gap_);
    // gap_ was passed on as it stood, so a change of room resizes the cells but keeps the gaps the
    // board was set up with.
    currentCellSize_ = s;
    currentScale_ = maxCellSize > 0 ? s / maxCellSize : 1;
    layOut();
}

// Cells go back to the pool for reuse, while the capsules of found words are destroyed for good.
void CharacterGrid::clear() {
    pool_.returnAllObjectsToPool();
    items_.clear();
    for (const Highlight& h : highlights_)
        if (h.image) GameObject::destroy(&h.image->gameObject());
    highlights_.clear();
    board_.reset();
    if (gridGroup_) {
        // A fade still running would go on raising the alpha after it is set to 0 here.
        Tween::remove(&gridGroup_->gameObject(), TweenType::GroupAlpha);
        gridGroup_->alpha = 0;
    }
}

// Gives null for a place without a cell, measured against each row's own length. Callers rely on
// this to turn down placements and line ends off the board.
CharacterGridItem* CharacterGrid::item(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(items_.size())) return nullptr;
    const auto& r = items_[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<int>(r.size())) return nullptr;
    return r[static_cast<std::size_t>(col)];
}

std::vector<Image*> CharacterGrid::highlights() const {
    std::vector<Image*> out;
    for (const Highlight& h : highlights_)
        if (h.image) out.push_back(h.image);
    return out;
}

// --- capsules ----------------------------------------------------------------------------------

Vec2 CharacterGrid::anchoredOf(int row, int col) const {
    CharacterGridItem* cell = item(row, col);
    auto* rt = cell ? cell->getComponent<RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition : Vec2{};
}

// The cell's pivot is its middle, so the local point (0, 0) is its centre.
Vec2 CharacterGrid::cellCentre(int row, int col) const {
    CharacterGridItem* cell = item(row, col);
    auto* rt = cell ? cell->getComponent<RectTransform>() : nullptr;
    return rt ? rt->localToCanvas({0, 0}) : Vec2{};
}

// The capsule reaches half a cell beyond both end centres, plus the extra size. It keeps the
// picture's own height h and is scaled evenly by k, so its round ends keep their shape at any cell
// size.
void CharacterGrid::positionHighlight(Image& capsule, Position start, Position end) const {
    const Vec2 a = anchoredOf(start.row, start.col);
    const Vec2 b = anchoredOf(end.row, end.col);
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float e = highlightExtraSize * currentScale_;
    const float h = capsule.picture && capsule.picture->height() > 0 ? static_cast<float>(capsule.picture->height()) : 1;
    const float k = (currentCellSize_ + e) / h;
    // A capsule looks the same turned half a turn, so its angle is kept in (-90, 90]; an upright
    // one stands as a tall capsule instead of a quarter-turned one, whose slices the window's
    // renderer would draw with square, notched ends.
    float angle = length > 0 ? std::atan2(d.y, d.x) * 180.0f / kPi : 0;
    // A line drawn right to left measures 180 and becomes 0; one drawn straight down measures -90
    // and becomes 90, the upright case; one down to the left goes from -135 to 45.
    if (angle <= -90) angle += 180;
    if (angle > 90) angle -= 180;
    const bool upright = std::abs(angle - 90) < 0.01f;
    // The size is set before scaling, so the wanted length is divided by k. With cells of 72, an
    // extra of 4 and a picture 38 high, k is 2; centres 152 apart give (152 + 76) / 2 = 114, drawn
    // as 228 long and 76 thick.
    const float along = k > 0 ? (length + currentCellSize_ + e) / k : 0;
    auto* rt = capsule.rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = a + d * 0.5f;
    rt->sizeDelta = upright ? Vec2{h, along} : Vec2{along, h};
    rt->refresh();
    capsule.transform().setLocalScale({k, k, 1});
    capsule.transform().setLocalRotation(upright ? 0 : angle);
}

void CharacterGrid::highlightWord(Position start, Position end, bool useSelectedColour) {
    if (!item(start.row, start.col) || !item(end.row, end.col)) {
        Log::warning("[CharacterGrid] A word to highlight lies outside the board; it is not highlighted.");
        return;
    }
    Image* capsule = createNewHighlight();
    // Being listed here is what lets layOut move the capsule later and clear destroy it.
    highlights_.push_back({capsule, start, end});
    positionHighlight(*capsule, start, end);
    // Replaces the colour createNewHighlight has just drawn, so a found word keeps the colour it
    // had under the finger.
    if (useSelectedColour && selecting_) capsule->color = selecting_->color;
}

// The text is kept in no list. Two tweens of equal length lift it and fade it, and the end of the
// fade destroys it.
void CharacterGrid::createFloatingText(const std::string& text, Color colour, Vec2 position) {
    GameObject* o = GameObject::create("found_word_floating_text", overlayContainer_);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = position;
    auto* t = o->addComponent<Text>();
    t->text = text;
    // The scale is held at 0.6 or more, so with a letter size of 46 the text is at least 27.6
    // however small the cells are.
    t->fontSize = letterFontSize * std::max(currentScale_, 0.6f);
    t->bold = true;
    t->wrap = false;
    t->color = colour;
    t->outlineColor = Color::white();
    t->outlineWidth = std::max(2.0f, t->fontSize / 12);
    // Measured only now, because the preferred size depends on the text, font size and boldness
    // set above.
    rt->sizeDelta = {t->preferredWidth() + 8, t->preferredHeight() + 4};
    rt->refresh();
    Tween::positionY(*o, Ease::Linear, position.y, position.y + kFloatRise, kFloatMs)->setUseAnchoredPosition(true);
    Tween::colour(*t, Ease::Linear, colour, colour.withAlpha(0), kFloatMs)
        ->setFinishCallback([](GameObject& floating) { GameObject::destroy(&floating); });
}

// --- selecting -------------------------------------------------------------------------------

Position CharacterGrid::snapEnd(Position start, Position target, int columnSize) {
    std::int32_t dr = target.row - start.row;
    std::int32_t dc = target.col - start.col;
    // Straight lines and exact diagonals come out unchanged. Otherwise a line turns straight only
    // when the longer distance is more than twice the shorter. From (0, 0), a target of (2, 5)
    // gives (0, 5) and (5, 2) gives (5, 0), while (2, 3) gives (2, 2) and (3, 2) gives (3, 3).
    if (dc != 0 && dr != 0 && dr != dc) {
        const std::int32_t ar = std::abs(dr), ac = std::abs(dc);
        const std::int32_t sc = dc < 0 ? -1 : 1;
        if (ac > ar) {
            if (ac - ar > ar) dr = 0; // horizontal
            else dc = sc * ar;
        } else {
            if (ar - ac > ac) dc = 0; // vertical
            else dc = sc * ar;
        }
    }
    const std::int32_t c = start.col + dc;
    // With start and target on the board, only a diagonal stretched to the row distance can leave
    // the columns, and both steps are then cut alike. With 10 columns, (2, 8) towards (4, 9) first
    // reaches column 10; dc and dr become 1 and the end is (3, 9). Rows need no such test, as the
    // line does not pass the target's row.
    if (c < 0 || c >= columnSize) {
        dc = c < 0 ? -start.col : columnSize - 1 - start.col;
        dr = signOf(dr) * std::abs(dc);
    }
    return {start.row + dr, start.col + dc};
}

bool CharacterGrid::onBoardScreen() const {
    const UIScreenController* screens = UIScreenController::exists() ? UIScreenController::instance() : nullptr;
    return !screens || screens->currentScreenId() == UIScreenController::kGameScreenId;
}

bool CharacterGrid::boardActive() const {
    WordSearchController* controller = WordSearchController::instance();
    return controller && controller->activeBoardState() == BoardState::BoardActive;
}

// Brings the point into the cells' own coordinates and tries them one by one. Each hit square
// takes in its lower edge but not its upper one, so a point on the border of two neighbours
// belongs to one of them. Points in the padding or beyond it mostly hit nothing.
CharacterGridItem* CharacterGrid::itemAt(Vec2 canvasPoint) const {
    auto* rt = rectOf(gridContainer_);
    if (!rt || items_.empty()) return nullptr;
    const Rect own = rt->rect();
    const Vec2 local = rt->canvasToLocal(canvasPoint) - Vec2{own.x, own.y + own.h}; // from the top-left corner
    const float fullW = currentCellSize_ + gap_.x, fullH = currentCellSize_ + gap_.y;
    for (const auto& row : items_)
        for (const auto& cell : row) {
            if (!cell) continue;
            const Vec2 centre = cell->getComponent<RectTransform>()->anchoredPosition;
            const float x = local.x - centre.x + fullW / 2, y = local.y - centre.y + fullH / 2;
            if (x >= 0 && x < fullW && y >= 0 && y < fullH) return cell;
        }
    return nullptr;
}

void CharacterGrid::onPointerDown(const PointerEvent& e) {
    if (!boardActive()) return;
    CharacterGridItem* cell = itemAt(e.position);
    if (!cell) return;
    isSelecting_ = true;
    startCharacter_ = cell;
    // Start and end are the same cell at first, so a press without a drag counts as a line of one
    // letter.
    lastEndCharacter_ = cell;
    if (selecting_) {
        // Each press draws a new colour, which the capsule and floating text of a found word, or
        // the refused line, copy on release.
        assignHighlightColor(*selecting_);
        selecting_->gameObject().setActive(true);
        selecting_->gameObject().setAsLastSibling();
    }
    updateSelectingHighlight(e.position);
}

void CharacterGrid::onDrag(const PointerEvent& e) {
    if (boardActive()) updateSelectingHighlight(e.position);
}

void CharacterGrid::updateSelectingHighlight(Vec2 canvasPoint) {
    if (!isSelecting_ || !startCharacter_ || !board_) return;
    // The last end is kept when the point hits no cell, so a finger that strays off the grid
    // leaves the line as it was.
    CharacterGridItem* end = lastEndCharacter_;
    if (CharacterGridItem* hit = itemAt(canvasPoint)) {
        const Position to = snapEnd({startCharacter_->row, startCharacter_->col}, {hit->row, hit->col},
                                    board_->columnSize);
        end = item(to.row, to.col);
    }
    // A snapped end without a cell changes neither the capsule nor the remembered end.
    if (!end) return;
    if (selecting_)
        positionHighlight(*selecting_, {startCharacter_->row, startCharacter_->col}, {end->row, end->col});
    lastEndCharacter_ = end;
}

void CharacterGrid::onPointerUp(const PointerEvent&) {
    // endSelection empties startCharacter_, so releasing after a line was dropped submits nothing.
    // lastEndCharacter_ may still be set then, but the next press overwrites it.
    if (startCharacter_ && lastEndCharacter_ && boardActive() && onBoardScreen()) {
        const Position start{startCharacter_->row, startCharacter_->col};
        const Position end{lastEndCharacter_->row, lastEndCharacter_->col};
        const auto word = WordSearchController::instance()->onWordSelected(start, end);
        // No word and an empty word are both treated as a miss.
        if (word && !word->empty()) {
            highlightWord(start, end, true);
            const Vec2 a = anchoredOf(start.row, start.col), b = anchoredOf(end.row, end.col);
            // The capsule's colour carries highlightAlpha; the text takes the same colour opaque,
            // so that its fade starts from full strength.
            const Color colour = selecting_ ? selecting_->color.withAlpha(1) : letterColor;
            createFloatingText(*word, colour, a + (b - a) * 0.5f);
        } else {
            refuse(start, end);
        }
    }
    // Runs whatever came of the release, so the selecting capsule is hidden even when nothing was
    // submitted.
    endSelection();
}

void CharacterGrid::endSelection() {
    isSelecting_ = false;
    startCharacter_ = nullptr;
    if (selecting_) selecting_->gameObject().setActive(false);
}

// A line that finds nothing gets the "not now" of every game: a single letter wobbles, a longer
// line is left as a copy that shakes and fades away.
void CharacterGrid::refuse(Position start, Position end) {
    if (start.row == end.row && start.col == end.col) {
        if (CharacterGridItem* letter = item(start.row, start.col)) common::answerNotNow(letter->gameObject());
        return;
    }
    if (!selecting_) return;
    // A separate capsule is needed because onPointerUp hides the selecting one straight
    // afterwards. It is not listed in highlights_, so neither layOut nor clear touches it; the end
    // of its own fade destroys it.
    Image* line = createCapsule("refused_line");
    line->color = selecting_->color;
    positionHighlight(*line, start, end);
    common::answerNotNow(line->gameObject());
    Tween::colour(*line, Ease::Linear, line->color, line->color.withAlpha(0), kRefusedFadeMs)
        ->setFinishCallback([](GameObject& refused) { GameObject::destroy(&refused); });
}

} // namespace zintaro::wordsearch
