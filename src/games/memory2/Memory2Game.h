#pragma once
// Memory 2: some tiles light up in a highlight colour for a few seconds, then every tile is
// covered, and the child uncovers the lit ones against the round timer. Clean rounds fill the
// overall meter; a full meter wins.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "games/common/CardSceneParts.h"
#include "shell/GameMeters.h"

namespace zintaro {

class Game10_Memory2 : public engine::Behaviour<Game10_Memory2, MeteredGame> {
public:
    // Scene-supplied (and, from the shared meters, progress_bar, progressMarker,
    // progress_animation and WinLayer).
    engine::GameObject* tileTemplate = nullptr; // an image with a button, and its lid "Tapa"
    engine::GameObject* board = nullptr;
    engine::GameObject* loadingLayer = nullptr; // shown while the tiles are being covered
    engine::GameObject* helpLayer = nullptr;    // shown before the first round
    engine::GameObject* dontTouch = nullptr;    // shown while the highlight is on view
    engine::Color colorSelected = engine::Color::rgba8(255, 167, 38);
    engine::Sound soundTouchCarta = "tap";
    engine::Sound soundAcierto = "correct";
    engine::Sound soundOk = "pop";
    engine::Sound soundFallo = "wrong";
    engine::Sound soundNoComplete = "lose";
    engine::Sound soundComplete = "unlock";
    engine::Sound soundTimeUp = "whoosh";

    // Game state.
    std::vector<engine::GameObject*> listaCartas;
    int COLS = 3, ROWS = 3, MAX_ELEMENTS = 3, MIN_ELEMENTS = 3;
    int DIFF_ELEMENTS = 3; // tiles lit this round
    int ACIERTOS = 0;      // lit tiles found this round
    engine::AudioSource* audioSrc = nullptr;

    struct Setup { int cols, rows, minElements, maxElements; };
    static Setup setupFor(int difficulty);

    Game10_Memory2();
    void start() override;
    void update(float dt) override;
    void createBoard();
    void onClickCarta(int numCarta);

    // What this round lit (true) and left white, by tile number.
    const std::vector<char>& marks() const { return marks_; }
    bool isCovered(int numCarta) const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

protected:
    // After a round's transfer: the next round, or the completion sound before the overlay.
    void transferDone(bool won) override;

private:
    engine::Routine init(float timeToWait);
    engine::Routine taparCartas(float time);
    engine::Routine cleanBoard(float time);
    void play(const engine::Sound& sound);
    void setLid(int numCarta, bool shown);
    void playState(int numCarta, const char* state);

    int difficulty_ = 3;
    std::vector<char> marks_;
    cards::BoardFit fit_;
};

} // namespace zintaro
