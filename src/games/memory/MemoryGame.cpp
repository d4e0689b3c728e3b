/*
 * Runs a round of pair matching: start sizes the grid, builds the cards and deals the pictures,
 * and from then on taps drive the game through onCardTapped. The first accepted tap of an attempt
 * is only remembered; the second blocks input, compares the two picture names and starts delayed
 * routines that animate the result and lift the block. posTapa, turnedCards and gameStopped carry
 * the attempt between taps and routines, while open_ records which cards are face up.
 */
#include "games/memory/MemoryGame.h"

#include <numeric>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Shuffle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardGridLayout.h"
#include "games/common/NotNow.h"
#include "games/common/CardSceneParts.h"
#include "games/common/HintHand.h"
#include "shell/Selection.h"

namespace zintaro::memory {

using namespace engine;

std::pair<int, int> MemoryGame::gridFor(int difficulty) {
    switch (difficulty) {
    case 1: return {4, 2};
    case 2: return {5, 4};
    default: return {9, 6};
    }
}

void MemoryGame::start() {
    audioSource = getComponent<AudioSource>();
    // The grid comes first because createBoard lays out by it, and deal needs the cards that
    // createBoard adds. At difficulty 1, 4 x 2 cards give 4 pairs to win.
    std::tie(columnCount, rowCount) = gridFor(Selection::difficulty);
    pairsToWin = columnCount * rowCount / 2;
    createBoard();
    deal();
    common::showFirstMove([this] { return firstMove(); });
}

std::optional<common::HintMove> MemoryGame::firstMove() const {
    if (gameStopped) return std::nullopt;
    // The first closed card a tap would turn (the last attempt's second card is refused).
    for (size_t i = 0; i < boardCards.size(); ++i)
        if (!isOpen(static_cast<int>(i)) && static_cast<int>(i) != posTapa[1])
            return common::tapOn({boardCards[i]->find("Tapa")});
    return std::nullopt;
}

void MemoryGame::createBoard() {
    if (!board || !cardTemplate) {
        Log::error("Game5_Memory: the scene gives no board or no card template");
        return;
    }
    fit_.setTurnsUpright(true); // a portrait board takes the grid upright: bigger cards
    const common::CardGridLayout layout = fit_.layOut(board, columnCount, rowCount);
    for (const common::CardCell& cell : layout.cells()) {
        GameObject* card = common::placeCopy(*cardTemplate, board, layout, cell, "Carta" + std::to_string(cell.number), true);
        for (GameObject* target : {card->find("Tapa"), card}) // the lid, and the card once it is open
            if (auto* button = target ? target->getComponent<Button>() : nullptr) {
                // Captured by value, since the listener outlives this loop. onCardTapped uses the
                // number as an index into boardCards, so cell numbers must follow the order in
                // which cards are added here.
                const int n = cell.number;
                button->addListener([this, n] { onCardTapped(n); });
            }
        boardCards.push_back(card);
    }
    open_.assign(boardCards.size(), 0);
}

void MemoryGame::update(float) { fit_.refit(board, boardCards); }

void MemoryGame::deal() {
    const int cards = static_cast<int>(boardCards.size());
    const int pairs = cards / 2;
    // Without cards there is nothing to deal, and the modulo by pairs below would divide by zero.
    if (pairs == 0) return;
    if (static_cast<int>(cardPictures.size()) < pairs)
        Log::error(Log::cat("Game5_Memory: ", pairs, " pairs need as many pictures; the scene gives ",
                            cardPictures.size()));
    if (cardPictures.empty()) return;
    // Shuffling the pictures too varies which ones appear when there are more than the grid needs.
    shuffle(cardPictures);
    std::vector<int> dealt(static_cast<size_t>(cards));
    // Gives each pair number to exactly two cards: 8 cards get 0 1 2 3 0 1 2 3 before the shuffle
    // mixes them.
    for (int i = 0; i < cards; ++i) dealt[i] = i % pairs;
    shuffle(dealt);
    // The modulo keeps the index in range when there are fewer pictures than pairs; a picture then
    // appears on more than one pair.
    for (int c = 0; c < cards; ++c)
        if (GameObject* face = boardCards[c]->find("Interior/Imatge"))
            if (auto* image = face->getComponent<Image>())
                image->picture = cardPictures[static_cast<size_t>(dealt[c]) % cardPictures.size()];
}

bool MemoryGame::isOpen(int cardIndex) const {
    return cardIndex >= 0 && cardIndex < static_cast<int>(open_.size()) && open_[cardIndex];
}

std::string MemoryGame::pictureName(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(boardCards.size())) return {};
    if (GameObject* face = boardCards[cardIndex]->find("Interior/Imatge"))
        if (auto* image = face->getComponent<Image>(); image && image->picture) return image->picture->name;
    return {};
}

void MemoryGame::play(const Sound& sound, float volume) {
    if (audioSource) audioSource->playOneShot(sound, volume);
}

void MemoryGame::playState(int cardIndex, const char* child, const char* state) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(boardCards.size())) return;
    if (GameObject* part = boardCards[cardIndex]->find(child))
        if (auto* animator = part->getComponent<Animator>()) animator->play(state);
}

void MemoryGame::onCardTapped(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(boardCards.size())) return;
    // While two cards are shown (and before the board is dealt) a tap only gets the "not now".
    if (gameStopped) return common::answerNotNow(*boardCards[cardIndex]);
    // The attempt's first card touched again: logged, answered as every ignored tap is, and the
    // attempt goes on.
    if (turnedCards == 1 && posTapa[0] == cardIndex) {
        Log::info("toca una carta diferente... ");
        return common::answerNotNow(*boardCards[cardIndex]);
    }
    // A card already face up has no lid to touch: a found pair can never count twice.
    if (isOpen(cardIndex)) return common::answerNotNow(*boardCards[cardIndex]);
    // Stored before the check below, even if the tap is then refused. After an attempt on cards 2
    // and 5 that did not match, tapping 5 makes both slots 5 and is refused; tapping 3 next
    // overwrites slot 0 and is accepted.
    posTapa[turnedCards] = cardIndex;
    // The slots are never cleared, so the previous attempt's second card is refused as the
    // first card of the next attempt too.
    if (posTapa[0] == posTapa[1]) {
        Log::info("toca una carta diferente... ");
        return common::answerNotNow(*boardCards[cardIndex]);
    }
    common::HintHand::usefulTap();
    play(cardTapSound);
    playState(cardIndex, "Tapa", "AbrirTapa");
    playState(cardIndex, "Interior", "AbrirCarta");
    // Marked open at once, not when the animation ends, so another tap on this card is already
    // refused.
    open_[cardIndex] = 1;
    nameTouch[turnedCards] = pictureName(cardIndex);
    if (turnedCards == 0) {
        turnedCards = 1;
        return;
    }
    turnedCards = 0;
    // Blocks taps until resumeGame runs, so a third card cannot be turned while the result is
    // shown.
    gameStopped = true;
    // The two cards of a pair show the same picture, so comparing names is enough to find a match.
    if (nameTouch[0] == nameTouch[1]) {
        startRoutine("animacionAcierto", 0.8f);
        startRoutine("resumeGame", 1.0f);
        ++pairsFound;
        if (pairsFound >= pairsToWin) startRoutine("openWinLayer", 1.0f);
    } else {
        // The cards start closing at 0.4 + 0.5 = 0.9 s, and taps are accepted again at 1.2 s,
        // which leaves 0.3 s for the lids to close.
        startRoutine("animacionFallo", 0.4f);
        startRoutine("resumeGame", 1.2f);
    }
}

Routine MemoryGame::routineNamed(std::string_view name, const MessageArg& arg) {
    const float time = argFloat(arg);
    if (name == "animacionAcierto") return matchAnimation(time);
    if (name == "animacionFallo") return missAnimation(time);
    if (name == "resumeGame") return resumeGame(time);
    // Names not handled here, such as "openWinLayer", are left to the base class.
    return OverlayGame::routineNamed(name, arg);
}

Routine MemoryGame::matchAnimation(float time) {
    // Copied before the wait, so the animation stays with this attempt's cards whatever posTapa
    // holds later.
    const int a = posTapa[0], b = posTapa[1];
    co_await wait(time);
    play(successSound);
    playState(a, "Interior", "AciertoCarta");
    playState(b, "Interior", "AciertoCarta");
}

Routine MemoryGame::missAnimation(float time) {
    const int a = posTapa[0], b = posTapa[1];
    co_await wait(time);
    play(failSound, 0.5f);
    playState(a, "Interior", "FalloCarta");
    playState(b, "Interior", "FalloCarta");
    co_await wait(0.5f);
    for (int c : {a, b}) {
        playState(c, "Tapa", "CerrarTapa");
        playState(c, "Interior", "CerrarCarta");
        // The card counts as open until its lid starts to close; from here on isOpen lets it be
        // turned again.
        if (c >= 0 && c < static_cast<int>(open_.size())) open_[c] = 0;
    }
}

Routine MemoryGame::resumeGame(float time) {
    co_await wait(time);
    gameStopped = false;
}

} // namespace zintaro::memory
