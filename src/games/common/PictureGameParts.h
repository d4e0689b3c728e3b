#pragma once
// Pieces the metered picture games (Guess, Shapes, and later Concentration and Cups) share: the
// start of the overall meter, the frame every one of them gets (meters, exit button, overlay),
// and the picture card that answers a tap with a tick or a cross.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "shell/GameMeters.h"
#include "shell/GameScene.h"

namespace zintaro::common {

// The overall meter of every metered picture game starts empty, at every difficulty: the star
// bar shows only what the child has earned in this game, and "continue" starts from empty
// again. How many rounds a game takes is then set by its own amounts alone.
inline constexpr float kOverallMeterStart = 0.0f;

// The meters (the overall one at kOverallMeterStart; the round one unless roundMeter is false)
// for game, the exit button and the result overlay, on the scene's canvas.
GameMeterRefs addMeteredFrame(MeteredGame& game, engine::GameObject* canvas, bool roundMeter = true);

// A card that shows a picture and takes taps: a face ("ui:button" in faceColor) with the button
// (it plays no sound of its own: the game answers), the picture "Imatge" inside it, a green
// badge with a star "Bien" and a red one with a cross "Mal" (hidden), and an animator with the
// states "AciertoCarta" (a hop, the face turns green, the star shows), "FalloCarta" (a shake, the face
// turns pink, the cross shows, then both settle back) and "Mostrar" (back to plain, popping in).
// margin is the share of the card's side left free round the picture.
engine::GameObject* pictureCard(engine::GameObject* parent, const std::string& name, engine::Color faceColor,
                                float margin = 0.1f);

// Plays one of the card's states (nothing when it has no animator).
void playCardState(engine::GameObject* card, const std::string& state);

// What a wrong answer costs, and the two sounds.
struct AnswerTerms {
    float timeCost = 10;  // seconds off the round
    float meterCost = 0;  // off the overall progress (which stays within 0..1)
    engine::Sound successSound = "correct";
    engine::Sound failSound = "wrong";
    float failVolume = 1;
};

// The child answered by tapping card. Right: the round stops, the success sound plays, the card
// hops with its star and "addProgress" starts. Wrong: the round goes on with the costs taken, the
// fail sound plays and the card shakes with its cross.
void answer(MeteredGame& game, engine::AudioSource* audio, engine::GameObject* card, bool right,
            const AnswerTerms& terms);

} // namespace zintaro::common
