#pragma once
// Memory 2: some tiles light up in a highlight colour for a few seconds, then every tile is
// covered, and the child uncovers the lit ones against the round timer. Clean rounds fill the
// overall meter; a full meter wins.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "games/common/CardSceneParts.h"
#include "games/common/HintHand.h"
#include "shell/GameMeters.h"

namespace zintaro::memory2 {

class Memory2Game : public engine::Behaviour<Memory2Game, MeteredGame> {
public:
    // Scene-supplied (and, from the shared meters, roundMeter, overallMeter,
    // progressStars and winLayer).
    engine::Ref<engine::GameObject> tileTemplate; // an image with a button, and its lid "Tapa"
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> loadingLayer; // shown while the tiles are being covered
    engine::Ref<engine::GameObject> helpLayer;    // shown before the first round
    engine::Ref<engine::GameObject> touchBlocker;    // shown while the highlight is on view
    engine::Ref<engine::GameObject> turnCue;      // shown from the child's turn to the first tap
    engine::Color highlightColor = engine::Color::rgba8(255, 167, 38);
    engine::Sound cardTapSound = "tap";
    engine::Sound successSound = "correct";
    engine::Sound okSound = "pop";
    engine::Sound failSound = "wrong";
    engine::Sound incompleteSound = "lose";
    engine::Sound completeSound = "unlock";
    engine::Sound timeUpSound = "whoosh";

    // Game state.
    std::vector<engine::Ref<engine::GameObject>> boardCards;
    int columnCount = 3, rowCount = 3, maxLit = 3, minLit = 3;
    int litThisRound = 3; // tiles lit this round
    int pairsFound = 0;      // lit tiles found this round
    engine::Ref<engine::AudioSource> audioSource;

    struct Setup { int cols, rows, minElements, maxElements; };
    static Setup setupFor(int difficulty);

    Memory2Game();
    void start() override;
    void update(float dt) override;
    void createBoard();
    void onCardTapped(int cardIndex);

    // What this round lit (true) and left white, by tile number.
    const std::vector<char>& marks() const { return marks_; }
    bool isCovered(int cardIndex) const;
    // The hint hand's move: the lit tiles that are still covered, tapped in turn.
    std::optional<common::HintMove> firstMove() const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

protected:
    // After a round's transfer: the next round, or the completion sound before the overlay.
    void transferDone(bool won) override;

private:
    engine::Routine init(float timeToWait);
    engine::Routine coverTiles(float time);
    engine::Routine cleanBoard(float time);
    void play(const engine::Sound& sound);
    void setLid(int cardIndex, bool shown);
    void playState(int cardIndex, const char* state);

    int difficulty_ = 3;
    std::vector<char> marks_;
    common::BoardFit fit_;
};

} // namespace zintaro::memory2
