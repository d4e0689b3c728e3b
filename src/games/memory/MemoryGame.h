#pragma once
// Memory: a grid of face-down cards holding each picture twice. The child turns two cards;
// equal pictures stay open, different ones close again; every pair found wins the round.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Picture.h"
#include "games/common/CardSceneParts.h"
#include "games/common/HintHand.h"
#include "shell/GameMeters.h"

namespace zintaro::memory {

class MemoryGame : public engine::Behaviour<MemoryGame, OverlayGame> {
public:
    // Grid size; replaced from the difficulty when the scene starts.
    int columnCount = 4;
    int rowCount = 3;

    // Scene-supplied (and winLayer, the result overlay).
    engine::Ref<engine::GameObject> cardTemplate; // "Tapa" (lid button), "Interior" (face), "Interior/Imatge"
    engine::Ref<engine::GameObject> board;        // the area the cards are laid out in
    std::vector<engine::PictureRef> cardPictures; // at least columnCount * rowCount / 2 pictures
    engine::Sound cardTapSound = "flip";
    engine::Sound successSound = "correct";
    engine::Sound failSound = "wrong";

    // Game state.
    bool gameStopped = false;
    int pairsFound = 0;
    int pairsToWin = 0;
    int turnedCards = 0;                       // 0 before the first card of an attempt, 1 before the second
    std::array<std::string, 2> nameTouch{}; // picture names of the attempt's two cards
    std::array<int, 2> posTapa{-1, -1};     // card numbers of the two touches; never cleared
    std::vector<engine::Ref<engine::GameObject>> boardCards;
    engine::Ref<engine::AudioSource> audioSource;

    // Grid size for a difficulty index (anything but 1 and 2 plays as 3).
    static std::pair<int, int> gridFor(int difficulty);

    void start() override;
    // Keeps the cards fitted to the board when the window changes shape.
    void update(float dt) override;
    void createBoard();
    void onCardTapped(int cardIndex);
    // An open card (turned in this attempt or part of a found pair) takes no touches.
    bool isOpen(int cardIndex) const;
    // The hint hand's move: a tap that turns a closed card.
    std::optional<common::HintMove> firstMove() const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

private:
    engine::Routine matchAnimation(float time);
    engine::Routine missAnimation(float time);
    engine::Routine resumeGame(float time);
    void play(const engine::Sound& sound, float volume = 1.0f);
    void playState(int cardIndex, const char* child, const char* state);
    std::string pictureName(int cardIndex) const;
    void deal();

    std::vector<char> open_; // per card
    common::BoardFit fit_;
};

} // namespace zintaro::memory
