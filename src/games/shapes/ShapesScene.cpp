// The Shapes scene: the backdrop, the board area, the card template, the badge that marks the
// middle card, the two sets of shapes, the controller, the meters, the exit button and the
// overlay.
#include "games/shapes/ShapesScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/DrawGroup.h"
#include "games/common/CardSceneParts.h"
#include "games/common/PictureGameParts.h"
#include "games/shapes/ShapesGame.h"
#include "shell/GameScene.h"
#include "shell/UiKit.h"

namespace zintaro::shapes {

using namespace engine;

namespace {

constexpr Color kFace = Color::rgba8(255, 253, 246);
// The card to look at: warm yellow behind a silhouette, pale violet behind a target in its
// colours (every colour of the shapes stands out on it).
constexpr Color kMiddleFace = Color::rgba8(255, 224, 102);
constexpr Color kMiddleFaceInverted = Color::rgba8(226, 219, 255);

// Shapes a three-year-old tells apart at a glance, also turned: no two of them alike.
constexpr const char* kEasyShapes[] = {"circle", "square", "triangle", "star", "heart", "crescent", "cross",
                                       "arrow",  "ring",   "drop",     "bolt", "flower", "hut",      "minnow",
                                       "pine",   "toadstool", "bone",  "kitty", "lolly", "puff"};
// Every shape whose outline differs from all the others' however it is turned (the diamond is
// left out: turned, it looks too much like the square; so is the octagon, beside the circle).
constexpr const char* kAllShapes[] = {
    "circle", "square", "triangle", "star",  "heart",  "hexagon",  "pentagon", "oval",     "rectangle", "crescent",
    "cross",  "arrow",  "trapezoid", "ring", "semicircle", "parallelogram", "star4", "star6", "burst", "puff",
    "drop",   "bolt",   "leaf",     "flower", "hut",   "minnow",   "pine",     "toadstool", "bone",     "pie",
    "tee",    "horseshoe", "chevron", "hourglass", "boat", "pawn", "kitty",    "frame",    "lolly"};

template <size_t N>
std::vector<PictureRef> shapePictures(const char* const (&kinds)[N]) {
    std::vector<PictureRef> out;
    for (const char* kind : kinds) out.push_back(Pictures::get(std::string("shape:") + kind));
    return out;
}

// A round badge with a magnifying glass at the middle card's top-left corner: look for this one.
GameObject* targetBadge(GameObject* parent) {
    GameObject* badge = ui::spanning(parent, "Lupa", {-0.2f, 0.7f}, {0.26f, 1.16f});
    ui::addImage(badge, "ui:circle", ui::colors::orange)->raycastTarget = false;
    GameObject* glass = ui::stretched(badge, "Picture", 5);
    ui::addPicture(glass, "magnifying_glass");
    ui::addPulse(badge, 0.1f, 1.4f);
    badge->addComponent<DrawnOverGroup>();
    badge->setActive(false);
    return badge;
}

} // namespace

std::vector<std::string> shapePictureNames() {
    std::vector<std::string> names; // the easy shapes are among all of them
    for (const char* kind : kAllShapes) names.push_back(std::string("shape:") + kind);
    return names;
}

void buildScene() {
    GameObject* canvas = common::sceneCanvas(Color::rgba8(214, 242, 236));
    GameObject* board = common::boardArea(canvas, 8, 8, 8, kTopBand);
    GameObject* card = common::pictureCard(canvas, "Carta", kFace, 0.17f);
    card->setActive(false);
    // The figures, and the marks and the target's badge over them, are drawn over all the cards,
    // so the cards lie still under the figures that turn.
    board->addComponent<DrawGroup>();
    for (const char* part : {"Imatge", "Bien", "Mal"}) card->find(part)->addComponent<DrawnOverGroup>();

    GameObject* controller = GameObject::create("Game7_Shapes", canvas);
    controller->addComponent<AudioSource>();
    auto* game = controller->addComponent<ShapesGame>();
    game->cardTemplate = card;
    game->board = board;
    game->targetBadge = targetBadge(canvas);
    game->middleFace = kMiddleFace;
    game->middleFaceInverted = kMiddleFaceInverted;
    game->easyPictures = shapePictures(kEasyShapes);
    game->pictures = shapePictures(kAllShapes);

    common::addMeteredFrame(*game, canvas);
}

} // namespace zintaro::shapes
