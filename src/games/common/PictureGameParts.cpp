/*
 * Builds the parts that picture games share, a frame with meters, exit button and result layer,
 * and cards that react to an answer. pictureCard gives its card an Animator with three named
 * states, and answer picks one of them through playCardState while it updates the game. The state
 * names, and the child names "Bien" and "Mal" that the clips key, are plain strings that must stay
 * the same in the functions that use them.
 */
#include "games/common/PictureGameParts.h"

#include "engine/anim/Animator.h"
#include "shell/UiKit.h"

namespace zintaro::common {

using namespace engine;

namespace {
constexpr Color kRight = Color::rgba8(178, 242, 187);
constexpr Color kWrong = Color::rgba8(255, 201, 201);

// Each of the three states keys both marks, so a state that interrupts another also hides the mark
// the other had shown. The face colour is passed in because the tints start from it and must
// return to the card's own colour.
void addCardStates(Animator& card, Color face) {
    AnimClip right;
    right.duration = 0.5f;
    right.key(AnimProperty::Scale, {{0, 1}, {0.16f, 1.16f}, {0.5f, 1}}, {}, Ease::InOut);
    // There is no key back to the face colour here, unlike in the wrong answer's clip, which ends
    // on it.
    right.tint({{0, face}, {0.16f, kRight}});
    right.key(AnimProperty::Active, {{0, 1}}, "Bien");
    right.key(AnimProperty::Active, {{0, 0}}, "Mal");
    card.addState("AciertoCarta", right);

    AnimClip wrong;
    wrong.duration = 1.1f;
    // The shake is over at 0.4 seconds, but the red tint holds until 0.8 and fades by 1.1, when
    // the mark goes too, leaving the card plain for another try.
    wrong.key(AnimProperty::Rotation, {{0, 0}, {0.08f, -9}, {0.16f, 9}, {0.24f, -7}, {0.32f, 5}, {0.4f, 0}}, {},
              Ease::InOut);
    wrong.tint({{0, face}, {0.08f, kWrong}, {0.8f, kWrong}, {1.1f, face}});
    wrong.key(AnimProperty::Active, {{0, 1}, {1.1f, 0}}, "Mal");
    wrong.key(AnimProperty::Active, {{0, 0}}, "Bien");
    card.addState("FalloCarta", wrong);

    AnimClip show;
    show.duration = 0.3f;
    show.key(AnimProperty::Scale, {{0, 0.8f}, {0.3f, 1}}, {}, Ease::Back);
    // The single keys for rotation, tint and marks put a card back to its plain look, whatever an
    // earlier answer left on it.
    show.key(AnimProperty::Rotation, {{0, 0}});
    show.tint({{0, face}});
    show.key(AnimProperty::Active, {{0, 0}}, "Bien");
    show.key(AnimProperty::Active, {{0, 0}}, "Mal");
    card.addState("Mostrar", show);
}
} // namespace

GameMeterRefs addMeteredFrame(MeteredGame& game, GameObject* canvas, bool roundMeter) {
    MeterOptions options;
    options.roundMeter = roundMeter;
    options.overallStart = kOverallMeterStart;
    const GameMeterRefs meters = buildGameMeters(canvas, options);
    game.useMeters(meters);
    buildExitButton(canvas);
    game.winLayer = buildResultOverlay().layer;
    return meters;
}

GameObject* pictureCard(GameObject* parent, const std::string& name, Color faceColor, float margin) {
    GameObject* card = ui::object(parent, name, {0, 1}, {0, 0}, {100, 100});
    ui::addImage(card, "ui:button", faceColor, 0.45f);
    ui::addButton(card, nullptr, "");
    // A little higher than the middle: the face's lip is at its bottom.
    GameObject* picture = ui::spanning(card, "Imatge", {margin, margin + 0.02f}, {1 - margin, 1 - margin + 0.02f});
    ui::addPicture(picture, "ui:white");
    // The marks sit in the top-right corner, over the picture.
    GameObject* tick = ui::spanning(card, "Bien", {0.62f, 0.62f}, {0.98f, 0.98f});
    // The disc takes no raycasts, so it does not catch a tap meant for the card's button.
    ui::addImage(tick, "ui:circle", ui::colors::green)->raycastTarget = false;
    GameObject* tickIcon = ui::stretched(tick, "Icono", 6);
    ui::addIcon(tickIcon, "star");
    tick->setActive(false);
    GameObject* cross = ui::spanning(card, "Mal", {0.62f, 0.62f}, {0.98f, 0.98f});
    ui::addImage(cross, "ui:circle", ui::colors::red)->raycastTarget = false;
    GameObject* crossIcon = ui::stretched(cross, "Icono", 8);
    ui::addIcon(crossIcon, "cross");
    cross->setActive(false);
    addCardStates(*card->addComponent<Animator>(), faceColor);
    return card;
}

void playCardState(GameObject* card, const std::string& state) {
    if (auto* animator = card ? card->getComponent<Animator>() : nullptr) animator->play(state);
}

// A right answer stops the game before it starts the progress routine, and returns without any
// cost. A wrong one takes time and overall progress but leaves gameStopped as it was, so play can
// go on.
void answer(MeteredGame& game, AudioSource* audio, GameObject* card, bool right, const AnswerTerms& terms) {
    if (right) {
        game.gameStopped = true;
        if (audio) audio->playOneShot(terms.successSound);
        playCardState(card, "AciertoCarta");
        game.startRoutine("addProgress");
        return;
    }
    game.timeLeft -= terms.timeCost;
    game.progress.addOverall(-terms.meterCost);
    // Called after the deduction, so that what is shown includes it.
    game.showProgress();
    if (audio) audio->playOneShot(terms.failSound, terms.failVolume);
    playCardState(card, "FalloCarta");
}

} // namespace zintaro::common
