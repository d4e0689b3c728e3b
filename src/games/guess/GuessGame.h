#pragma once
// Guess: a big picture hides under cover tiles that vanish one by one; the child taps the
// option below that shows the same picture, as early as they can. A right answer moves what is
// left of the round meter to the overall meter; a wrong one costs time and a little of the
// overall meter. A full overall meter wins. The difficulty sets how fast the tiles vanish.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/gfx/Picture.h"
#include "engine/ui/Image.h"
#include "shell/GameMeters.h"

namespace zintaro::guess {

class GuessGame : public engine::Behaviour<GuessGame, MeteredGame> {
public:
    // Scene-supplied (and, from the shared meters, roundMeter, overallMeter, progressStars
    // and winLayer).
    // The picture set by name, at least as many as options: a round takes only the pictures
    // it shows, so the rest of the set is not held while the game plays.
    std::vector<std::string> pictures;
    std::vector<engine::Ref<engine::GameObject>> options;  // the option cards (a button and "Imatge"); option i answers i
    engine::Ref<engine::Image> hiddenPicture;    // the big picture under the tiles
    std::vector<engine::Ref<engine::GameObject>> coverTiles; // over the big picture; a hidden tile uncovers its part
    engine::Ref<engine::GameObject> board;       // the area the picture and the options share
    engine::Ref<engine::GameObject> picturePanel; // the frame of the big picture, laid out in the board
    engine::Sound successSound = "correct";
    engine::Sound failSound = "wrong";
    engine::Sound tickSound = "tick";
    engine::Sound incompleteSound = "lose";
    static constexpr float kTickVolume = 0.05f;

    // The pause before a tile vanishes: for the first 11 tiles, the next 10, and the rest.
    struct Pace { float early, middle, late; };
    static Pace paceFor(int difficulty);
    Pace pace{2.0f, 1.0f, 1.0f};

    // Game state.
    bool uncoverAll = false; // the remaining tiles vanish at once
    int answer = 0;          // the option whose picture is hidden this round
    engine::Ref<engine::AudioSource> audioSource;

    GuessGame();
    void start() override;
    void update(float dt) override;
    void onOptionTapped(int option);
    // The picture option shows, and the hidden one ("" when there is none).
    std::string pictureOf(int option) const;
    std::string hiddenName() const;
    // How many cover tiles are still shown.
    int tilesShown() const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

protected:
    void transferDone(bool won) override;

private:
    engine::Routine init(float timeToWait);
    engine::Routine reveal();
    engine::Routine stopRevealAfter(float seconds);
    void play(const engine::Sound& sound, float volume = 1.0f);
    void layOut();

    engine::Vec2 laidOut_{};
};

} // namespace zintaro::guess
