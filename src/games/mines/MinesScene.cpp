// The Mines scene: the backdrop, the board area and its background, the field template with
// its cover, count, mine, hint and flag, the flag-mode and help buttons, the controller, the
// exit button and the win and lose overlays.
#include <algorithm>
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "games/mines/MinesScene.h"
#include "games/common/CardSceneParts.h"
#include "games/mines/MinesGame.h"
#include "shell/Localized.h"
#include "shell/GameScene.h"
#include "shell/UiKit.h"

namespace zintaro::mines {

using namespace engine;

namespace {

constexpr Color kCover = Color::rgba8(129, 199, 72);     // grass
constexpr Color kOpen = Color::rgba8(255, 243, 214);     // sand
constexpr Color kBoard = Color::rgba8(93, 140, 60);
constexpr Color kMine = Color::rgba8(52, 58, 94);
constexpr Color kFlagPole = Color::rgba8(93, 64, 55);
constexpr Color kFlag = Color::rgba8(240, 62, 62);
constexpr Color kHint = Color::rgba8(255, 212, 59);

// The eight count colours, 1 to 8: strong enough to read on sand.
const std::vector<Color>& countColors() {
    static const std::vector<Color> c = {
        Color::rgba8(25, 113, 194),  Color::rgba8(47, 158, 68),  Color::rgba8(224, 49, 49),
        Color::rgba8(103, 65, 217),  Color::rgba8(232, 89, 12),  Color::rgba8(12, 133, 153),
        Color::rgba8(52, 58, 64),    Color::rgba8(214, 51, 108)};
    return c;
}

// A little flag on a pole, filling its parent.
void flagPicture(GameObject* parent) {
    GameObject* pole = ui::spanning(parent, "Palo", {0.3f, 0.14f}, {0.38f, 0.86f});
    ui::addImage(pole, "ui:white", kFlagPole)->raycastTarget = false;
    GameObject* cloth = ui::spanning(parent, "Bandera", {0.36f, 0.44f}, {0.82f, 0.86f});
    ui::addIcon(cloth, "play", kFlag); // a triangle pointing right
    GameObject* foot = ui::spanning(parent, "Base", {0.18f, 0.1f}, {0.5f, 0.2f});
    ui::addImage(foot, "ui:round", kFlagPole, 0.1f)->raycastTarget = false;
}

// A round cartoon mine with a shine and a spark, filling its parent.
void minePicture(GameObject* parent) {
    GameObject* ball = ui::spanning(parent, "Bola", {0.16f, 0.1f}, {0.8f, 0.74f});
    ui::addImage(ball, "ui:circle", kMine)->raycastTarget = false;
    GameObject* shine = ui::spanning(ball, "Brillo", {0.2f, 0.52f}, {0.42f, 0.74f});
    ui::addImage(shine, "ui:circle", Color::white().withAlpha(0.6f))->raycastTarget = false;
    GameObject* spark = ui::spanning(parent, "Chispa", {0.58f, 0.56f}, {0.96f, 0.94f});
    ui::addIcon(spark, "star", Color::rgba8(255, 169, 77));
}

GameObject* fieldTemplate(GameObject* parent) {
    GameObject* field = ui::object(parent, "Campo", {0, 1}, {0, 0}, {60, 60});
    auto* element = field->addComponent<FieldTile>();
    element->colors = countColors();
    ui::addButton(field, nullptr, ""); // the controller plays the field's own sound

    GameObject* empty = ui::stretched(field, "empty");
    ui::addImage(empty, "ui:button", kOpen, 0.18f);
    empty->setActive(false);
    GameObject* mine = ui::stretched(field, "mine");
    minePicture(mine);
    mine->setActive(false);
    GameObject* text = ui::stretched(field, "text", 2);
    auto* count = ui::addText(text, "", 44, countColors()[0]);
    count->minSize = 8;
    text->setActive(false);
    GameObject* cover = ui::stretched(field, "default");
    ui::addImage(cover, "ui:button", kCover, 0.18f);
    GameObject* help = ui::stretched(field, "help", 3);
    ui::addImage(help, "ui:circle", kHint.withAlpha(0.45f))->raycastTarget = false;
    GameObject* ring = ui::stretched(help, "Anillo");
    ui::addImage(ring, "ui:ring", Color::rgba8(255, 146, 43))->raycastTarget = false;
    ui::addPulse(help, 0.18f, 0.9f);
    help->setActive(false);
    GameObject* flag = ui::stretched(field, "mine_selected");
    flagPicture(flag);
    flag->setActive(false);

    field->setActive(false);
    return field;
}

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(Color::rgba8(220, 245, 214));
    GameObject* title = common::titlePill(canvas, localized("小心地雷!", "¡Cuidado con las minas!", "Cuidado com as minas!"), 480);
    GameObject* board = common::boardArea(canvas, 16, 8, 16, kTopBand);
    // The flag-mode and help buttons take the top right corner.
    fitTopBand(canvas, {title, {480, 68}, 224, board});
    GameObject* background = ui::object(board, "Fondo", {0.5f, 0.5f}, {0, 0}, {100, 100});
    ui::addImage(background, "ui:panel", kBoard, 0.3f)->raycastTarget = false;
    GameObject* field = fieldTemplate(canvas);

    GameObject* controller = GameObject::create("Game11_Mines", canvas);
    controller->addComponent<AudioSource>();
    auto* game = controller->addComponent<MinesGame>();
    game->fieldTemplate = field;
    game->board = board;
    game->boardBackground = background;

    // Flag mode and help, top right.
    ui::BigButton flagMode = ui::bigButton(canvas, "BtnBandera", {1, 1}, {-128, -14}, {96, 84}, Color::white(), "",
                                           "", [game] { game->onFlagModeTapped(); }, "");
    GameObject* flagIcon = ui::stretched(flagMode.object, "Icono", 12);
    flagPicture(flagIcon);
    flagMode.face->color = Color::grey();
    game->flagModeButton = flagMode.face;

    // Flag mode shows on the board itself: a thick red frame round the fields with flags at its
    // corners, and a ring round the button that pulses.
    GameObject* frame = ui::stretched(background, "ModoBandera", -10);
    ui::addImage(frame, "ui:panel", kFlag, 0.3f)->raycastTarget = false;
    for (Vec2 corner : {Vec2{0, 1}, Vec2{1, 1}}) {
        GameObject* f = ui::object(frame, "Bandera", corner, {corner.x == 0 ? -10.0f : 10.0f, 10}, {36, 36});
        ui::addImage(f, "ui:circle", Color::white())->raycastTarget = false;
        flagPicture(ui::stretched(f, "Icono", 6));
    }
    GameObject* ring = ui::stretched(flagMode.object, "Anillo", -8);
    ui::addImage(ring, "ui:ring", kFlag)->raycastTarget = false;
    ui::addPulse(ring, 0.08f, 0.9f);
    ring->setActive(false);
    frame->setActive(false);
    game->flagModeCues = {frame, ring};
    ui::BigButton help = ui::bigButton(canvas, "BtnAyuda", {1, 1}, {-18, -14}, {96, 84}, ui::colors::sun,
                                       "light_bulb", "", [game] { game->onHelpTapped(); }, "");

    GameObject* exit = &buildExitButton(canvas)->gameObject();
    // On the narrowest windows the three corner buttons get a little smaller to stay apart.
    ui::onCanvasShape(help.object, [exit, flag = flagMode.object, help = help.object](Vec2 size) {
        const float scale = std::min(1.0f, (size.x - 36 - 2 * 14) / (3 * 96.0f));
        for (GameObject* b : {exit, flag, help}) ui::setScale(b, scale);
        if (auto* rt = flag->getComponent<RectTransform>()) rt->setAnchoredPosition({-(18 + 96 * scale + 14), -14});
    });
    game->winLayer = buildResultOverlay(OverlayForm::Win).layer;
    game->loseLayer = buildResultOverlay(OverlayForm::Lose).layer;
}

} // namespace zintaro::mines
