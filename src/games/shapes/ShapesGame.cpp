/*
 * Runs rounds of finding the card whose shape matches the one in the middle. start picks the grid
 * and picture set, createBoard makes the cards once, and init deals pictures onto those same cards
 * for each round. The index level ties a round together: it is both the answer's place in the
 * shuffled cardPictures and the card that shows it. Taps go to common::answer, and transferDone or
 * a finished round meter leads back to init. gameStopped holds off taps and turning until a deal
 * is complete.
 */
#include "games/shapes/ShapesGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Shuffle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardGridLayout.h"
#include "games/common/NotNow.h"
#include "games/common/PictureGameParts.h"
#include "games/common/HintHand.h"
#include "shell/Selection.h"

namespace zintaro::shapes {

using namespace engine;

// Both grids have odd sides, so columns * rows / 2 is the true middle: 5 by 3 gives card 7 (column
// 2, row 1), 7 by 5 gives card 17 (column 3, row 2), counting from 0. Keep the sides odd:
// turnShapes also relies on it.
ShapesGame::Setup ShapesGame::setupFor(int difficulty) {
    switch (difficulty) {
    case 1: return {5, 3, false, false};
    case 2: return {7, 5, true, false};
    case 3: return {7, 5, true, true};
    default: return {7, 5, true, false}; // an unknown value plays as difficulty 2 does, on the big grid
    }
}

ShapesGame::ShapesGame() {
    meterRules.perStep = 0.025f;
    meterRules.finalAmount = 0;
    meterRules.nextRoundWait = 0; // transferDone starts the next round
    meterRules.winWait = 3.0f;
    fit_.setTurnsUpright(true);
}

void ShapesGame::start() {
    audioSource = getComponent<AudioSource>();
    difficulty_ = Selection::difficulty;
    setup_ = setupFor(difficulty_);
    columnCount = setup_.cols;
    rowCount = setup_.rows;
    applyRotation = true;
    cardPictures = difficulty_ == 1 ? easyPictures : pictures;
    createBoard();
    startRoutine(init(0));
    // The hint asks again for the answer through this callback, which gives no move while the game
    // is stopped or level has no card.
    common::showFirstMove([this]() -> std::optional<common::HintMove> {
        if (gameStopped || level < 0 || level >= static_cast<int>(boardCards.size())) return std::nullopt;
        return common::tapOn({boardCards[static_cast<size_t>(level)]});
    });
}

void ShapesGame::createBoard() {
    if (!board || !cardTemplate) {
        Log::error("Game7_Shapes: the scene gives no board or no card template");
        return;
    }
    const common::CardGridLayout layout = fit_.layOut(board, columnCount, rowCount);
    centre = columnCount * rowCount / 2;
    if (static_cast<int>(cardPictures.size()) < columnCount * rowCount)
        Log::warning(Log::cat("Game7_Shapes: ", cardPictures.size(), " shapes for ", columnCount * rowCount,
                              " cards; the cards without one stay empty"));
    for (int n = 0; n < columnCount * rowCount; ++n) {
        const common::CardCell cell = layout.at(n % layout.columns, n / layout.columns);
        GameObject* card = common::placeCopy(*cardTemplate, board, layout, cell, "Carta" + std::to_string(n), true);
        if (auto* button = card->getComponent<Button>()) {
            if (n == centre) button->interactable = false; // the target is looked at, not tapped
            button->addListener([this, n] { onCardTapped(n); });
        }
        boardCards.push_back(card);
    }
    GameObject* middle = boardCards[static_cast<size_t>(centre)];
    if (auto* face = middle->getComponent<Image>()) face->color = setup_.inverted ? middleFaceInverted : middleFace;
    // The middle button is disabled, so its disabled tint must be white to leave the face colour
    // just set unchanged.
    if (auto* button = middle->getComponent<Button>()) button->disabledColor = Color::white();
    middle->addComponent<common::NotNowCover>(); // a tap on the target only says "not now"
    if (targetBadge) {
        targetBadge->setParent(middle, false);
        targetBadge->setActive(true);
    }
}

GameObject* ShapesGame::imageOf(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(boardCards.size())) return nullptr;
    return boardCards[static_cast<size_t>(cardIndex)]->find("Imatge");
}

std::string ShapesGame::pictureOf(int cardIndex) const {
    const GameObject* o = imageOf(cardIndex);
    const auto* image = o ? o->getComponent<Image>() : nullptr;
    return image && image->picture ? image->picture->name : std::string{};
}

void ShapesGame::play(const Sound& sound, float volume) {
    if (audioSource) audioSource->playOneShot(sound, volume);
}

void ShapesGame::update(float dt) {
    // Comes before the early returns, so the grid is refitted between rounds too.
    fit_.refit(board, boardCards);
    if (tickRoundMeter(dt)) {
        play(incompleteSound);
        startRoutine(init(1.0f));
        return;
    }
    if (gameStopped || !setup_.turning) return;
    turnShapes(dt);
}

void ShapesGame::turnShapes(float dt) {
    // The shapes turn all round long, a step at a time: between steps the board asks for no
    // frame, so a board left alone costs little while it still turns.
    turnLag_ += dt;
    const float interval = turnStepDegrees() / kTurnDegreesPerSecond;
    // The small slack lets a frame that arrives a hair early, or a rounding error, still count as
    // the step's time.
    if (turnLag_ + 1e-4f < interval) {
        changeIn(interval - turnLag_);
        return;
    }
    // Neighbours turn opposite ways, slowly.
    for (int i = 0; i < static_cast<int>(boardCards.size()); ++i) {
        // With an odd number of columns, odd and even cards alternate both along a row and down a
        // column, like a chessboard.
        GameObject* image = imageOf(i);
        if (!image) continue;
        // Uses the time really passed, not the interval, so a late frame keeps the speed: 0.2
        // seconds turn a shape by 2 degrees.
        const float turn = (i % 2 == 1 ? 1.0f : -1.0f) * kTurnDegreesPerSecond * turnLag_;
        image->transform().setLocalRotation(image->transform().localRotation() + turn);
    }
    turnLag_ = 0;
    changeIn(interval);
}

float ShapesGame::turnStepDegrees() const {
    // The angle that moves a point at the shape's edge (half its picture's side) by a pixel.
    const GameObject* image = imageOf(0);
    const auto* rect = image ? image->getComponent<RectTransform>() : nullptr;
    const float radius = rect ? 0.5f * std::max(rect->size().x, rect->size().y) * Canvas::pixelScale() : 0.0f;
    // Also avoids dividing by zero when there is no card or it has no size yet.
    if (!(radius > 0)) return kLeastTurnStep;
    constexpr float kDegreesPerRadian = 57.29578f;
    // One pixel of arc is 1 / radius radians. A radius of 40 pixels gives about 1.43 degrees, a
    // step every 0.14 seconds; above about 57 pixels the least step holds, below about 19 the
    // largest.
    return std::clamp(kDegreesPerRadian / radius, kLeastTurnStep, kMostTurnStep);
}

void ShapesGame::onCardTapped(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(boardCards.size()) || cardIndex == centre) return;
    // Between rounds a card only says "not now" (the middle one always does, by itself).
    if (gameStopped) return common::answerNotNow(*boardCards[static_cast<size_t>(cardIndex)]);
    common::HintHand::usefulTap();
    play(cardTapSound);
    // Compares picture names rather than indexes, so what counts is the shape the card shows. An
    // answer without a picture makes every tap wrong.
    const bool right = level < static_cast<int>(cardPictures.size()) && cardPictures[static_cast<size_t>(level)] &&
                       pictureOf(cardIndex) == cardPictures[static_cast<size_t>(level)]->name;
    common::answer(*this, audioSource, boardCards[static_cast<size_t>(cardIndex)], right,
                     {10, 0.1f, successSound, failSound, kFailVolume});
}

Routine ShapesGame::routineNamed(std::string_view name, const MessageArg& arg) {
    if (name == "init") return init(argFloat(arg));
    return MeteredGame::routineNamed(name, arg);
}

// Waits, then deals the whole round without pausing again, so no frame shows a half-dealt board.
Routine ShapesGame::init(float timeToWait) {
    co_await wait(timeToWait);
    resetRoundMeter();
    turnLag_ = 0;
    // Picture k goes to card k, so shuffling the set deals the board. Pictures beyond the number
    // of cards sit this round out.
    shuffle(cardPictures);
    const int count = static_cast<int>(boardCards.size());
    for (int k = 0; k < count; ++k) {
        GameObject* card = boardCards[static_cast<size_t>(k)];
        if (k != centre) common::playCardState(card, "Mostrar");
        GameObject* o = imageOf(k);
        auto* image = o ? o->getComponent<Image>() : nullptr;
        if (!image) continue;
        image->picture = k < static_cast<int>(cardPictures.size()) ? cardPictures[static_cast<size_t>(k)] : nullptr;
        image->setEnabled(image->picture != nullptr);
        // The middle card gets its own random angle as well, so the target seldom stands at the
        // same angle as its match.
        if (applyRotation) o->transform().setLocalRotation(static_cast<float>(Random::range(0, 360)));
        image->color = setup_.inverted ? Color::black() : Color::white();
    }
    centre = count / 2;
    level = Random::range(0, count);
    // Moves the answer off the middle card and stays on the board: 7 becomes 9 of 15 cards, 17
    // becomes 19 of 35.
    if (level == centre) level += 2;
    if (GameObject* o = imageOf(centre)) {
        auto* image = o->getComponent<Image>();
        if (image && level < static_cast<int>(cardPictures.size())) {
            // Replaces the picture the loop dealt to the middle, so that one is not seen this
            // round and the target's shape is on exactly one other card, provided the set has no
            // duplicates.
            image->picture = cardPictures[static_cast<size_t>(level)];
            image->setEnabled(true);
            // The tints are the reverse of the other cards': a black target among coloured shapes,
            // or a coloured target among black ones.
            image->color = setup_.inverted ? Color::white() : Color::black();
        }
    }
    // Set last, so taps count only once level and the pictures belong to the new round.
    gameStopped = false;
}

// After a win no new round is dealt.
void ShapesGame::transferDone(bool won) {
    if (!won) startRoutine(init(1.0f));
}

} // namespace zintaro::shapes
