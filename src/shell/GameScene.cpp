/*
 * Builds the pieces that game screens share: the canvas, the result overlays with their confetti,
 * the meters, the top band and the exit button. Each builder creates its objects in code and hands
 * back the few pointers a game needs later. What depends on the window's shape is placed in
 * callbacks given to ui::onCanvasShape, which work from the canvas size alone, so nothing is
 * arranged per frame. Layers that appear later are built at once and left inactive; activating
 * them is the job of the game or the overlay script. The pieces are tied together by canvas orders
 * and by the space kept free for the corner buttons.
 */
#include "shell/GameScene.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/Localized.h"
#include "shell/OverlayParticles.h"

namespace zintaro {
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;
namespace colors = ui::colors;

namespace {
// The win dim sits one below this order and the overlays at 50 and 51, which keeps the confetti
// between them.
constexpr int kCelebrationOrder = 45;

// A white rounded bar of the given size, to be tinted; a filled image of it keeps its ends round.
engine::PictureRef barPicture(int width, int height) {
    // Kept for the life of the process, so bars of the same size share one picture.
    static std::map<std::pair<int, int>, engine::PictureRef> cache;
    const auto key = std::make_pair(width, height);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Drawn at twice the asked size. The radius equals the asked height, which is half the drawn
    // height, so the ends are half circles: 560 × 40 is drawn as 1120 × 80 with radius 40.
    auto p = engine::Pictures::fromBitmap(
        "bar:" + std::to_string(width) + "x" + std::to_string(height),
        engine::ShapeRasterizer::roundedRect(width * 2, height * 2, static_cast<float>(height), engine::Rgba{255, 255, 255}));
    cache.emplace(key, p);
    return p;
}

Image* addBar(GameObject* o, Vec2 size, Color color, bool filled) {
    auto* img = o->addComponent<Image>();
    img->picture = barPicture(static_cast<int>(size.x), static_cast<int>(size.y));
    img->color = color;
    // Bars only show a value, so touches must pass through to whatever lies beneath.
    img->raycastTarget = false;
    if (filled) {
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Horizontal;
        img->fillOrigin = 0;
    }
    return img;
}

constexpr float kExitInset = 18, kExitSize = 96; // the exit button's place at the top-left

// Keeps the meters clear of the exit button and on screen: on a canvas too narrow for them
// centred, they shrink into the space right of the button. Arranged when the canvas changes
// shape, not every frame.
void fitMeters(GameObject* root, float width) {
    ui::onCanvasShape(root, [root, width](Vec2 canvas) {
        auto* rt = root->getComponent<engine::RectTransform>();
        if (!rt || width <= 0) return;
        // left is 18 + 96 + 10 = 124, the exit button's right edge plus a gap. Centred meters need
        // that much free on both sides, as the space is symmetrical.
        constexpr float left = kExitInset + kExitSize + 10, right = 8;
        float scale = 1, x = 0;
        if (width > canvas.x - 2 * left) {
            // For the 680 wide meters this starts below a canvas width of 928. At 800 the scale is
            // (800 - 124 - 8) / 680 = 0.98, and x = 58 is the middle of the free space measured
            // from the canvas centre.
            scale = std::clamp((canvas.x - left - right) / width, 0.1f, 1.0f);
            x = (left - right) / 2;
        }
        rt->setAnchoredPosition({x, rt->anchoredPosition.y});
        root->transform().setLocalScale({scale, scale, 1});
    });
}

bool sceneHasParticles() {
    bool found = false;
    engine::Runtime::current().visit([&](GameObject& o) {
        // Without the test of found, a later object could overwrite an earlier hit with false.
        // Destroyed objects are passed over, so a player on its way out does not count.
        if (found || o.destroyed()) return false;
        found = o.getComponent<ParticlesPlayer>() != nullptr;
        return !found;
    });
    return found;
}
} // namespace

GameObject* buildGameCanvas(const std::string& name, Color background) {
    GameObject* canvas = engine::Canvas::create(name);
    GameObject* bg = ui::stretched(canvas, "Background");
    auto* img = bg->addComponent<Image>();
    img->color = background;
    return canvas;
}

void buildCelebrationParticles() {
    // A scene gets one celebration however many callers ask for it; a second call changes nothing.
    if (sceneHasParticles()) return;
    // Over the game and the win overlay's dim, under the overlays' praise and buttons.
    GameObject* canvas = engine::Canvas::create("Celebration", kCelebrationOrder);
    GameObject* node = ui::object(canvas, "ParticleNode", {0.5f, 0}, {0, -10}, {10, 10});
    auto* emitter = node->addComponent<engine::ParticleEmitter>();
    emitter->rate = 70;
    emitter->speed = {650, 1050};
    emitter->spreadDegrees = 40;
    emitter->lifetime = {2.0f, 3.0f};
    emitter->size = {16, 32};
    emitter->gravity = -650;
    emitter->emitBox = {700, 0};
    auto* player = canvas->addComponent<ParticlesPlayer>();
    player->particles = emitter;
    auto* displayer = canvas->addComponent<ParticlesDisplayer>();
    displayer->imageNode = node;
}

// Both forms build the same praise and buttons, so the script's pointers to them are set either
// way. They differ in the dim, the cloud, the canvas order and showsPraise. The layer is returned
// inactive, ready to be kept as a game's winLayer, which openWinLayer activates.
ResultOverlay buildResultOverlay(OverlayForm form) {
    const bool win = form == OverlayForm::Win;
    if (win) buildCelebrationParticles();
    GameObject* canvas = engine::Canvas::create(win ? "WinCanvas" : "LoseCanvas", win ? 50 : 51);
    GameObject* layer = ui::stretched(canvas, win ? "WinLayer" : "LoseLayer");
    layer->addComponent<engine::AudioSource>();
    auto* script = layer->addComponent<WinScript>();
    script->showsPraise = win;
    if (win) {
        // The win overlay's dim lies under the celebration, so the confetti never hides a button.
        GameObject* dimLayer = engine::Canvas::create("WinDim", kCelebrationOrder - 1);
        ui::blocker(dimLayer, "Dim", colors::dim);
        dimLayer->setActive(false);
        // This dim is on its own canvas, not under the layer, so activating the layer does not
        // reach it. The script needs the pointer to switch it.
        script->dim = dimLayer;
    } else {
        ui::blocker(layer, "Dim", Color::rgba8(20, 24, 60, 170));
    }

    // The praise: a big shining star behind the text.
    constexpr Vec2 kPraise{900, 360};
    GameObject* praiseText = ui::object(layer, "TextWin", {0.5f, 0.5f}, {0, 40}, kPraise);
    GameObject* star = ui::object(praiseText, "Star", {0.5f, 0.5f}, {0, 56}, {250, 250});
    ui::addPicture(star, "shining_star");
    ui::addPulse(star, 0.1f, 1.2f);
    GameObject* text = ui::object(praiseText, "Text", {0.5f, 0.5f}, {0, -124}, {880, 130});
    ui::addText(text, localized("干得好!", "¡BIEN HECHO!", "BEM FEITO!"), 96);
    script->praiseText = praiseText;

    // Stays null in the win form; the shape callback below tests for it.
    GameObject* cloud = nullptr;
    if (!win) {
        // No words when a round is lost: a calm little cloud that wobbles, then the buttons.
        cloud = ui::object(layer, "Cloud", {0.5f, 0.5f}, {0, 90}, {220, 220});
        ui::addPicture(cloud, "cloud");
        ui::addBob(cloud, 14, 2.0f);
    }

    GameObject* menu = ui::object(layer, "MenuExit", {0.5f, 0.5f}, {0, -40}, {660, 240});
    ui::addImage(menu, "ui:panel", Color::white().withAlpha(0.95f));
    // The click handlers hold a raw pointer to the script. It sits on the layer that contains
    // these buttons, so the two belong to the same tree.
    auto cont = ui::bigButton(menu, "Continue", {0.5f, 0.5f}, {-160, 0}, {280, 170}, colors::green, "", "",
                              [script] { script->clickContinue(); });
    GameObject* playIcon = ui::object(cont.object, "Icon", {0.5f, 0.5f}, {0, 22}, {84, 84});
    ui::addIcon(playIcon, "play");
    GameObject* contLabel = ui::object(cont.object, "Text", {0.5f, 0}, {0, 14}, {250, 50});
    script->continueLabel = ui::addText(contLabel, localized("继续", "Continuar", "Continuar"), 36);
    auto exit = ui::bigButton(menu, "Exit", {0.5f, 0.5f}, {160, 0}, {280, 170}, colors::orange, "", "",
                              [script] { script->returnToMainMenu(); });
    GameObject* home = ui::object(exit.object, "Icon", {0.5f, 0.5f}, {0, 22}, {92, 92});
    ui::addPicture(home, "house");
    GameObject* exitLabel = ui::object(exit.object, "Text", {0.5f, 0}, {0, 14}, {250, 50});
    script->exitLabel = ui::addText(exitLabel, localized("退出", "Salir", "Sair"), 36);
    // Hidden on its own, so showing the layer does not yet show the buttons; the script gets the
    // panel to reveal it.
    menu->setActive(false);
    script->buttonsPanel = menu;

    // Side by side on landscape windows; one over the other on narrow ones. Scaled to fit.
    ui::onCanvasShape(canvas, [praiseText, cloud, menu, kPraise, cont = cont.object, exit = exit.object](Vec2 size) {
        const bool narrow = size.x < ui::kNarrowCanvas;
        ui::setScale(praiseText, ui::fitScale(kPraise, {size.x - 24, size.y - 24}));
        // Each button is 280 × 170. Side by side at ±160 they span 600 of the 660 width; stacked
        // at ±100 they span 370 of the 420 height.
        const Vec2 panel = narrow ? Vec2{320, 420} : Vec2{660, 240};
        ui::place(menu, {0.5f, 0.5f}, {0, -40}, panel);
        // The panel's centre is 40 below the canvas centre. Taking 120 off the height covers that
        // drop twice and leaves 20 free at the bottom when height sets the scale.
        ui::setScale(menu, ui::fitScale(panel, {size.x - 24, size.y - 120}));
        ui::place(cont, {0.5f, 0.5f}, narrow ? Vec2{0, 100} : Vec2{-160, 0}, {280, 170});
        ui::place(exit, {0.5f, 0.5f}, narrow ? Vec2{0, -100} : Vec2{160, 0}, {280, 170});
        // The stacked panel reaches up to -40 + 210 = 170 at full scale. The smaller cloud at 250
        // ends at 250 - 70 = 180, just above it.
        if (cloud) ui::place(cloud, {0.5f, 0.5f}, {0, narrow ? 250.0f : 90.0f}, {narrow ? 140.0f : 220.0f, narrow ? 140.0f : 220.0f});
    });

    layer->setActive(false);
    return {layer, script};
}

GameMeterRefs buildGameMeters(GameObject* canvas, const MeterOptions& options) {
    GameMeterRefs refs;
    constexpr float width = 560;
    GameObject* root = ui::object(canvas, "Meters", {0.5f, 1}, {0, -14}, {width + 120, 96});
    fitMeters(root, width + 120);
    refs.root = root;
    // Without a round meter the round share stays 0, and addProgress then runs its minimum of one
    // step.
    refs.progress = GameProgress(options.roundMeter, options.overallStart);

    // The overall meter: a golden bar that ends in a star.
    constexpr Vec2 overallSize{width, 40};
    GameObject* overall = ui::object(root, "Overall", {0.5f, 1}, {-20, -4}, overallSize);
    addBar(overall, overallSize, Color::rgba8(40, 50, 110, 90), false);
    GameObject* overallFill = ui::stretched(overall, "Fill", 4);
    // The picture is made for the bar less the 4 inset on each side, 552 × 32, so the rounded ends
    // keep their shape.
    refs.overallMeter = addBar(overallFill, {overallSize.x - 8, overallSize.y - 8}, colors::yellow, true);
    refs.overallMeter->setFillAmount(options.overallStart);
    GameObject* star = ui::object(root, "Star", {0.5f, 1}, {width / 2 + 24, 2}, {68, 68});
    ui::addPicture(star, "shining_star");

    // The round meter: the time left, with a clock in front.
    constexpr Vec2 roundSize{width - 80, 24};
    GameObject* round = nullptr;
    if (options.roundMeter) {
        round = ui::object(root, "Round", {0.5f, 1}, {20, -58}, roundSize);
        addBar(round, roundSize, Color::rgba8(40, 50, 110, 90), false);
        GameObject* roundFill = ui::stretched(round, "Fill", 3);
        refs.roundMeter = addBar(roundFill, {roundSize.x - 6, roundSize.y - 6}, colors::green, true);
        refs.roundMeter->setFillAmount(1);
        GameObject* clock = ui::object(root, "Clock", {0.5f, 1}, {-width / 2 + 26, -48}, {44, 44});
        ui::addPicture(clock, "alarm_clock");
    }

    // One star per transfer step, flying from the round meter up into the overall meter.
    GameObject* along = round ? round : overall;
    const float span = round ? roundSize.x : overallSize.x;
    for (int i = 0; i < 10; ++i) {
        // Puts each star at the middle of its tenth of the bar. For a span of 480 they run from
        // -216 to 216, 48 apart.
        const float x = -span / 2 + span * (i + 0.5f) / 10;
        GameObject* s = ui::object(along, "progress_animation" + std::to_string(i), {0.5f, 0.5f}, {x, 0}, {34, 34});
        auto* img = s->addComponent<Image>();
        img->picture = ui::icon("star");
        img->color = colors::sun;
        img->raycastTarget = false;
        auto* anim = s->addComponent<engine::Animator>();
        engine::AnimClip fly;
        // A flight lasts 0.6 s and addProgress starts a star every 0.25 s, so up to three are in
        // the air together.
        fly.duration = 0.6f;
        fly.key(engine::AnimProperty::Scale, {{0, 0.2f}, {0.2f, 1.4f}, {0.6f, 0.7f}});
        fly.key(engine::AnimProperty::PositionY, {{0, 0}, {0.6f, round ? 54.0f : 20.0f}});
        fly.key(engine::AnimProperty::Alpha, {{0, 1}, {0.4f, 1}, {0.6f, 0}});
        anim->addState("Fly", fly);
        anim->defaultState = "Fly";
        s->setActive(false);
        // The order matters: addProgress activates by index, which lights the stars from left to
        // right.
        refs.progressStars.push_back(s);
    }
    return refs;
}

namespace {
// These repeat the exit button's inset and size from kExitInset and kExitSize; change them
// together or the band will no longer clear the button.
constexpr float kCornerTop = 14, kCornerButton = 96, kExitRight = 18 + kCornerButton + 10;

struct BandPlace {
    float x = 0, y = 0, scale = 1, height = kTopBand;
};

// Tries three layouts in turn: centred, squeezed beside the corner buttons, then a second row.
// Take a piece 500 wide with no right corner, so left is 124 and right 18. It stays centred from
// width 748 up and is squeezed from 502 up. At 600 the scale is 458 / 500 = 0.92 and x is 53.
// Below 502 it moves to the second row.
BandPlace placeBand(const TopBand& band, float width) {
    BandPlace out;
    if (!band.centre) return out;
    const auto* rt = band.centre->getComponent<engine::RectTransform>();
    const float rowY = rt ? rt->anchoredPosition.y : -kCornerTop;
    // A width of at least 1 keeps the divisions below from dividing by zero.
    const float c = std::max(1.0f, band.centreSize.x);
    const float left = kExitRight, right = band.rightCorner > 0 ? band.rightCorner + 10 : 18;
    if (width / 2 - c / 2 >= std::max(left, right)) {
        out.y = rowY;
        return out;
    }
    const float room = width - left - right;
    // Below 72% the piece would get too small beside the buttons, so it gets a row of its own.
    if (room / c >= 0.72f) {
        out.x = (left - right) / 2;
        out.y = rowY;
        out.scale = std::min(1.0f, room / c);
        return out;
    }
    // A second row under the corner buttons, as wide as the window allows.
    out.y = -(kCornerTop + kCornerButton + 8);
    out.scale = std::min(1.0f, (width - 24) / c);
    // Only this case changes the height: the row's top at 118, the scaled piece and a gap of 8.
    out.height = kCornerTop + kCornerButton + 8 + band.centreSize.y * out.scale + 8;
    return out;
}
} // namespace

// Gives the height for a width without moving anything.
float topBandHeight(const TopBand& band, float canvasWidth) { return placeBand(band, canvasWidth).height; }

float fitTopBand(GameObject* canvas, const TopBand& band) {
    // The row position the centre piece was built at is its place on wide windows.
    const float rowY = band.centre && band.centre->getComponent<engine::RectTransform>()
                           ? band.centre->getComponent<engine::RectTransform>()->anchoredPosition.y
                           : -kCornerTop;
    // The callback runs after this call has returned, so it holds its own copy of the band, not
    // the caller's reference.
    TopBand kept = band;
    ui::onCanvasShape(canvas, [kept, rowY](Vec2 size) {
        BandPlace p = placeBand(kept, size.x);
        if (kept.centre) {
            // placeBand reads the piece's present position, which an earlier second-row layout may
            // have set to -118. The one-row cases leave height at its default, so the exact
            // comparison holds and the built position is put back.
            if (p.height == kTopBand) p.y = rowY;
            if (auto* rt = kept.centre->getComponent<engine::RectTransform>()) rt->setAnchoredPosition({p.x, p.y});
            ui::setScale(kept.centre, p.scale);
        }
        // The board's top follows the band's height, so a second row pushes the board down instead
        // of covering it.
        ui::inset(kept.board, kept.boardInset, 8, kept.boardInset, p.height + kept.extraTop);
    });
    // This is the height for the canvas as it is now; later changes of shape move the board
    // through the callback, not through this value.
    return placeBand(band, engine::Canvas::size().x).height;
}

// Uses the same inset and size that fitMeters keeps clear. The returned component handles the
// touch, so a caller can reach the same exit action.
Exit* buildExitButton(GameObject* canvas) {
    GameObject* o = ui::object(canvas, "ExitButton", {0, 1}, {kExitInset, -14}, {kExitSize, kExitSize});
    ui::addImage(o, "ui:button", colors::orange, 0.8f);
    auto* exit = o->addComponent<Exit>();
    ui::addButton(o, [exit] { exit->onTouchExit(); });
    GameObject* pic = ui::stretched(o, "Picture", 14);
    ui::addPicture(pic, "house");
    return exit;
}

} // namespace zintaro
