/*
 * Plays the minefield on screen. Each FieldTile draws its own mine in start; after a short wait
 * addMine copies the draws into field_, which from then on decides counts, floods and the win.
 * Mines and flags are held both in the tiles and in field_, so code that changes one must change
 * the other. gameStopped keeps taps, flag mode and help out of play until addMine clears it, and
 * again once a game has ended.
 */
#include "games/mines/MinesGame.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/CardGridLayout.h"
#include "games/common/CardSceneParts.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "shell/Selection.h"

namespace zintaro::mines {

using namespace engine;

// --- FieldTile ---------------------------------------------------------------------------------

double FieldTile::mineChance(int difficulty) { return difficulty == 1 || difficulty == 2 ? 0.05 : 0.1; }

// Null when the template has no child of that name; callers test for it, so a part may be absent.
GameObject* FieldTile::part(const char* name) const { return gameObject().find(name); }

void FieldTile::start() {
    const int difficulty = Selection::difficulty;
    // Tiles draw independently, so the number of mines varies. With even draws from 0 to 1, 60
    // fields at 0.05 average 3 mines, and about one board in twenty gets none, which addMine makes
    // up for.
    mine = static_cast<double>(Random::value()) < mineChance(difficulty);
    // On the bigger boards a thin seam keeps the fields apart.
    if (difficulty != 1)
        for (const char* name : {"default", "empty"})
            if (GameObject* o = part(name))
                if (auto* rt = o->getComponent<RectTransform>()) rt->stretch(1, 1, 1, 1);
}

// Turns the tile from covered to open. A mine shows its picture whatever the count, which lets
// uncoverMines pass 0.
void FieldTile::showCount(int adjacentCount) {
    if (GameObject* o = part("empty")) o->setActive(true);
    if (mine) {
        if (GameObject* o = part("mine")) o->setActive(true);
    } else if (adjacentCount != 0) {
        if (GameObject* o = part("text")) {
            o->setActive(true);
            if (auto* t = o->getComponent<Text>()) {
                t->setText(std::to_string(adjacentCount));
                // Counts start at 1 and the palette at 0, so a 3 takes colors[2]. A count beyond
                // the palette keeps the text's own colour.
                if (adjacentCount >= 1 && adjacentCount <= static_cast<int>(colors.size()))
                    t->color = colors[static_cast<size_t>(adjacentCount - 1)];
            }
        }
    }
    // Hiding this part is what makes isCovered false.
    if (GameObject* o = part("default")) o->setActive(false);
    if (GameObject* o = part("help")) o->setActive(false);
    if (GameObject* flag = part("mine_selected"); flag && flag->activeSelf()) {
        flag->setActive(false);
        // MinesField::open clears its own flag, so the tile's copy is cleared to match.
        flagged = false;
        // A mine that was flagged shows on green when the mines are revealed.
        if (mine)
            if (GameObject* o = part("empty"))
                if (auto* img = o->getComponent<Image>()) img->color = Color::green();
    }
}

// The state is read from the picture itself. A tile with no "default" part counts as open and
// cannot be played.
bool FieldTile::isCovered() const {
    const GameObject* cover = part("default");
    return cover && cover->activeSelf();
}

void FieldTile::showHelp() {
    if (GameObject* o = part("help")) o->setActive(true);
}

void FieldTile::showMineHit() {
    if (GameObject* o = part("empty"))
        if (auto* img = o->getComponent<Image>()) img->color = Color::red();
}

// Changes the tile alone; the caller passes the flag on to field_.
void FieldTile::markFlag() {
    if (GameObject* o = part("mine_selected")) o->setActive(true);
    flagged = true;
}

void FieldTile::clearFlag() {
    if (GameObject* o = part("mine_selected")) o->setActive(false);
    flagged = false;
}

// --- MinesGame ------------------------------------------------------------------------------

std::pair<int, int> MinesGame::gridFor(int difficulty) {
    // These make 60, 240 and 364 fields.
    switch (difficulty) {
    case 1: return {10, 6};
    case 2: return {20, 12};
    default: return {26, 14};
    }
}

void MinesGame::start() {
    audioSource = getComponent<AudioSource>();
    std::tie(columnCount, rowCount) = gridFor(Selection::difficulty);
    // Must have its full size before createBoard, which stores tiles by column and row.
    elements.assign(static_cast<size_t>(columnCount), std::vector<FieldTile*>(static_cast<size_t>(rowCount), nullptr));
    field_ = MinesField(columnCount, rowCount);
    createBoard();
    startRoutine("addMine", 0.1f);
    common::showFirstMove([this]() -> std::optional<common::HintMove> {
        // Until addMine has run, the tiles may not have drawn their mines, so no field can be
        // called safe.
        if (gameStopped) return std::nullopt;
        // The first safe covered field, column by column.
        for (int x = 0; x < columnCount; ++x)
            for (int y = 0; y < rowCount; ++y)
                if (const FieldTile* e = elementAt(x, y); e && !e->mine && !e->flagged && e->isCovered())
                    return common::tapOn({&e->gameObject()});
        return std::nullopt;
    });
}

void MinesGame::createBoard() {
    if (!board || !fieldTemplate) {
        Log::error("Game11_Mines: the scene gives no board or no field template");
        return;
    }
    fit_.setTurnsUpright(true); // a portrait board takes the field upright: bigger fields
    const common::CardGridLayout layout = fit_.layOut(board, columnCount, rowCount);
    // The entries of elements stay null then, and elementAt passes that on to its callers.
    if (layout.empty()) return;
    if (!fieldTemplate->getComponent<FieldTile>())
        Log::error("Game11_Mines: the field template has no Element; its copies take no taps");
    // Column by column: update works out a copy's column and row from its place in boardCards, so
    // this loop order must not change alone.
    for (int i = 0; i < columnCount; ++i)
        for (int j = 0; j < rowCount; ++j) {
            // Row 0 along the top, as the child reads the board.
            GameObject* copy = common::placeCopy(*fieldTemplate, board, layout, cellOf(layout, i, j),
                                                std::to_string(i) + "," + std::to_string(j), true);
            // Null when the template lacks the component. It is stored all the same, and
            // onCardTapped ignores it.
            FieldTile* e = copy->getComponent<FieldTile>();
            if (e) {
                e->x = i;
                e->y = j;
            }
            if (auto* button = copy->getComponent<Button>())
                button->addListener([this, e] { onCardTapped(e); });
            boardCards.push_back(copy);
            elements[static_cast<size_t>(i)][static_cast<size_t>(j)] = e;
        }
    fitBackground(layout);
}

common::CardCell MinesGame::cellOf(const common::CardGridLayout& layout, int x, int y) const {
    // An upright layout is the field turned over its diagonal, so neighbours stay neighbours.
    const bool turned = layout.columns != columnCount && layout.columns == rowCount;
    // A 10 x 6 field on a layout 6 wide is turned, so field (9, 2) goes to cell (2, 9).
    return turned ? layout.at(y, x) : layout.at(x, y);
}

// Slightly larger than the grid, to leave a rim: 10 x 6 cells of 40 give 405 x 245.
void MinesGame::fitBackground(const common::CardGridLayout& layout) {
    if (boardBackground)
        if (auto* rt = boardBackground->getComponent<RectTransform>())
            rt->setSize({layout.cell * layout.columns + 5, layout.cell * layout.rows + 5});
}

void MinesGame::update(float) {
    // The fields were made column by column.
    const auto cellOfCopy = [this](const common::CardGridLayout& layout, size_t n) {
        const int i = static_cast<int>(n);
        // With 6 rows, copy 15 is column 2, row 3.
        return cellOf(layout, i / rowCount, i % rowCount);
    };
    if (const auto layout = fit_.refit(board, boardCards, cellOfCopy)) fitBackground(*layout);
}

// Null can mean outside the board or a copy without its FieldTile, so callers check.
FieldTile* MinesGame::elementAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= columnCount || y >= rowCount || elements.empty()) return nullptr;
    return elements[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

bool MinesGame::mineAt(int x, int y) const { return field_.mineAt(x, y); }
int MinesGame::adjacentMines(int x, int y) const { return field_.adjacentMines(x, y); }
bool MinesGame::isFinished() const { return field_.isFinished(); }

void MinesGame::play(const Sound& sound) {
    if (audioSource) audioSource->playOneShot(sound);
}

void MinesGame::show(const std::vector<MinesField::Opened>& opened) {
    for (const auto& o : opened)
        if (FieldTile* e = elementAt(o.at.x, o.at.y)) e->showCount(o.count);
}

// Opens the mines in field_ first and then shows them. showCount reads the tile's own mine, so the
// two records must agree.
void MinesGame::uncoverMines() {
    for (const auto& o : field_.uncoverMines())
        if (FieldTile* e = elementAt(o.at.x, o.at.y)) e->showCount(0);
}

void MinesGame::onCardTapped(FieldTile* e) {
    if (!e) return;
    // An open field, or any field while the board is not in play, only says "not now".
    if (gameStopped || !e->isCovered()) return common::answerNotNow(e->gameObject());
    common::HintHand::usefulTap();
    play(cardTapSound);
    if (flagMode) {
        // Flag mode flags, and flags again: it never takes a flag off.
        e->markFlag();
        // Repeating this on a flagged field changes nothing.
        field_.setFlag(e->x, e->y, true);
        return;
    }
    // The first tap on a flagged field only takes the flag off; it needs another to open.
    if (e->flagged) {
        e->clearFlag();
        field_.setFlag(e->x, e->y, false);
        return;
    }
    if (e->mine) {
        uncoverMines();
        // The red goes on the "empty" part, which uncoverMines has just made visible.
        e->showMineHit();
        Log::info("you lose");
        // Stops play during the 3 s before the overlay.
        gameStopped = true;
        play(failSound);
        startRoutine("openLoseLayer", 3.0f);
        return;
    }
    // field_ decides which fields open, and the tiles follow its list. The win test comes after,
    // when the count is up to date.
    show(field_.uncover(e->x, e->y));
    if (isFinished()) {
        Log::info("you win");
        gameStopped = true;
        // Reveals the mines still covered, with the flagged ones on green.
        uncoverMines();
        play(completeSound);
        startRoutine("openWinLayer", 3.0f);
    }
}

void MinesGame::onFlagModeTapped() {
    if (gameStopped) return;
    if (flagMode) {
        leaveFlagMode();
        return;
    }
    play(cardTapSound);
    flagMode = true;
    if (flagModeButton) flagModeButton->color = Color::white();
    for (GameObject* cue : flagModeCues)
        if (cue) cue->setActive(true);
}

// Also called by onHelpTapped, and harmless when the mode is already off.
void MinesGame::leaveFlagMode() {
    if (gameStopped) return;
    flagMode = false;
    if (flagModeButton) flagModeButton->color = Color::grey();
    for (GameObject* cue : flagModeCues)
        if (cue) cue->setActive(false);
}

void MinesGame::onHelpTapped() {
    if (gameStopped) return;
    // Otherwise the next tap, perhaps on the field just pointed out, would plant a flag instead of
    // opening it.
    leaveFlagMode();
    play(cardTapSound);
    // While the game runs a covered safe field always exists (the win test follows every
    // uncovering); the check keeps the draw from spinning if it ever did not. The draw asks the
    // field itself, as the check does, so a board whose copies lack their FieldTile cannot spin
    // either.
    if (field_.coveredSafeFields() == 0) return;
    // Draws until it hits a covered safe field. With one such field left among 60, that takes 60
    // draws on average.
    for (;;) {
        const int x = Random::range(0, columnCount);
        const int y = Random::range(0, rowCount);
        if (field_.covered(x, y) && !field_.mineAt(x, y)) {
            if (FieldTile* e = elementAt(x, y)) e->showHelp();
            return;
        }
    }
}

// Handles the names special to this game; others, such as "openWinLayer", go to the base class.
Routine MinesGame::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "addMine") return addMine(argFloat(arg));
    if (name == "openLoseLayer") return openLayerAfter(loseLayer.get(), argFloat(arg));
    return OverlayGame::routineNamed(name, arg);
}

Routine MinesGame::addMine(float time) {
    // By now every field has decided on its own mine.
    co_await wait(time);
    bool any = false;
    for (int x = 0; x < columnCount; ++x)
        for (int y = 0; y < rowCount; ++y)
            if (FieldTile* e = elementAt(x, y)) {
                // From here on field_ has the same mines as the tiles, and its count of safe
                // fields is adjusted to them.
                field_.setMine(x, y, e->mine);
                any = any || e->mine;
            }
    // Without a mine, the first tap would flood the whole board and win at once. The extra one is
    // set in both places, because onCardTapped asks the tile while the counts come from field_.
    if (!any && columnCount > 0 && rowCount > 0) {
        const int x = Random::range(0, columnCount);
        const int y = Random::range(0, rowCount);
        if (FieldTile* e = elementAt(x, y)) e->mine = true;
        field_.setMine(x, y);
        Log::info(Log::cat("afegisc mina... en ", x, " - ", y));
    }
    // Comes last, so no tap can open a field before the mines are in place.
    gameStopped = false;
}

} // namespace zintaro::mines
