#include "games/memory2/Memory2Game.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardGridLayout.h"
#include "games/common/CardSceneParts.h"
#include "shell/Selection.h"
#include "shell/Shuffle.h"

namespace zintaro {

using namespace engine;

Game10_Memory2::Setup Game10_Memory2::setupFor(int difficulty) {
    switch (difficulty) {
    case 1: return {3, 3, 2, 3};
    case 2: return {5, 4, 4, 5};
    default: return {7, 5, 5, 10};
    }
}

Game10_Memory2::Game10_Memory2() {
    // Each round won adds 0.3 to the overall meter after its steps; the overlay follows 3 s
    // after the completion sound.
    meterRules.perStep = 0;
    meterRules.finalAmount = 0.3f;
    meterRules.nextRoundWait = 0;
    meterRules.winWait = 3.0f;
}

void Game10_Memory2::start() {
    audioSrc = getComponent<AudioSource>();
    difficulty_ = Selection::difficulty;
    const Setup s = setupFor(difficulty_);
    COLS = s.cols;
    ROWS = s.rows;
    MIN_ELEMENTS = s.minElements;
    MAX_ELEMENTS = s.maxElements;
    createBoard();
    if (helpLayer) helpLayer->setActive(true);
    startRoutine(init(3.0f));
}

void Game10_Memory2::createBoard() {
    if (!board || !tileTemplate) {
        Log::error("Game10_Memory2: the scene gives no board or no tile template");
        return;
    }
    const CardGridLayout layout = fit_.layOut(board, COLS, ROWS);
    for (const CardCell& cell : layout.cells()) {
        // Hidden until each round's set-up shows it.
        GameObject* tile = cards::placeCopy(*tileTemplate, board, layout, cell, "Casilla" + std::to_string(cell.number), false);
        if (auto* button = tile->getComponent<Button>()) {
            const int n = cell.number;
            button->addListener([this, n] { onClickCarta(n); });
        }
        listaCartas.push_back(tile);
    }
    marks_.assign(listaCartas.size(), 0);
    // The blocking layer lies over the tiles, so that while it is shown no tap reaches them.
    if (dontTouch && dontTouch->parent() == board) dontTouch->setAsLastSibling();
}

void Game10_Memory2::play(const Sound& sound) {
    if (audioSrc) audioSrc->playOneShot(sound);
}

bool Game10_Memory2::isCovered(int numCarta) const {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return false;
    const GameObject* lid = listaCartas[numCarta]->find("Tapa");
    return lid && lid->activeSelf();
}

void Game10_Memory2::setLid(int numCarta, bool shown) {
    if (GameObject* lid = listaCartas[numCarta]->find("Tapa")) lid->setActive(shown);
}

void Game10_Memory2::playState(int numCarta, const char* state) {
    if (auto* animator = listaCartas[numCarta]->getComponent<Animator>()) animator->play(state);
}

void Game10_Memory2::update(float dt) {
    fit_.refit(board, listaCartas);
    if (tickRoundMeter(dt)) {
        // Time is up: the round is lost and the overall meter stays as it is.
        play(soundNoComplete);
        startRoutine(cleanBoard(1.0f));
        startRoutine(init(2.0f));
    }
}

void Game10_Memory2::onClickCarta(int numCarta) {
    if (STOP_GAME || !isCovered(numCarta)) return;
    play(soundTouchCarta);
    setLid(numCarta, false);
    if (!marks_[numCarta]) {
        // A white tile: it costs time, and below the top difficulty a little of the meter.
        timeLeft -= 5;
        if ((difficulty_ == 1 || difficulty_ == 2) && progressMarker) progressMarker->addFillAmount(-0.03f);
        play(soundFallo);
        playState(numCarta, "Fallo");
        return;
    }
    ++ACIERTOS;
    play(soundOk);
    playState(numCarta, "Acierto");
    if (ACIERTOS >= DIFF_ELEMENTS) {
        play(soundAcierto);
        STOP_GAME = true;
        startRoutine("addProgress");
    }
}

Routine Game10_Memory2::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "init") return init(argFloat(arg));
    if (name == "taparCartas") return taparCartas(argFloat(arg));
    if (name == "cleanBoard") return cleanBoard(argFloat(arg));
    return MeteredGame::routineNamed(name, arg);
}

Routine Game10_Memory2::init(float timeToWait) {
    co_await wait(timeToWait);
    if (helpLayer) helpLayer->setActive(false);
    if (dontTouch) dontTouch->setActive(true);
    ACIERTOS = 0;
    resetRoundMeter();
    DIFF_ELEMENTS = Random::range(MIN_ELEMENTS, MAX_ELEMENTS + 1);
    std::vector<int> marks(listaCartas.size(), 0);
    for (int i = 0; i < DIFF_ELEMENTS && i < static_cast<int>(marks.size()); ++i) marks[i] = 1;
    shuffle(marks);
    for (size_t i = 0; i < listaCartas.size(); ++i) {
        marks_[i] = static_cast<char>(marks[i]);
        GameObject* tile = listaCartas[i];
        tile->setActive(true);
        if (auto* image = tile->getComponent<Image>()) image->color = marks[i] ? colorSelected : Color::white();
        if (auto* animator = tile->getComponent<Animator>()) animator->play(marks[i] ? "Encender" : "Mostrar");
        setLid(static_cast<int>(i), false);
    }
    startRoutine(taparCartas(3.0f));
}

Routine Game10_Memory2::taparCartas(float time) {
    co_await wait(time);
    if (loadingLayer) loadingLayer->setActive(true);
    if (dontTouch) dontTouch->setActive(false);
    play(soundTimeUp);
    for (size_t i = 0; i < listaCartas.size(); ++i) setLid(static_cast<int>(i), true);
    co_await wait(1.0f);
    play(soundTimeUp);
    co_await wait(1.25f);
    if (loadingLayer) loadingLayer->setActive(false);
    STOP_GAME = false;
}

Routine Game10_Memory2::cleanBoard(float time) {
    co_await wait(time);
    for (GameObject* tile : listaCartas) tile->setActive(false);
}

void Game10_Memory2::transferDone(bool won) {
    if (won) {
        play(soundComplete);
        return;
    }
    startRoutine(cleanBoard(1.0f));
    startRoutine(init(2.0f));
}

} // namespace zintaro
