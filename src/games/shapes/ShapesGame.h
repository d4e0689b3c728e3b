#pragma once
// Shapes: a grid of cards shows shapes, each turned its own way; the card in the middle shows
// the shape to look for as a silhouette, and the child taps the one card that carries it. Right
// answers fill the overall meter (the quicker, the more); a full meter wins.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Picture.h"
#include "games/common/CardSceneParts.h"
#include "shell/GameMeters.h"

namespace zintaro::shapes {

class ShapesGame : public engine::Behaviour<ShapesGame, MeteredGame> {
public:
    // Scene-supplied (and, from the shared meters, roundMeter, overallMeter, progressStars
    // and winLayer).
    engine::Ref<engine::GameObject> cardTemplate; // a button with the picture "Imatge" and the states
                                                // "AciertoCarta" and "FalloCarta"
    engine::Ref<engine::GameObject> board;        // the area the grid fills
    engine::Ref<engine::GameObject> targetBadge;  // put on the middle card: what marks it as the one to match
    std::vector<engine::PictureRef> easyPictures; // the shapes at difficulty 1 (at least 15)
    std::vector<engine::PictureRef> pictures;     // the shapes at difficulties 2 and 3 (at least 35)
    engine::Color middleFace = engine::Color::white();         // the middle card's face behind a silhouette
    engine::Color middleFaceInverted = engine::Color::white(); // and behind a target in its colours
    engine::Sound cardTapSound = "tap";
    engine::Sound successSound = "correct";
    engine::Sound failSound = "wrong";
    engine::Sound incompleteSound = "lose";
    static constexpr float kFailVolume = 0.5f;
    static constexpr float kTurnDegreesPerSecond = 10.0f;
    // The shapes turn a step at a time, each moving a shape's tips by about a pixel on screen
    // (one to three degrees: five or six steps a second in a 720-pixel-high window): as smooth
    // to the eye as turning every frame, and the board is drawn only at a step.
    static constexpr float kLeastTurnStep = 1.0f, kMostTurnStep = 3.0f;
    float turnStepDegrees() const;

    // Game state.
    std::vector<engine::Ref<engine::GameObject>> boardCards; // in index order
    std::vector<engine::PictureRef> cardPictures; // this game's set, dealt anew every round
    int columnCount = 3, rowCount = 3;
    int centre = 4; // the middle card: it shows the target and takes no taps
    int level = 0;  // the picture that is the answer this round, and the card that shows it
    bool applyRotation = true;
    engine::Ref<engine::AudioSource> audioSource;

    struct Setup { int cols, rows; bool turning, inverted; };
    static Setup setupFor(int difficulty);

    ShapesGame();
    void start() override;
    void update(float dt) override;
    void createBoard();
    void onCardTapped(int cardIndex);
    // The picture card cardIndex shows ("" when there is none).
    std::string pictureOf(int cardIndex) const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

protected:
    void transferDone(bool won) override;

private:
    engine::Routine init(float timeToWait);
    void play(const engine::Sound& sound, float volume = 1.0f);
    engine::GameObject* imageOf(int cardIndex) const;

    void turnShapes(float dt);

    int difficulty_ = 3;
    Setup setup_{};
    float turnLag_ = 0; // seconds since the shapes' last step
    common::BoardFit fit_;
};

} // namespace zintaro::shapes
