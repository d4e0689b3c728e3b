/*
 * Runs rounds as a chain of timed routines: init lights a random set of tiles, coverTiles puts the
 * lids on and opens play, and taps then lift lids until every lit tile is found or the round meter
 * runs out. gameStopped decides whether a tap counts. A tile is known by its index, which
 * boardCards and marks_ share, so the two must keep the same length and order. A won round runs
 * addProgress, and transferDone then starts the next round or plays the completion sound.
 */
#include "games/memory2/Memory2Game.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Shuffle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardGridLayout.h"
#include "games/common/CardSceneParts.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "shell/Selection.h"

namespace zintaro::memory2 {

using namespace engine;

// Columns, rows, then the fewest and most tiles to light. Difficulty 2 gives 5 x 4 = 20 tiles with
// 4 or 5 lit; any value but 1 and 2 gets 35 tiles with 5 to 10 lit.
Memory2Game::Setup Memory2Game::setupFor(int difficulty) {
    switch (difficulty) {
    case 1: return {3, 3, 2, 3};
    case 2: return {5, 4, 4, 5};
    default: return {7, 5, 5, 10};
    }
}

Memory2Game::Memory2Game() {
    // Each round won adds 0.3 to the overall meter after its steps; the overlay follows 3 s
    // after the completion sound.
    meterRules.perStep = 0;
    meterRules.finalAmount = 0.3f;
    meterRules.nextRoundWait = 0;
    meterRules.winWait = 3.0f;
}

void Memory2Game::start() {
    audioSource = getComponent<AudioSource>();
    difficulty_ = Selection::difficulty;
    const Setup s = setupFor(difficulty_);
    columnCount = s.cols;
    rowCount = s.rows;
    minLit = s.minElements;
    maxLit = s.maxElements;
    // Needs the column and row counts set above, and must come before init, which walks
    // boardCards.
    createBoard();
    if (helpLayer) helpLayer->setActive(true);
    startRoutine(init(3.0f));
    common::showFirstMove([this] { return firstMove(); });
}

std::optional<common::HintMove> Memory2Game::firstMove() const {
    if (gameStopped || (loadingLayer && loadingLayer->activeSelf())) return std::nullopt;
    // The lit tiles still covered, in turn.
    common::HintMove move;
    // A tile already found has lost its lid, so the hint moves on to the remaining ones.
    for (size_t i = 0; i < boardCards.size(); ++i)
        if (marks_[i] && isCovered(static_cast<int>(i)))
            if (const auto centre = common::canvasCentre(boardCards[i])) move.points.push_back(*centre);
    if (move.points.empty()) return std::nullopt;
    return move;
}

void Memory2Game::createBoard() {
    if (!board || !tileTemplate) {
        Log::error("Game10_Memory2: the scene gives no board or no tile template");
        return;
    }
    fit_.setTurnsUpright(true); // a portrait board takes the grid upright: bigger tiles
    const common::CardGridLayout layout = fit_.layOut(board, columnCount, rowCount);
    for (const common::CardCell& cell : layout.cells()) {
        // Hidden until each round's set-up shows it.
        GameObject* tile = common::placeCopy(*tileTemplate, board, layout, cell, "Casilla" + std::to_string(cell.number), false);
        if (auto* button = tile->getComponent<Button>()) {
            // The listener runs long after the loop, so it keeps its own copy of the number.
            // onCardTapped uses it as an index into boardCards, so cells must come numbered from 0
            // in list order.
            const int n = cell.number;
            button->addListener([this, n] { onCardTapped(n); });
        }
        boardCards.push_back(tile);
    }
    // Sized here so that marks_ can be indexed by tile number even before the first init fills it.
    marks_.assign(boardCards.size(), 0);
    // The blocking layer lies over the tiles, so that while it is shown no tap reaches them.
    if (touchBlocker && touchBlocker->parent() == board) touchBlocker->setAsLastSibling();
}

void Memory2Game::play(const Sound& sound) {
    if (audioSource) audioSource->playOneShot(sound);
}

// Takes any index. A tile with no "Tapa" counts as uncovered, so a tap on it gets only the "not
// now".
bool Memory2Game::isCovered(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(boardCards.size())) return false;
    const GameObject* lid = boardCards[cardIndex]->find("Tapa");
    return lid && lid->activeSelf();
}

// No range check here, unlike isCovered: the caller must pass a valid index.
void Memory2Game::setLid(int cardIndex, bool shown) {
    if (GameObject* lid = boardCards[cardIndex]->find("Tapa")) lid->setActive(shown);
}

void Memory2Game::playState(int cardIndex, const char* state) {
    if (auto* animator = boardCards[cardIndex]->getComponent<Animator>()) animator->play(state);
}

void Memory2Game::update(float dt) {
    fit_.refit(board, boardCards);
    // Catches a round that ends without a tap; otherwise onCardTapped has already hidden the cue.
    if (turnCue && turnCue->activeSelf() && gameStopped) turnCue->setActive(false);
    if (tickRoundMeter(dt)) {
        // Time is up: the round is lost and the overall meter stays as it is.
        play(incompleteSound);
        // Both routines wait side by side: the tiles vanish after 1 s and init shows the new ones
        // after 2 s. If cleanBoard ran last, it would hide the new round.
        startRoutine(cleanBoard(1.0f));
        startRoutine(init(2.0f));
    }
}

void Memory2Game::onCardTapped(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(boardCards.size())) return;
    // While the tiles are covered, a round is scored, or the tile is open: only the "not now".
    if (gameStopped || !isCovered(cardIndex)) return common::answerNotNow(*boardCards[cardIndex]);
    common::HintHand::usefulTap();
    if (turnCue) turnCue->setActive(false);
    play(cardTapSound);
    // Lifting the lid first makes isCovered false, so a second tap on the same tile can neither
    // score nor cost time again.
    setLid(cardIndex, false);
    if (!marks_[cardIndex]) {
        // A white tile: it costs time, and below the top difficulty a little of the meter.
        timeLeft -= 5;
        if (difficulty_ == 1 || difficulty_ == 2) {
            progress.addOverall(-0.03f);
            showProgress();
        }
        play(failSound);
        playState(cardIndex, "Fallo");
        return;
    }
    ++pairsFound;
    play(okSound);
    playState(cardIndex, "Acierto");
    if (pairsFound >= litThisRound) {
        play(successSound);
        // Set before the routine starts, so taps during the transfer are refused.
        gameStopped = true;
        startRoutine("addProgress");
    }
}

Routine Memory2Game::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "init") return init(argFloat(arg));
    if (name == "taparCartas") return coverTiles(argFloat(arg));
    if (name == "cleanBoard") return cleanBoard(argFloat(arg));
    return MeteredGame::routineNamed(name, arg);
}

Routine Memory2Game::init(float timeToWait) {
    co_await wait(timeToWait);
    if (helpLayer) helpLayer->setActive(false);
    if (touchBlocker) touchBlocker->setActive(true);
    pairsFound = 0;
    resetRoundMeter();
    // The upper bound is left out of the draw, hence the + 1: limits 2 and 3 become range(2, 4),
    // giving 2 or 3.
    litThisRound = Random::range(minLit, maxLit + 1);
    std::vector<int> marks(boardCards.size(), 0);
    // Filling the front and then shuffling lights exactly the drawn number with no tile picked
    // twice: 3 of 9 starts as 1,1,1,0,0,0,0,0,0. The size test covers a board with no tiles.
    for (int i = 0; i < litThisRound && i < static_cast<int>(marks.size()); ++i) marks[i] = 1;
    shuffle(marks);
    for (size_t i = 0; i < boardCards.size(); ++i) {
        marks_[i] = static_cast<char>(marks[i]);
        GameObject* tile = boardCards[i];
        tile->setActive(true);
        if (auto* image = tile->getComponent<Image>()) image->color = marks[i] ? highlightColor : Color::white();
        // Both states also switch off the tick and cross that the last round may have left on the
        // tile.
        if (auto* animator = tile->getComponent<Animator>()) animator->play(marks[i] ? "Encender" : "Mostrar");
        setLid(static_cast<int>(i), false);
    }
    startRoutine(coverTiles(3.0f));
}

Routine Memory2Game::coverTiles(float time) {
    co_await wait(time);
    if (loadingLayer) loadingLayer->setActive(true);
    // The blocker goes early, but taps are still judged by gameStopped, which is cleared below
    // after a further 1 + 1.25 s.
    if (touchBlocker) touchBlocker->setActive(false);
    play(timeUpSound);
    for (size_t i = 0; i < boardCards.size(); ++i) setLid(static_cast<int>(i), true);
    co_await wait(1.0f);
    play(timeUpSound);
    co_await wait(1.25f);
    if (loadingLayer) loadingLayer->setActive(false);
    gameStopped = false;
    if (turnCue) turnCue->setActive(true);
}

Routine Memory2Game::cleanBoard(float time) {
    co_await wait(time);
    // The tiles are only hidden, since init shows the same objects again.
    for (GameObject* tile : boardCards) tile->setActive(false);
}

void Memory2Game::transferDone(bool won) {
    if (won) {
        play(completeSound);
        return;
    }
    // Same timing as after a lost round: clear at 1 s, new tiles at 2 s.
    startRoutine(cleanBoard(1.0f));
    startRoutine(init(2.0f));
}

} // namespace zintaro::memory2
