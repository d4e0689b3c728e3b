#include "games/mines/MinesGame.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/CardGridLayout.h"
#include "games/common/CardSceneParts.h"
#include "shell/Selection.h"

namespace zintaro {

using namespace engine;

// --- Element ---------------------------------------------------------------------------------

double Element::mineChance(int difficulty) { return difficulty == 1 || difficulty == 2 ? 0.05 : 0.1; }

GameObject* Element::part(const char* name) const { return gameObject().find(name); }

void Element::start() {
    const int difficulty = Selection::difficulty;
    mine = static_cast<double>(Random::value()) < mineChance(difficulty);
    // On the bigger boards a thin seam keeps the fields apart.
    if (difficulty != 1)
        for (const char* name : {"default", "empty"})
            if (GameObject* o = part(name))
                if (auto* rt = o->getComponent<RectTransform>()) rt->stretch(1, 1, 1, 1);
}

void Element::loadTexture(int adjacentCount) {
    if (GameObject* o = part("empty")) o->setActive(true);
    if (mine) {
        if (GameObject* o = part("mine")) o->setActive(true);
    } else if (adjacentCount != 0) {
        if (GameObject* o = part("text")) {
            o->setActive(true);
            if (auto* t = o->getComponent<Text>()) {
                t->setText(std::to_string(adjacentCount));
                if (adjacentCount >= 1 && adjacentCount <= static_cast<int>(colors.size()))
                    t->color = colors[static_cast<size_t>(adjacentCount - 1)];
            }
        }
    }
    if (GameObject* o = part("default")) o->setActive(false);
    if (GameObject* o = part("help")) o->setActive(false);
    if (GameObject* flag = part("mine_selected"); flag && flag->activeSelf()) {
        flag->setActive(false);
        mineSelected = false;
        // A mine that was flagged shows on green when the mines are revealed.
        if (mine)
            if (GameObject* o = part("empty"))
                if (auto* img = o->getComponent<Image>()) img->color = Color::green();
    }
}

bool Element::isCovered() const {
    const GameObject* cover = part("default");
    return cover && cover->activeSelf();
}

void Element::showHelp() {
    if (GameObject* o = part("help")) o->setActive(true);
}

void Element::showMineTouched() {
    if (GameObject* o = part("empty"))
        if (auto* img = o->getComponent<Image>()) img->color = Color::red();
}

void Element::selectMine() {
    if (GameObject* o = part("mine_selected")) o->setActive(true);
    mineSelected = true;
}

void Element::desSelectMine() {
    if (GameObject* o = part("mine_selected")) o->setActive(false);
    mineSelected = false;
}

// --- Game11_Mines ------------------------------------------------------------------------------

std::pair<int, int> Game11_Mines::gridFor(int difficulty) {
    switch (difficulty) {
    case 1: return {10, 6};
    case 2: return {20, 12};
    default: return {26, 14};
    }
}

void Game11_Mines::start() {
    audioSrc = getComponent<AudioSource>();
    std::tie(COLS, ROWS) = gridFor(Selection::difficulty);
    elements.assign(static_cast<size_t>(COLS), std::vector<Element*>(static_cast<size_t>(ROWS), nullptr));
    field_ = MinesField(COLS, ROWS);
    createBoard();
    startRoutine("addMine", 0.1f);
}

void Game11_Mines::createBoard() {
    if (!board || !fieldTemplate) {
        Log::error("Game11_Mines: the scene gives no board or no field template");
        return;
    }
    const CardGridLayout layout = fit_.layOut(board, COLS, ROWS);
    if (layout.empty()) return;
    if (!fieldTemplate->getComponent<Element>())
        Log::error("Game11_Mines: the field template has no Element; its copies take no taps");
    for (int i = 0; i < COLS; ++i)
        for (int j = 0; j < ROWS; ++j) {
            // Row 0 along the top, as the child reads the board.
            GameObject* copy = cards::placeCopy(*fieldTemplate, board, layout, layout.at(i, j),
                                                std::to_string(i) + "," + std::to_string(j), true);
            Element* e = copy->getComponent<Element>();
            if (e) {
                e->x = i;
                e->y = j;
            }
            if (auto* button = copy->getComponent<Button>())
                button->addListener([this, e] { onClickCarta(e); });
            listaCartas.push_back(copy);
            elements[static_cast<size_t>(i)][static_cast<size_t>(j)] = e;
        }
    fitBackground(layout);
}

void Game11_Mines::fitBackground(const CardGridLayout& layout) {
    if (boardBackground)
        if (auto* rt = boardBackground->getComponent<RectTransform>())
            rt->setSize({layout.cell * COLS + 5, layout.cell * ROWS + 5});
}

void Game11_Mines::update(float) {
    // The fields were made column by column.
    const auto cellOf = [this](const CardGridLayout& layout, size_t n) {
        const int i = static_cast<int>(n);
        return layout.at(i / ROWS, i % ROWS);
    };
    if (const auto layout = fit_.refit(board, listaCartas, cellOf)) fitBackground(*layout);
}

Element* Game11_Mines::elementAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= COLS || y >= ROWS || elements.empty()) return nullptr;
    return elements[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

bool Game11_Mines::mineAt(int x, int y) const { return field_.mineAt(x, y); }
int Game11_Mines::adjacentMines(int x, int y) const { return field_.adjacentMines(x, y); }
bool Game11_Mines::isFinished() const { return field_.isFinished(); }

void Game11_Mines::play(const Sound& sound) {
    if (audioSrc) audioSrc->playOneShot(sound);
}

void Game11_Mines::show(const std::vector<MinesField::Opened>& opened) {
    for (const auto& o : opened)
        if (Element* e = elementAt(o.at.x, o.at.y)) e->loadTexture(o.count);
}

void Game11_Mines::uncoverMines() {
    for (const auto& o : field_.uncoverMines())
        if (Element* e = elementAt(o.at.x, o.at.y)) e->loadTexture(0);
}

void Game11_Mines::onClickCarta(Element* e) {
    if (STOP_GAME || !e || !e->isCovered()) return;
    play(soundTouchCarta);
    if (SELECT_MODE) {
        // Flag mode flags, and flags again: it never takes a flag off.
        e->selectMine();
        field_.setFlag(e->x, e->y, true);
        return;
    }
    if (e->mineSelected) {
        e->desSelectMine();
        field_.setFlag(e->x, e->y, false);
        return;
    }
    if (e->mine) {
        uncoverMines();
        e->showMineTouched();
        Log::info("you lose");
        STOP_GAME = true;
        play(soundFallo);
        startRoutine("openLoseLayer", 3.0f);
        return;
    }
    show(field_.uncover(e->x, e->y));
    if (isFinished()) {
        Log::info("you win");
        STOP_GAME = true;
        uncoverMines();
        play(soundComplete);
        startRoutine("openWinLayer", 3.0f);
    }
}

void Game11_Mines::onSelectMine() {
    if (STOP_GAME) return;
    if (SELECT_MODE) {
        desactivateSelectMine();
        return;
    }
    play(soundTouchCarta);
    SELECT_MODE = true;
    if (btnSelectMine) btnSelectMine->color = Color::white();
}

void Game11_Mines::desactivateSelectMine() {
    if (STOP_GAME) return;
    SELECT_MODE = false;
    if (btnSelectMine) btnSelectMine->color = Color::grey();
}

void Game11_Mines::onClickHelp() {
    if (STOP_GAME) return;
    desactivateSelectMine();
    play(soundTouchCarta);
    // While the game runs a covered safe field always exists (the win test follows every
    // uncovering); the check keeps the draw from spinning if it ever did not. The draw asks the
    // field itself, as the check does, so a board whose copies lack their Element cannot spin
    // either.
    if (field_.coveredSafeFields() == 0) return;
    for (;;) {
        const int x = Random::range(0, COLS);
        const int y = Random::range(0, ROWS);
        if (field_.covered(x, y) && !field_.mineAt(x, y)) {
            if (Element* e = elementAt(x, y)) e->showHelp();
            return;
        }
    }
}

Routine Game11_Mines::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "addMine") return addMine(argFloat(arg));
    if (name == "openLoseLayer") return openLayerAfter(LoseLayer, argFloat(arg));
    return OverlayGame::routineNamed(name, arg);
}

Routine Game11_Mines::addMine(float time) {
    // By now every field has decided on its own mine.
    co_await wait(time);
    bool any = false;
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y)
            if (Element* e = elementAt(x, y)) {
                field_.setMine(x, y, e->mine);
                any = any || e->mine;
            }
    if (!any && COLS > 0 && ROWS > 0) {
        const int x = Random::range(0, COLS);
        const int y = Random::range(0, ROWS);
        if (Element* e = elementAt(x, y)) e->mine = true;
        field_.setMine(x, y);
        Log::info(Log::cat("afegisc mina... en ", x, " - ", y));
    }
    STOP_GAME = false;
}

} // namespace zintaro
