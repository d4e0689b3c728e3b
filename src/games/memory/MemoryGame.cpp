#include "games/memory/MemoryGame.h"

#include <numeric>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardGridLayout.h"
#include "games/common/CardSceneParts.h"
#include "shell/Selection.h"
#include "shell/Shuffle.h"

namespace zintaro {

using namespace engine;

std::pair<int, int> Game5_Memory::gridFor(int difficulty) {
    switch (difficulty) {
    case 1: return {4, 2};
    case 2: return {5, 4};
    default: return {9, 6};
    }
}

void Game5_Memory::start() {
    audioSrc = getComponent<AudioSource>();
    std::tie(COLS, ROWS) = gridFor(Selection::difficulty);
    ACIERTO_TO_WIN = COLS * ROWS / 2;
    createBoard();
    deal();
}

void Game5_Memory::createBoard() {
    if (!board || !cardTemplate) {
        Log::error("Game5_Memory: the scene gives no board or no card template");
        return;
    }
    const CardGridLayout layout = fit_.layOut(board, COLS, ROWS);
    for (const CardCell& cell : layout.cells()) {
        GameObject* card = cards::placeCopy(*cardTemplate, board, layout, cell, "Carta" + std::to_string(cell.number), true);
        if (GameObject* lid = card->find("Tapa"))
            if (auto* button = lid->getComponent<Button>()) {
                const int n = cell.number;
                button->addListener([this, n] { onClickCarta(n); });
            }
        listaCartas.push_back(card);
    }
    open_.assign(listaCartas.size(), 0);
}

void Game5_Memory::update(float) { fit_.refit(board, listaCartas); }

void Game5_Memory::deal() {
    const int cards = static_cast<int>(listaCartas.size());
    const int pairs = cards / 2;
    if (pairs == 0) return;
    if (static_cast<int>(texturasCartas.size()) < pairs)
        Log::error(Log::cat("Game5_Memory: ", pairs, " pairs need as many pictures; the scene gives ",
                            texturasCartas.size()));
    if (texturasCartas.empty()) return;
    shuffle(texturasCartas);
    std::vector<int> dealt(static_cast<size_t>(cards));
    for (int i = 0; i < cards; ++i) dealt[i] = i % pairs;
    shuffle(dealt);
    for (int c = 0; c < cards; ++c)
        if (GameObject* face = listaCartas[c]->find("Interior/Imatge"))
            if (auto* image = face->getComponent<Image>())
                image->picture = texturasCartas[static_cast<size_t>(dealt[c]) % texturasCartas.size()];
}

bool Game5_Memory::isOpen(int numCarta) const {
    return numCarta >= 0 && numCarta < static_cast<int>(open_.size()) && open_[numCarta];
}

std::string Game5_Memory::pictureName(int numCarta) const {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return {};
    if (GameObject* face = listaCartas[numCarta]->find("Interior/Imatge"))
        if (auto* image = face->getComponent<Image>(); image && image->picture) return image->picture->name;
    return {};
}

void Game5_Memory::play(const Sound& sound, float volume) {
    if (audioSrc) audioSrc->playOneShot(sound, volume);
}

void Game5_Memory::playState(int numCarta, const char* child, const char* state) {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    if (GameObject* part = listaCartas[numCarta]->find(child))
        if (auto* animator = part->getComponent<Animator>()) animator->play(state);
}

void Game5_Memory::onClickCarta(int numCarta) {
    if (STOP_GAME) return;
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    // A card already face up has no lid to touch: a found pair can never count twice.
    if (isOpen(numCarta)) return;
    posTapa[numTouch] = numCarta;
    // The slots are never cleared, so the previous attempt's second card is refused as the
    // first card of the next attempt too.
    if (posTapa[0] == posTapa[1]) {
        Log::info("toca una carta diferente... ");
        return;
    }
    play(soundTouchCarta);
    playState(numCarta, "Tapa", "AbrirTapa");
    playState(numCarta, "Interior", "AbrirCarta");
    open_[numCarta] = 1;
    nameTouch[numTouch] = pictureName(numCarta);
    if (numTouch == 0) {
        numTouch = 1;
        return;
    }
    numTouch = 0;
    STOP_GAME = true;
    if (nameTouch[0] == nameTouch[1]) {
        startRoutine("animacionAcierto", 0.8f);
        startRoutine("resumeGame", 1.0f);
        ++ACIERTOS;
        if (ACIERTOS >= ACIERTO_TO_WIN) startRoutine("openWinLayer", 1.0f);
    } else {
        startRoutine("animacionFallo", 0.4f);
        startRoutine("resumeGame", 1.2f);
    }
}

Routine Game5_Memory::routineNamed(std::string_view name, const MessageArg& arg) {
    const float time = argFloat(arg);
    if (name == "animacionAcierto") return animacionAcierto(time);
    if (name == "animacionFallo") return animacionFallo(time);
    if (name == "resumeGame") return resumeGame(time);
    return OverlayGame::routineNamed(name, arg);
}

Routine Game5_Memory::animacionAcierto(float time) {
    const int a = posTapa[0], b = posTapa[1];
    co_await wait(time);
    play(soundAcierto);
    playState(a, "Interior", "AciertoCarta");
    playState(b, "Interior", "AciertoCarta");
}

Routine Game5_Memory::animacionFallo(float time) {
    const int a = posTapa[0], b = posTapa[1];
    co_await wait(time);
    play(soundFallo, 0.5f);
    playState(a, "Interior", "FalloCarta");
    playState(b, "Interior", "FalloCarta");
    co_await wait(0.5f);
    for (int c : {a, b}) {
        playState(c, "Tapa", "CerrarTapa");
        playState(c, "Interior", "CerrarCarta");
        if (c >= 0 && c < static_cast<int>(open_.size())) open_[c] = 0;
    }
}

Routine Game5_Memory::resumeGame(float time) {
    co_await wait(time);
    STOP_GAME = false;
}

} // namespace zintaro
