#pragma once
// Memory: a grid of face-down cards holding each picture twice. The child turns two cards;
// equal pictures stay open, different ones close again; every pair found wins the round.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Picture.h"
#include "games/CardSceneParts.h"
#include "shell/GameMeters.h"

namespace zintaro {

class Game5_Memory : public engine::Behaviour<Game5_Memory, OverlayGame> {
public:
    // Grid size; replaced from the difficulty when the scene starts.
    int COLS = 4;
    int ROWS = 3;

    // Scene-supplied (and WinLayer, the result overlay).
    engine::GameObject* cardTemplate = nullptr; // "Tapa" (lid button), "Interior" (face), "Interior/Imatge"
    engine::GameObject* board = nullptr;        // the area the cards are laid out in
    std::vector<engine::PictureRef> texturasCartas; // at least COLS * ROWS / 2 pictures
    engine::Sound soundTouchCarta = "flip";
    engine::Sound soundAcierto = "correct";
    engine::Sound soundFallo = "wrong";

    // Game state.
    bool STOP_GAME = false;
    int ACIERTOS = 0;
    int ACIERTO_TO_WIN = 0;
    int numTouch = 0;                       // 0 before the first card of an attempt, 1 before the second
    std::array<std::string, 2> nameTouch{}; // picture names of the attempt's two cards
    std::array<int, 2> posTapa{-1, -1};     // card numbers of the two touches; never cleared
    std::vector<engine::GameObject*> listaCartas;
    engine::AudioSource* audioSrc = nullptr;

    // Grid size for a difficulty index (anything but 1 and 2 plays as 3).
    static std::pair<int, int> gridFor(int difficulty);

    void start() override;
    // Keeps the cards fitted to the board when the window changes shape.
    void update(float dt) override;
    void createBoard();
    void onClickCarta(int numCarta);
    // An open card (turned in this attempt or part of a found pair) takes no touches.
    bool isOpen(int numCarta) const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

private:
    engine::Routine animacionAcierto(float time);
    engine::Routine animacionFallo(float time);
    engine::Routine resumeGame(float time);
    void play(const engine::Sound& sound, float volume = 1.0f);
    void playState(int numCarta, const char* child, const char* state);
    std::string pictureName(int numCarta) const;
    void deal();

    std::vector<char> open_; // per card
    cards::BoardFit fit_;
};

} // namespace zintaro
