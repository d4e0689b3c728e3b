#include <algorithm>
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "shell/AdvertisingBridge.h"
#include "shell/GameScene.h"
#include "shell/HoldGate.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"
#include "shell/WinScript.h"

namespace zintaro {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colors = ui::colors;

void buildStartScene() {
    buildAdvertisingBridge();
    auto* start = GameObject::create("StartScreen")->addComponent<StartButtons>();

    GameObject* canvas = buildGameCanvas("Canvas", colors::sky);
    // A sunny sky over a green hill.
    GameObject* sun = ui::object(canvas, "Sun", {1, 1}, {-100, -40}, {140, 140});
    ui::addPicture(sun, "sun");
    ui::addBob(sun, 8, 5.0f);
    for (auto [x, y, s] : {std::tuple{0.04f, -30.0f, 130.0f}, {0.8f, -235.0f, 120.0f}, {0.2f, -300.0f, 100.0f}}) {
        GameObject* cloud = ui::object(canvas, "Cloud", {x, 1}, {0, y}, {s, s * 0.8f});
        ui::addPicture(cloud, "cloud");
        ui::addBob(cloud, 6, 4.0f + x * 3);
    }
    GameObject* hill = ui::spanning(canvas, "Hill", {-0.25f, -0.45f}, {1.25f, 0.27f});
    ui::addImage(hill, "ui:circle", colors::lime)->raycastTarget = false;
    GameObject* hill2 = ui::spanning(canvas, "HillFront", {-0.4f, -0.5f}, {0.7f, 0.17f});
    ui::addImage(hill2, "ui:circle", colors::green)->raycastTarget = false;

    // Friends on the hill.
    struct Friend {
        const char* picture;
        Vec2 anchor;
        Vec2 position;
        float size;
    };
    const Friend friends[] = {
        {"dog", {0.05f, 0}, {0, 36}, 140},    {"cat", {0.19f, 0}, {0, 84}, 120},
        {"frog", {0.33f, 0}, {0, 22}, 96},    {"chick", {0.67f, 0}, {0, 26}, 92},
        {"panda", {0.81f, 0}, {0, 78}, 128},  {"unicorn", {0.95f, 0}, {0, 30}, 150},
        {"butterfly", {0, 0.5f}, {110, 70}, 80}, {"bee", {1, 0.5f}, {-160, 90}, 64},
    };
    // The ones in the air fly up and down; the ones on the hill stand still, since any change
    // over the hill draws the hill's whole picture again.
    float period = 1.9f;
    for (const Friend& f : friends) {
        GameObject* o = ui::object(canvas, std::string("Friend_") + f.picture, f.anchor, f.position, {f.size, f.size});
        ui::addPicture(o, f.picture);
        if (f.anchor.y > 0) ui::addBob(o, 12, period);
        period += 0.23f;
    }

    constexpr float kQuitSize = 72, kQuitMargin = 18;
    GameObject* title = ui::object(canvas, "Title", {0.5f, 1}, {0, -60}, {600, 160});
    GameObject* words = ui::stretched(title, "Text"); // bobs inside the title's place
    ui::addText(words, "Zintaro", 124);
    ui::addBob(words, 8, 3.0f);
    // As wide as a narrow window allows; the letters shrink with it.
    // On a narrow window it spans the width, so it moves down clear of the close button.
    ui::onCanvasShape(title, [title](Vec2 size) {
        if (auto* rt = title->getComponent<engine::RectTransform>()) {
            rt->setSize({std::min(600.0f, size.x - 24), 160});
            const bool narrow = size.x < 600 + 2 * (kQuitMargin + kQuitSize);
            rt->setAnchoredPosition({0, narrow ? -(kQuitMargin + kQuitSize + 14) : -60.0f});
        }
    });

    GameObject* play = ui::object(canvas, "PlayButton", {0.5f, 0.5f}, {0, -50}, {250, 250});
    // Where the title leaves room, clear of the hill, so its pulse draws only itself again.
    ui::onCanvasShape(play, [play](Vec2 size) {
        if (auto* rt = play->getComponent<engine::RectTransform>())
            rt->setAnchoredPosition({0, size.x < 600 + 2 * (kQuitMargin + kQuitSize) ? -50.0f : -28.0f});
    });
    ui::addImage(play, "ui:circle", Color::white());
    ui::addButton(play, [start] { start->playGame(); });
    GameObject* face = ui::stretched(play, "Face", 14);
    ui::addImage(face, "ui:circle", colors::green)->raycastTarget = false;
    GameObject* arrow = ui::object(play, "Icon", {0.5f, 0.5f}, {12, 0}, {130, 130});
    ui::addIcon(arrow, "play");
    ui::addPulse(play, 0.06f, 1.4f);

    // Closing the app is held, as the parents' key is: a child's stray tap only makes the ring
    // show that it wants holding.
    GameObject* quit = ui::object(canvas, "QuitButton", {1, 1}, {-kQuitMargin, -kQuitMargin}, {kQuitSize, kQuitSize});
    ui::addImage(quit, "ui:circle", Color::rgba8(255, 255, 255, 200));
    GameObject* cross = ui::stretched(quit, "Icon", 18);
    ui::addIcon(cross, "cross", colors::red);
    HoldGate* gate = addHoldGate(quit, kQuitSize);
    gate->holdSeconds = kQuitHoldSeconds;
    gate->onOpen = [start] { start->quitGame(); };
}

} // namespace zintaro
