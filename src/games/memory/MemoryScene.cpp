// The Memory scene: the backdrop, the board area, the card template with its lid and face, the
// controller with its pictures and sounds, the exit button and the result overlay.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/ui/Canvas.h"
#include "games/memory/MemoryScene.h"
#include "games/common/CardSceneParts.h"
#include "games/memory/MemoryGame.h"
#include "shell/Localized.h"
#include "shell/GameScene.h"
#include "shell/UiKit.h"

namespace zintaro::memory {

using namespace engine;

namespace {

constexpr Color kLid = Color::rgba8(151, 117, 250);   // violet
constexpr Color kLidStar = Color::rgba8(255, 224, 102);
constexpr Color kFace = Color::rgba8(255, 253, 246);
constexpr Color kFound = Color::rgba8(211, 249, 216);
constexpr Color kMissed = Color::rgba8(255, 214, 221);

// The lid turns away and back; the face turns in after it, and out before it.
void addCardStates(Animator& lid, Animator& face) {
    // Half a turn, the beat that lid and face share. When both open at the same moment, the lid
    // narrows to nothing by 0.12 s while the face waits at width 0, then the face widens until
    // 0.24 s. A change to one clip's timing has to be matched in the other, or the two overlap.
    constexpr float half = 0.12f;
    AnimClip open;
    open.duration = half;
    open.key(AnimProperty::ScaleX, {{0, 1}, {half, 0}}, {}, Ease::In);
    lid.addState("AbrirTapa", open);
    AnimClip close;
    close.duration = 2 * half;
    // The first 0.12 s at width 0 leave time for "CerrarCarta", which narrows the face over
    // exactly that span.
    close.key(AnimProperty::ScaleX, {{0, 0}, {half, 0}, {2 * half, 1}}, {}, Ease::Out);
    lid.addState("CerrarTapa", close);

    AnimClip show;
    show.duration = 2 * half;
    show.key(AnimProperty::ScaleX, {{0, 0}, {half, 0}, {2 * half, 1}}, {}, Ease::Out);
    // Sets the plain colour again on opening, so that no tint from an earlier result shows.
    show.tint({{0, kFace}});
    face.addState("AbrirCarta", show);
    AnimClip found;
    found.duration = 0.45f;
    found.key(AnimProperty::Scale, {{0, 1}, {0.18f, 1.14f}, {0.45f, 1}}, {}, Ease::InOut);
    // Reaches green at 0.18 s, together with the peak of the bounce, and ends on green, which
    // marks the pair as found.
    found.tint({{0, kFace}, {0.18f, kFound}});
    face.addState("AciertoCarta", found);
    AnimClip missed;
    missed.duration = 0.4f;
    missed.key(AnimProperty::Rotation, {{0, 0}, {0.07f, -9}, {0.15f, 9}, {0.23f, -7}, {0.31f, 5}, {0.4f, 0}}, {},
               Ease::InOut);
    // Ends on the pink, because "CerrarCarta" starts from it; the colour then runs back to plain
    // while the face narrows, without a jump between the two clips.
    missed.tint({{0, kFace}, {0.1f, kMissed}, {0.4f, kMissed}});
    face.addState("FalloCarta", missed);
    AnimClip hide;
    hide.duration = half;
    hide.key(AnimProperty::ScaleX, {{0, 1}, {half, 0}}, {}, Ease::In);
    hide.tint({{0, kMissed}, {half, kFace}});
    face.addState("CerrarCarta", hide);
}

// A card: the face "Interior" with its picture "Imatge", under the lid "Tapa" that takes the touch.
GameObject* cardTemplate(GameObject* parent) {
    GameObject* card = ui::object(parent, "Carta", {0, 1}, {0, 0}, {100, 100});
    // The card itself takes the touch of an open card, once its lid has turned away.
    ui::addImage(card, "ui:white", Color::white().withAlpha(0));
    ui::addButton(card, nullptr, "")->pressedScale = 1;
    GameObject* face = ui::stretched(card, "Interior");
    ui::addImage(face, "ui:button", kFace, 0.45f); // an open card takes the tap, to say "not now"
    face->transform().setLocalScale({0, 1, 1}); // face down
    GameObject* picture = GameObject::create("Imatge", face);
    picture->addComponent<RectTransform>()->stretch(12, 16, 12, 10);
    ui::addPicture(picture, "dog");

    GameObject* lid = ui::stretched(card, "Tapa");
    ui::addImage(lid, "ui:button", kLid, 0.45f);
    ui::addButton(lid, nullptr, ""); // the controller plays the card's own sound
    GameObject* star = GameObject::create("Estrella", lid);
    star->addComponent<RectTransform>()->stretch(26, 30, 26, 22);
    ui::addIcon(star, "star", kLidStar);
    GameObject* dot = ui::object(lid, "Brillo", {0, 1}, {12, -12}, {16, 16});
    ui::addImage(dot, "ui:circle", Color::white().withAlpha(0.45f))->raycastTarget = false;

    addCardStates(*lid->addComponent<Animator>(), *face->addComponent<Animator>());
    card->setActive(false);
    return card;
}

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(ui::colors::skyLight);
    GameObject* title = common::titlePill(canvas, localized("找出一样的两张牌!", "¡Encuentra las parejas!", "Encontre os pares!"));
    GameObject* board = common::boardArea(canvas, 16, 8, 16, kTopBand);
    fitTopBand(canvas, {title, {520, 68}, 0, board});
    GameObject* card = cardTemplate(canvas);

    GameObject* controller = GameObject::create("Game5_Memory", canvas);
    controller->addComponent<AudioSource>();
    auto* memory = controller->addComponent<MemoryGame>();
    memory->cardTemplate = card;
    memory->board = board;
    for (const std::string& name : PictureCatalog::namesInCategory(PictureCategory::Animals))
        memory->cardPictures.push_back(Pictures::get(name));

    buildExitButton(canvas);
    memory->winLayer = buildResultOverlay().layer;
}

} // namespace zintaro::memory
