#include "games/find/FindScene.h"

#include <map>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "games/common/PressAreas.h"
#include "games/find/FindButtons.h"
#include "games/find/FindContent.h"
#include "games/find/FindEffects.h"
#include "games/find/FindGame.h"
#include "games/find/ScreenShapeFit.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/Selection.h"
#include "shell/UiKit.h"

namespace zintaro::find {

using namespace engine;
namespace colors = ui::colors;

namespace {

constexpr Color kBackground = Color::rgba8(196, 238, 224); // soft mint
constexpr Color kBoard = Color::rgba8(255, 252, 240);      // warm paper
constexpr float kTemplateSize = 1.1f;                      // world units, before the difficulty's scale
constexpr float kSliced = 0.012f;                          // sliced art's corners in world units per pixel

// Press areas: the nearest (smallest z) takes a press.
constexpr float kBoardZ = 10, kToggleZ = -10, kIntroZ = -20, kPlayZ = -21;

GameObject* worldObject(GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
    return ui::object(parent, name, {0.5f, 0.5f}, at, size);
}

Image* quietImage(GameObject* o, const std::string& picture, Color tint, float sliced = 1.0f) {
    Image* img = ui::addImage(o, picture, tint, sliced);
    img->raycastTarget = false;
    return img;
}

void setZ(GameObject* o, float z) {
    const Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({p.x, p.y, z});
}

// A picture as the round places it: its states play on the child "Picture", whose scale rests
// at 1, so the copy's own scale (the grid step) stays the controller's.
void addPictureStates(Animator& animator) {
    AnimClip intro;
    intro.duration = 0.3f;
    intro.key(AnimProperty::Scale, {{0, 0.3f}, {0.3f, 1}}, "Picture", Ease::Back);
    animator.addState("Intro", intro);
    AnimClip hint; // two big pulses with a wiggle: here I am
    hint.duration = 1.2f;
    hint.key(AnimProperty::Scale, {{0, 1}, {0.3f, 1.8f}, {0.6f, 1}, {0.9f, 1.8f}, {1.2f, 1}}, "Picture");
    hint.key(AnimProperty::Rotation, {{0, 0}, {0.15f, -14}, {0.45f, 14}, {0.75f, -14}, {1.05f, 14}, {1.2f, 0}}, "Picture");
    animator.addState("Hint", hint);
    AnimClip find; // grows and fades away
    find.duration = 0.5f;
    find.key(AnimProperty::Scale, {{0, 1}, {0.15f, 1.6f}, {0.5f, 2.4f}}, "Picture", Ease::Out);
    find.key(AnimProperty::Alpha, {{0, 1}, {0.2f, 1}, {0.5f, 0}}, "Picture");
    animator.addState("Find", find);
    AnimClip icon; // the icon of a found copy pops away
    icon.duration = 0.1f;
    icon.key(AnimProperty::Scale, {{0, 1}, {0.05f, 1.4f}, {0.1f, 0}}, "Picture");
    animator.addState("Icon", icon);
}

GameObject* pictureTemplate(GameObject* parent, const std::string& name) {
    GameObject* root = worldObject(parent, name, {0, 0}, {kTemplateSize, kTemplateSize});
    root->addComponent<HiddenObject>();
    addPictureStates(*root->addComponent<Animator>());
    GameObject* picture = ui::stretched(root, "Picture");
    // Its picture comes with the first round that shows it (FindGame::createLevel), so a visit
    // makes and holds only what its rounds show.
    Image* img = picture->addComponent<Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    return root;
}

// A text with its shadow child. The text's soft outline draws the shadow; the child keeps the
// same words (written together by setTextWithShadow) and draws nothing of its own.
GameObject* shadowedText(GameObject* parent, const std::string& name, Vec2 size, float fontSize, Color color,
                         const std::string& text) {
    // Laid out in hundredths of a world unit and scaled back: best fit sizes fonts in steps
    // of one unit, which a world unit is far too coarse for.
    constexpr float k = 100;
    GameObject* o = worldObject(parent, name, {0, 0}, size * k);
    o->transform().setLocalScale(1 / k);
    fontSize *= k;
    Text* t = ui::addText(o, text, fontSize, color);
    t->bestFit = true;
    t->minSize = fontSize * 0.5f;
    t->wrap = false;
    t->outlineColor = colors::outline;
    t->outlineWidth = fontSize * 0.08f;
    GameObject* shadow = ui::stretched(o, "Shadow");
    ui::addText(shadow, text, fontSize, Color::clear());
    return o;
}

struct TopBarParts {
    GameObject* bar = nullptr;
    GameObject* base = nullptr;
    GameObject* toggle = nullptr;
};

TopBarParts buildTopBar(GameObject* world, GameObject* meters) {
    TopBarParts parts;
    parts.bar = worldObject(world, "TopBar", {0, 4}, {0, 0});
    parts.base = worldObject(parts.bar, "Base", {0, 0}, {0, 0});
    GameObject* base = parts.base;

    GameObject* findPanel = worldObject(base, "FindPanel", {0, 0}, {5.95f, 1.3f});
    quietImage(findPanel, "ui:round", Color::white().withAlpha(0.92f), kSliced);
    // Clear of the pill's rounded end on the left and of the glass on the right.
    shadowedText(base, "FindObjectText", {2.45f, 1.0f}, 0.44f, Color::white(), "FIND");
    GameObject* glass = worldObject(base, "GlassIcon", {0, 0}, {0.8f, 0.8f});
    ui::addPicture(glass, "magnifying_glass");

    // The overall meter of the shell, made smaller to sit in the bar. The bar places it, so it
    // drops the shell's fit to the canvas (which would set its scale in canvas units).
    meters->setParent(base, false);
    if (auto* fit = meters->getComponent<ui::ShapeLayout>()) meters->removeComponent(fit);
    if (auto* rt = meters->getComponent<RectTransform>()) {
        const Vec2 size = rt->size();
        rt->setAnchor({0.5f, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchoredPosition({0, 0});
        meters->transform().setLocalScale(4.6f / size.x);
    }

    GameObject* timerPanel = worldObject(base, "TimerPanel", {0, 0}, {2.2f, 1.3f});
    quietImage(timerPanel, "ui:round", Color::white().withAlpha(0.92f), kSliced);
    GameObject* clock = worldObject(base, "TimerClock", {0, 0}, {0.85f, 0.85f});
    ui::addPicture(clock, "alarm_clock");
    auto* blink = clock->addComponent<AnimateColors>();
    blink->colorList = {Color::white(), Color::rgba8(255, 90, 90)};
    blink->changeTime = 0.25f;
    blink->changeSpeed = 12;
    blink->isPaused = true;
    shadowedText(base, "TimerText", {1.2f, 1.0f}, 0.62f, Color::white(), "00");

    GameObject* toggle = worldObject(base, "SoundToggle", {0, 0}, {0.95f, 0.95f});
    ui::addPicture(toggle, "bell");
    auto* area = toggle->addComponent<BoxShape>();
    area->size = {1.1f, 1.1f};
    area->isTrigger = true;
    setZ(toggle, kToggleZ);
    parts.toggle = toggle;
    return parts;
}

// Before the first round: what to do, and the big play button that starts the countdown.
GameObject* buildIntro(GameObject* canvas, GameObject* controller) {
    GameObject* intro = ui::object(canvas, "Intro", {0.5f, 0.5f}, {0, -40}, {600, 300});
    // The panel keeps to the window's width (a portrait phone is about 400 units wide).
    ui::onCanvasShape(intro, [intro](Vec2 size) { ui::setScale(intro, ui::fitScale({600, 300}, {size.x - 24, size.y})); });
    quietImage(intro, "ui:panel", Color::white().withAlpha(0.96f), 0.8f);
    auto* block = intro->addComponent<BoxShape>(); // presses on the panel go nowhere
    block->size = {600, 300};
    block->isTrigger = true;
    setZ(intro, kIntroZ);
    GameObject* text = ui::object(intro, "Text", {0.5f, 1}, {0, -22}, {560, 110});
    ui::addText(text,
                localized("在时间用完之前找到藏起来的图片!", "¡Encuentra los dibujos escondidos antes de que se acabe el tiempo!",
                          "Encontre as figuras escondidas antes que o tempo acabe!"),
                34, colors::ink);
    GameObject* play = ui::object(intro, "Play", {0.5f, 0}, {0, 28}, {200, 130});
    quietImage(play, "ui:button", colors::green, 0.7f);
    GameObject* icon = ui::stretched(play, "Icon", 30);
    ui::addIcon(icon, "play")->raycastTarget = false;
    ui::addPulse(play, 0.06f, 1.4f);
    auto* area = play->addComponent<BoxShape>();
    area->size = {200, 130};
    area->offset = {0, 65}; // the button's origin is its bottom edge (its pivot): the area covers the drawing
    area->isTrigger = true;
    setZ(play, kPlayZ - kIntroZ);
    auto* button = play->addComponent<FunctionButton>();
    button->functionTarget = controller;
    button->functionName = "StartTimer";
    button->soundSource = controller;
    button->soundClick = "tap";
    return intro;
}

void buildMusic() {
    GameObject* music = GameObject::create("Music");
    music->setTag("Music");
    music->addComponent<GlobalMusic>();
    auto* player = music->addComponent<AudioSource>();
    player->clip = "music";
    player->loop = true;
    player->playOnAwake = true;
    player->volume = 0.6f;
}

} // namespace

void buildScene() {
    const int difficulty = Selection::difficulty;
    GameObject* canvas = buildGameCanvas("Canvas", kBackground);
    canvas->find("Background")->getComponent<Image>()->raycastTarget = false;

    // The world: a view scaled so that its units are world units (see ScreenShapeFit).
    GameObject* world = worldObject(canvas, "World", {0, 0}, {0, 0});
    GameObject* backdrop = worldObject(world, "Backdrop", {0, 0}, {1, 1});
    quietImage(backdrop, "ui:white", kBackground);
    GameObject* board = worldObject(world, "Board", {0, 0}, {15, 8});
    quietImage(board, "ui:round", kBoard, kSliced);
    auto* boardArea = board->addComponent<BoxShape>();
    boardArea->isTrigger = true;
    setZ(board, kBoardZ);
    GameObject* edgeBottom = worldObject(world, "EdgeBottom", {0, -4}, {0, 0});
    GameObject* edgeLeft = worldObject(world, "EdgeLeft", {-7.7f, 0}, {0, 0});
    GameObject* edgeRight = worldObject(world, "EdgeRight", {7.7f, 0}, {0, 0});
    GameObject* edgeTop = worldObject(world, "EdgeTop", {0, 3.2f}, {0, 0});
    GameMeterRefs meters = buildGameMeters(canvas, {.roundMeter = false});
    TopBarParts bar = buildTopBar(world, meters.root);

    // The templates of the difficulty's pictures, out of sight.
    GameObject* templates = worldObject(canvas, "Templates", {0, 0}, {0, 0});
    std::map<std::string, GameObject*> byName;
    for (const std::string& name : setPictures(difficulty)) byName[name] = pictureTemplate(templates, name);
    templates->setActive(false);

    GameObject* controller = GameObject::create("Game6_Find", canvas);
    controller->setTag(kControllerTag);
    controller->addComponent<AudioSource>();
    auto* game = controller->addComponent<FindGame>();
    auto* shake = controller->addComponent<ShakeTarget>();
    shake->shakeTarget = world;
    shake->strength = {9, 9, 0};
    shake->shakeTime = 0.5f;
    for (const PictureSet& set : pictureSetsFor(difficulty)) {
        FindGame::PictureTemplates list;
        for (const std::string& name : set) list.push_back(byName[name]);
        game->objectSets.push_back(std::move(list));
    }
    game->view = world;
    game->edgeTop = edgeTop;
    game->edgeBottom = edgeBottom;
    game->edgeLeft = edgeLeft;
    game->edgeRight = edgeRight;
    game->topBar = bar.bar;
    game->objectClickRadius = 0.5f;
    game->iconsGap = 0.78f;
    game->iconScale = 0.66f;
    game->progress = meters.progress;
    game->progressMarker = meters.overallMeter;

    // A press on the board that finds nothing costs time.
    auto* miss = board->addComponent<FunctionButton>();
    miss->functionTarget = controller;
    miss->functionName = "Error";
    miss->clickEffect = false;
    miss->soundSource = controller;
    miss->soundClick = "wrong";

    auto* fit = world->addComponent<ScreenShapeFit>();
    fit->view = world;
    fit->backgroundObject = backdrop;
    fit->topBarObject = bar.bar;
    fit->edgeBottom = edgeBottom;
    fit->edgeLeft = edgeLeft;
    fit->edgeRight = edgeRight;
    fit->edgeTop = edgeTop;
    fit->areaObject = board;

    game->introLayer = buildIntro(canvas, controller);
    bar.toggle->addComponent<SoundToggle>()->soundObject = controller;

    // Every press lands here first and goes to the nearest press area under it.
    GameObject* presses = ui::stretched(canvas, "Presses");
    presses->setTag(ui::kPressCatcherTag);
    presses->addComponent<Image>()->color = Color::clear();
    presses->addComponent<common::PressRouter>();

    buildMusic();
    buildExitButton(canvas);
    game->winLayer = buildResultOverlay().layer;
}

} // namespace zintaro::find
