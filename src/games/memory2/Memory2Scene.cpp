// The Memory 2 scene: the backdrop, the board area, the tile template with its lid, the help,
// blocking and loading layers, the meters, the controller, the exit button and the overlay.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "games/memory2/Memory2Scene.h"
#include "games/common/CardSceneParts.h"
#include "games/common/NotNow.h"
#include "games/common/PictureGameParts.h"
#include "games/memory2/Memory2Game.h"
#include "shell/Localized.h"
#include "shell/GameScene.h"
#include "shell/UiKit.h"

namespace zintaro::memory2 {

using namespace engine;

namespace {

constexpr Color kHighlight = Color::rgba8(255, 167, 38); // warm orange
constexpr Color kLid = Color::rgba8(77, 171, 247);       // sky blue
constexpr Color kLidDot = Color::rgba8(208, 235, 255);

// The tile's states also show its marks: a tick on a lit tile found, a cross on a white one.
void addTileStates(Animator& tile, Animator& lid) {
    AnimClip lit; // a lit tile pops up brightly, a white one simply appears
    lit.duration = 0.35f;
    lit.key(AnimProperty::Scale, {{0, 0.6f}, {0.35f, 1}}, {}, Ease::Back);
    lit.key(AnimProperty::Active, {{0, 0}}, "Bien");
    lit.key(AnimProperty::Active, {{0, 0}}, "Mal");
    tile.addState("Encender", lit);
    AnimClip plain;
    plain.duration = 0.25f;
    plain.key(AnimProperty::Scale, {{0, 0.85f}, {0.25f, 1}}, {}, Ease::Out);
    plain.key(AnimProperty::Active, {{0, 0}}, "Bien");
    plain.key(AnimProperty::Active, {{0, 0}}, "Mal");
    tile.addState("Mostrar", plain);
    AnimClip right;
    right.duration = 0.35f;
    right.key(AnimProperty::Scale, {{0, 1}, {0.15f, 1.12f}, {0.35f, 1}});
    right.key(AnimProperty::Active, {{0, 1}}, "Bien");
    tile.addState("Acierto", right);
    AnimClip wrong;
    wrong.duration = 0.4f;
    wrong.key(AnimProperty::Rotation, {{0, 0}, {0.08f, -8}, {0.16f, 8}, {0.24f, -6}, {0.32f, 4}, {0.4f, 0}});
    wrong.key(AnimProperty::Active, {{0, 1}}, "Mal");
    tile.addState("Fallo", wrong);

    AnimClip cover; // the lid drops on when it is shown
    cover.duration = 0.3f;
    cover.key(AnimProperty::Scale, {{0, 0.2f}, {0.3f, 1}}, {}, Ease::Back);
    lid.addState("Tapar", cover);
    lid.defaultState = "Tapar";
}

// A tile: its own image (white or lit) with the button, and the lid "Tapa" over it.
GameObject* tileTemplate(GameObject* parent) {
    GameObject* tile = ui::object(parent, "Casilla", {0, 1}, {0, 0}, {100, 100});
    ui::addImage(tile, "ui:button", Color::white(), 0.5f);
    ui::addButton(tile, nullptr, ""); // the controller plays the tile's own sounds
    GameObject* tick = ui::stretched(tile, "Bien", 26);
    ui::addIcon(tick, "star", Color::white());
    tick->setActive(false);
    GameObject* cross = ui::stretched(tile, "Mal", 30);
    ui::addIcon(cross, "cross", ui::colors::red);
    cross->setActive(false);
    GameObject* lid = ui::stretched(tile, "Tapa");
    ui::addImage(lid, "ui:button", kLid, 0.5f);
    GameObject* dot = GameObject::create("Punto", lid);
    dot->addComponent<RectTransform>()->stretch(34, 38, 34, 30);
    ui::addImage(dot, "ui:circle", kLidDot)->raycastTarget = false;
    addTileStates(*tile->addComponent<Animator>(), *lid->addComponent<Animator>());
    lid->setActive(false);
    tile->setActive(false);
    return tile;
}

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(Color::rgba8(255, 243, 214));
    GameObject* board = common::boardArea(canvas, 16, 8, 16, kTopBand + 64);
    GameObject* tile = tileTemplate(canvas);

    // Before the first round: what to do, with three little tiles, one of them lit.
    constexpr Vec2 kHelp{640, 300};
    GameObject* help = ui::object(canvas, "Ayuda", {0.5f, 0.5f}, {0, -40}, kHelp);
    ui::addImage(help, "ui:panel", Color::white().withAlpha(0.95f), 0.8f);
    GameObject* helpText = ui::object(help, "Text", {0.5f, 1}, {0, -24}, {580, 120});
    ui::addText(helpText, localized("记住亮起来的方块,然后把它们找出来!",
                                     "¡Recuerda las casillas de color y luego encuéntralas!",
                                     "Lembre-se das casas coloridas e depois encontre-as!"),
                36, ui::colors::ink);
    for (int i = 0; i < 3; ++i) {
        GameObject* mini = ui::object(help, "Ejemplo", {0.5f, 0}, {(i - 1) * 110.0f, 40}, {90, 90});
        ui::addImage(mini, "ui:button", i == 1 ? kHighlight : Color::rgba8(235, 235, 235), 0.4f)->raycastTarget = false;
    }
    help->addComponent<common::NotNowCover>(); // a tap on the help wobbles it: not now, look first
    help->setActive(false);

    // While the highlight is on view nothing on the board can be touched: a tap gets the "not
    // now" on the tile under the finger.
    GameObject* look = ui::blocker(board, "NoTocar", Color::clear());
    GameObject* lookPill = common::phasePill(look, "Mira", localized("看好了!", "¡Mira bien!", "Olhe bem!"),
                                     ui::colors::orange, "star");
    lookPill->setActive(true);
    look->setActive(false);
    GameObject* loading = common::phasePill(board, "Cargando", localized("准备…", "Preparados…", "Preparados…"),
                                    ui::colors::blue, "heart");
    // The child's turn: a green pill that bobs over the board until the first tap.
    GameObject* turn = common::phasePill(board, "TuTurno", localized("轮到你了!", "¡Te toca!", "Sua vez!"), ui::colors::green,
                                 "star");
    ui::addBob(turn, 8, 2.0f);

    GameObject* controller = GameObject::create("Game10_Memory2", canvas);
    controller->addComponent<AudioSource>();
    auto* game = controller->addComponent<Memory2Game>();
    game->tileTemplate = tile;
    game->board = board;
    game->helpLayer = help;
    game->touchBlocker = look;
    game->loadingLayer = loading;
    game->turnCue = turn;
    game->highlightColor = kHighlight;
    common::addNotNowCover(*look, game->boardCards, lookPill);

    const GameMeterRefs meters = common::addMeteredFrame(*game, canvas);
    fitTopBand(canvas, {meters.root, {680, 96}, 0, board, 64});
    // The help and the phase pills keep to the window's width.
    ui::onCanvasShape(help, [help, kHelp](Vec2 size) { ui::setScale(help, ui::fitScale(kHelp, {size.x - 24, size.y})); });
}

} // namespace zintaro::memory2
