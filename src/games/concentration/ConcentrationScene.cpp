// The Concentration scene. Everything the ball passes lies on one track in track units: its
// anchored x is the ball's x of the game (a pass runs from -500 to 650, the target is at 356),
// measured from a point 600 units left of the track's right end. The track is scaled to the
// window (StageFit) with that end at the screen's right edge, so the target and the widest pipe
// are always in view, the ball leaves at the right, and on a narrow screen it enters later.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "games/common/CardSceneParts.h"
#include "games/common/PictureGameParts.h"
#include "games/common/StageFit.h"
#include "games/concentration/ConcentrationGame.h"
#include "games/concentration/ConcentrationScene.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/TouchScript.h"
#include "shell/UiKit.h"

namespace zintaro::concentration {

using namespace engine;

namespace {

constexpr float kTrackLeft = -500, kTrackRight = 600; // the x range of the track
constexpr float kTrackWidth = kTrackRight - kTrackLeft;
constexpr float kTrackHeight = 440;
constexpr float kLaneY = -10;        // the height the ball rolls at, from the track's middle
constexpr float kBallSize = 2 * ConcentrationGame::kBallRadius;
constexpr Vec2 kPipeSize{300, 150};  // at scale 1; the difficulty widens or narrows it
constexpr Color kTargetColor = Color::rgba8(240, 62, 62);

// A green pipe seen from the side: a round-ended body with a light band along the top and a
// darker one along the bottom, and a wider collar at each end. Drawn once, at twice its size.
PictureRef pipePicture() {
    static const PictureRef picture = [] {
        constexpr int w = 600, h = 300, collar = 64, inset = 34;
        Bitmap b(w, h);
        b.draw(ShapeRasterizer::roundedRect(w - 2 * collar + 40, h - 2 * inset, 30, Rgba::hex(0x51CF66)), collar - 20, inset);
        b.draw(ShapeRasterizer::roundedRect(w - 2 * collar + 40, 46, 22, Rgba{255, 255, 255, 110}), collar - 20, inset + 18);
        b.draw(ShapeRasterizer::roundedRect(w - 2 * collar + 40, 40, 20, Rgba{0, 60, 20, 60}), collar - 20, h - inset - 52);
        for (int x : {0, w - collar}) {
            b.draw(ShapeRasterizer::roundedRect(collar, h, 22, Rgba::hex(0x2F9E44)), x, 0);
            b.draw(ShapeRasterizer::roundedRect(collar - 20, 40, 16, Rgba{255, 255, 255, 110}), x + 10, 16);
        }
        return Pictures::fromBitmap("concentration:pipe", std::move(b));
    }();
    return picture;
}

// An object on the track placed by its centre, x in the game's terms.
GameObject* onTrack(GameObject* track, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* o = ui::object(track, name, {-kTrackLeft / kTrackWidth, 0.5f}, position, size);
    o->getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
    return o;
}

// While enabled the pipe turns see-through, so the child sees where the ball stopped, and
// glows softly; the game puts it back to opaque white afterwards.
void addPipeAnimation(GameObject* pipe) {
    auto* anim = pipe->addComponent<Animator>();
    AnimClip look;
    look.duration = 1.2f;
    look.loop = true;
    const Color clearWhite = Color::white().withAlpha(0.3f);
    const Color clearGold = Color::rgba8(255, 236, 153).withAlpha(0.45f);
    look.tint({{0, Color::white()}, {0.25f, clearWhite}, {0.6f, clearGold}, {0.95f, clearWhite}, {1.2f, clearWhite}});
    anim->addState("Mirar", look);
    anim->defaultState = "Mirar";
    anim->setEnabled(false);
}

// The points of a tap over the target: one star per point popping up, or a grey cloud for none.
GameObject* pointsView(GameObject* track) {
    GameObject* view = onTrack(track, "Puntos", {ConcentrationGame::kTargetX, kLaneY + 185}, {320, 90});
    for (int i = 0; i < 4; ++i) {
        GameObject* star = ui::object(view, "Punto" + std::to_string(i), {0.5f, 0.5f}, {(i - 1.5f) * 76, 0}, {72, 72});
        ui::addIcon(star, "star", ui::colors::sun);
        auto* anim = star->addComponent<Animator>();
        AnimClip pop; // one after the other, left to right
        const float from = 0.08f * i;
        pop.duration = from + 0.45f;
        pop.key(AnimProperty::Scale, {{0, 0}, {from, 0}, {from + 0.3f, 1.2f}, {from + 0.45f, 1}}, {}, Ease::Out);
        anim->addState("Pop", pop);
        anim->defaultState = "Pop";
    }
    GameObject* none = ui::object(view, "Cero", {0.5f, 0.5f}, {0, 0}, {96, 96});
    ui::addPicture(none, "cloud");
    ui::addBob(none, 8, 1.6f);
    view->setActive(false);
    return view;
}

// The hint: rings that ripple out from the target and a pill that says to tap now.
GameObject* hintLayer(GameObject* track) {
    GameObject* help = onTrack(track, "Ayuda", {ConcentrationGame::kTargetX, kLaneY}, {150, 150});
    GameObject* ripple = ui::stretched(help, "Onda");
    ui::addImage(ripple, "ui:ring", ui::colors::sun)->raycastTarget = false;
    auto* anim = ripple->addComponent<Animator>();
    AnimClip wave;
    wave.duration = 0.7f;
    wave.loop = true;
    wave.loopFor = ui::kDecorationSeconds; // in steps, like the pill's pulse
    wave.key(AnimProperty::Scale, {{0, 0.9f}, {0.7f, 1.6f}}, {}, Ease::Out);
    wave.key(AnimProperty::Alpha, {{0, 1}, {0.7f, 0}}, {}, Ease::Linear);
    anim->addState("Onda", wave);
    anim->defaultState = "Onda";
    GameObject* pill = ui::object(help, "Tocar", {0.5f, 0.5f}, {-60, -150}, {300, 72});
    ui::addImage(pill, "ui:round", ui::colors::orange, 0.5f)->raycastTarget = false;
    GameObject* label = ui::stretched(pill, "Text", 8);
    ui::addText(label, localized("现在点!", "¡Toca ya!", "Toca agora!"), 36);
    ui::addPulse(pill, 0.08f, 0.7f);
    help->setActive(false);
    return help;
}

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(Color::rgba8(220, 244, 255));
    GameObject* area = common::boardArea(canvas, 0, 0, 0, kTopBand);

    GameObject* track = ui::object(area, "Pista", {1, 0.5f}, {0, 0}, {kTrackWidth, kTrackHeight});
    auto* fit = track->addComponent<common::StageFit>();
    fit->designSize = {kTrackWidth, kTrackHeight};
    fit->mustShowWidth = 660; // from -60: the ball's approach to the target
    fit->maxScale = 1.15f;

    // The ground the ball rolls on, from beyond the left end to beyond the right one.
    GameObject* ground = onTrack(track, "Suelo", {100, kLaneY - kBallSize / 2 - 12}, {1400, 24});
    ui::addImage(ground, "ui:round", Color::rgba8(130, 201, 30), 0.2f)->raycastTarget = false;

    GameObject* ball = onTrack(track, "Pelota", {ConcentrationGame::kEndX, kLaneY}, {kBallSize, kBallSize});
    ui::addPicture(ball, "basketball");

    GameObject* pipe = onTrack(track, "Tubo", {ConcentrationGame::kTargetX, kLaneY}, kPipeSize);
    auto* pipeImage = pipe->addComponent<RawImage>();
    pipeImage->picture = pipePicture();
    pipeImage->raycastTarget = false;
    addPipeAnimation(pipe);

    // The target, drawn over the pipe so it shows even while the ball is hidden: a red ring on
    // the ball's lane and a bouncing arrow above the pipe.
    GameObject* target = onTrack(track, "Diana", {ConcentrationGame::kTargetX, kLaneY}, {kBallSize + 24, kBallSize + 24});
    ui::addImage(target, "ui:ring", kTargetColor)->raycastTarget = false;
    GameObject* dot = ui::object(target, "Centro", {0.5f, 0.5f}, {0, 0}, {18, 18});
    ui::addImage(dot, "ui:circle", kTargetColor)->raycastTarget = false;
    GameObject* arrow = onTrack(track, "Flecha", {ConcentrationGame::kTargetX, kLaneY + 118}, {76, 76});
    GameObject* arrowIcon = ui::stretched(arrow, "Icono");
    ui::addIcon(arrowIcon, "arrow", kTargetColor);
    arrowIcon->transform().setLocalRotation(-90);
    ui::addBob(arrow, 12, 1.0f);

    GameObject* help = hintLayer(track);
    GameObject* points = pointsView(track);

    GameObject* controller = GameObject::create("Game3_Concentration", canvas);
    controller->addComponent<AudioSource>();
    controller->addComponent<TouchScript>();
    auto* game = controller->addComponent<ConcentrationGame>();
    game->ball = ball;
    game->pipeRawImage = pipeImage;
    game->pipeAnimation = pipe->getComponent<Animator>();
    game->helpLayer = help;
    game->pointsView = points;

    common::addMeteredFrame(*game, canvas, false); // an overall meter only
}

} // namespace zintaro::concentration
