// The Cups scene. The cups stand on a table in table units: slot i of n at anchored x
// (i - (n - 1) / 2) × kSlot, and the table is scaled to the window (StageFit), so the swaps,
// which tween anchored x between the slots, look the same on every window shape. A cup's
// "Cup" child rests at y -80 (its rim on the table, over the ball) and is lifted to 100.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "games/common/CardSceneParts.h"
#include "games/common/NotNow.h"
#include "games/common/PictureGameParts.h"
#include "games/common/StageFit.h"
#include "games/cups/CupsGame.h"
#include "games/cups/CupsScene.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/Selection.h"
#include "shell/UiKit.h"

namespace zintaro::cups {

using namespace engine;

namespace {

constexpr float kSlot = 230;               // from one slot to the next
constexpr Vec2 kCupSize{190, 270};         // a cup's tap area: the cup at rest and the ball under it
constexpr Vec2 kCupPicture{190, 210};
constexpr float kBallSize = 96;
constexpr float kTableHeight = 440;        // room for a lifted cup above the table line
constexpr float kPillRoom = 72;            // and, above that, for the prompt pill over the table
constexpr float kTableLine = 50;           // the table line above the table's bottom

// An upside-down cup: a red body that widens toward the rim, a knob on top, a white band and a
// darker rim, lit from the left. Drawn once at twice its size.
PictureRef cupPicture() {
    static const PictureRef picture = [] {
        constexpr int w = 380, h = 420, top = 44, rimTop = 352, bottom = 412;
        constexpr float topHalf = 112, bottomHalf = 170, cx = w / 2.0f;
        Bitmap b(w, h);
        b.draw(ShapeRasterizer::circle(76, Rgba::hex(0xC92A2A)), static_cast<int>(cx) - 38, 6);
        for (int y = top; y < rimTop; ++y) {
            const float t = static_cast<float>(y - top) / (rimTop - top);
            const float half = topHalf + (bottomHalf - topHalf) * t;
            const bool band = y >= 150 && y < 196;
            for (int x = 0; x < w; ++x) {
                const float dx = x - cx;
                const float cover = std::clamp(half - std::fabs(dx) + 0.5f, 0.0f, 1.0f);
                if (cover <= 0) continue;
                // Lit from the left: lighter there, darker toward the right edge.
                const float light = std::clamp(0.5f - dx / (2 * half), 0.0f, 1.0f);
                const float shade = 0.78f + 0.34f * light - (std::fabs(dx - -half * 0.45f) < half * 0.12f ? -0.12f : 0.0f);
                const Rgba base = band ? Rgba{255, 244, 230} : Rgba::hex(0xF03E3E);
                auto channel = [&](uint8_t c) { return static_cast<uint8_t>(std::clamp(c * shade, 0.0f, 255.0f)); };
                b.blend(x, y, Rgba{channel(base.r), channel(base.g), channel(base.b), static_cast<uint8_t>(255 * cover)});
            }
        }
        b.draw(ShapeRasterizer::roundedRect(w - 8, bottom - rimTop, 24, Rgba::hex(0xC92A2A)), 4, rimTop);
        b.draw(ShapeRasterizer::roundedRect(w - 60, 14, 7, Rgba{255, 255, 255, 90}), 30, rimTop + 10);
        return Pictures::fromBitmap("cups:cup", std::move(b));
    }();
    return picture;
}

void addBallStates(GameObject* ball) {
    auto* anim = ball->addComponent<Animator>();
    AnimClip found; // the ball hops for joy when it is found
    found.duration = 1.8f; // the stars go before the cup comes down again
    found.key(AnimProperty::PositionY, {{0, 4}, {0.3f, 4}, {0.5f, 60}, {0.7f, 4}, {0.8f, 16}, {0.9f, 4}});
    found.key(AnimProperty::Scale, {{0, 1}, {0.3f, 1}, {0.5f, 1.15f}, {0.9f, 1}});
    found.key(AnimProperty::Active, {{0, 0}, {0.45f, 1}, {1.8f, 0}}, "Estrellas");
    anim->addState("Bien", found);
    GameObject* stars = ui::object(ball, "Estrellas", {0.5f, 0.5f}, {0, 10}, {200, 120});
    for (int i = 0; i < 3; ++i) {
        GameObject* star = ui::object(stars, "Estrella", {0.5f, 0.5f}, {(i - 1) * 70.0f, i == 1 ? 50.0f : 20.0f}, {48, 48});
        ui::addIcon(star, "star", ui::colors::sun);
        ui::addPulse(star, 0.25f, 0.5f);
    }
    stars->setActive(false);
}

// Cup i: the tap area (a clear image with the button), the shadow, the ball, the cross and
// the cup over them.
GameObject* makeCup(GameObject* table, int i, float x, CupsGame* game) {
    GameObject* cup = ui::object(table, "Cup" + std::to_string(i), {0.5f, 0}, {x, kTableLine}, kCupSize);
    cup->getComponent<RectTransform>()->setPivot({0.5f, 0});
    ui::addImage(cup, "ui:white", Color::clear());
    ui::addButton(cup, [game, i] { game->onClickCup(i); }, "");

    GameObject* shadow = ui::object(cup, "Sombra", {0.5f, 0}, {0, 2}, {230, 52});
    ui::addImage(shadow, "ui:circle", Color::rgba8(40, 50, 110, 60))->raycastTarget = false;
    GameObject* ball = ui::object(cup, "Ball", {0.5f, 0}, {0, 4}, {kBallSize, kBallSize});
    ball->getComponent<RectTransform>()->setPivot({0.5f, 0});
    ui::addPicture(ball, "ball");
    addBallStates(ball);
    ball->setActive(false);
    // Where the ball is not, a wrong choice shows a cross on the empty table.
    GameObject* mark = ui::object(cup, "Mal", {0.5f, 0}, {0, 4 + kBallSize / 2}, {84, 84});
    ui::addImage(mark, "ui:circle", ui::colors::red)->raycastTarget = false;
    GameObject* cross = ui::stretched(mark, "Icono", 14);
    ui::addIcon(cross, "cross");
    mark->setActive(false);
    // The cup's anchor lies 80 above the cup's bottom, so at rest (-80) its rim meets the table.
    GameObject* body = ui::object(cup, "Cup", {0.5f, -CupsGame::kDownY / kCupSize.y}, {0, CupsGame::kDownY}, kCupPicture);
    body->getComponent<RectTransform>()->setPivot({0.5f, 0});
    auto* picture = ui::addImage(body, "ui:white");
    picture->picture = cupPicture();
    picture->raycastTarget = false;
    return cup;
}

int cupCountFor(int difficulty) { return difficulty == 1 || difficulty == 2 ? 3 : 4; }

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(Color::rgba8(255, 236, 240));
    GameObject* area = common::boardArea(canvas, 12, 12, 12, kTopBand + 12);

    const int n = cupCountFor(Selection::difficulty);
    // The stage keeps the pill's room above a lifted cup, so "look well" never covers it.
    GameObject* table = ui::object(area, "Table", {0.5f, 0.5f}, {0, 0}, {n * kSlot, kTableHeight + kPillRoom});
    auto* fit = table->addComponent<common::StageFit>();
    fit->designSize = {n * kSlot, kTableHeight + kPillRoom};
    fit->maxScale = 1.0f; // a lifted cup stays clear of the prompt above the table
    GameObject* cloth = ui::object(table, "Tablecloth", {0.5f, 0}, {0, 0}, {n * kSlot, kTableLine + 14});
    cloth->getComponent<RectTransform>()->setPivot({0.5f, 0});
    ui::addImage(cloth, "ui:round", Color::rgba8(250, 176, 5), 0.3f)->raycastTarget = false;

    GameObject* controller = GameObject::create("Game12_Cup", canvas);
    controller->addComponent<AudioSource>();
    auto* game = controller->addComponent<CupsGame>();
    for (int i = 0; i < n; ++i) game->cups.push_back(makeCup(table, i, (i - (n - 1) / 2.0f) * kSlot, game));

    // While the ball is shown and the cups mix, the cover over the table takes every tap: it
    // answers with the "not now" of every game, on the cup under the finger or its "look well" pill.
    GameObject* cover = ui::blocker(area, "NoTocar", Color::clear());
    GameObject* look = common::phasePill(cover, "Mira", localized("看好了!", "¡Mira bien!", "Olhe bem!"),
                                        ui::colors::orange, "star");
    look->getComponent<RectTransform>()->setAnchoredPosition({0, -36});
    look->setActive(true);
    common::addNotNowCover(*cover, game->cups, look);
    cover->addComponent<AudioSource>();
    cover->setActive(false);
    GameObject* choose = common::phasePill(area, "Elige", localized("球在哪里?", "¿Dónde está la pelota?", "Onde está a bola?"),
                                          ui::colors::blue, "heart");
    choose->getComponent<RectTransform>()->setAnchoredPosition({0, -36});
    choose->getComponent<RectTransform>()->setSize({460, 64});

    game->dontTouch = cover;
    game->choosePrompt = choose;
    common::addMeteredFrame(*game, canvas);
}

} // namespace zintaro::cups
