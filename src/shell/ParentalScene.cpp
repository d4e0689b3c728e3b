/*
 * Builds the parents' area: a title, three link buttons, a note on stored data, a privacy button
 * and an exit button. buildParentalScene creates the objects with their wide-window sizes and
 * collects pointers to them in ParentalPieces; arrangeParentalScreen then works out positions and
 * scales from the canvas size when the shape callback runs. The link labels start in Chinese and
 * are changed by ParentLinks::start, while the other texts are chosen by language as the scene is
 * built.
 */
#include <functional>

#include "engine/core/GameObject.h"
#include "shell/AdvertisingBridge.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/ParentLinks.h"
#include "shell/StoreLinks.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"

namespace zintaro {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colors = ui::colors;

namespace {
// The texts stand in the order Chinese, Spanish, Portuguese. They spell out the keys of
// SettingsKeys.h and the file save_data.json, so a renamed or added key needs the same change in
// all three.
const Localized kStoredNote = {
    "本应用只在这台设备上保存少量内容：语言（LANGUAGE）、难度（DIFICULTAD）、菜单打开次数（RATE_COUNT）、"
    "首次启动标记（FIRST_TIME）、下一张拼图（GAME8_PUZZLES）、“找一找”的音量（SoundVolume），"
    "以及未完成的找单词游戏（save_data.json）。",
    "Esta aplicación solo guarda en este dispositivo unos pocos ajustes: el idioma (LANGUAGE), la dificultad "
    "(DIFICULTAD), cuántas veces se ha abierto el menú (RATE_COUNT), si es la primera vez (FIRST_TIME), el próximo "
    "puzle (GAME8_PUZZLES) y el volumen de «Busca» (SoundVolume), además de la sopa de letras en curso "
    "(save_data.json).",
    "Este aplicativo salva neste dispositivo apenas algumas configurações: o idioma (LANGUAGE), a dificuldade "
    "(DIFICULTAD), quantas vezes o menu foi aberto (RATE_COUNT), se é a primeira vez (FIRST_TIME), o próximo "
    "quebra-cabeça (GAME8_PUZZLES) e o volume de “Procure” (SoundVolume), além do caça-palavras em andamento "
    "(save_data.json).",
};
// Plain pointers that own nothing; the shape callback keeps a copy, so the objects must last as
// long as that callback can run.
struct ParentalPieces {
    GameObject* title = nullptr;
    GameObject* links = nullptr;
    GameObject* buttons[3] = {};
    GameObject* note = nullptr;
    GameObject* heading = nullptr;
    GameObject* body = nullptr;
};

constexpr Vec2 kLinks{900, 210}, kNote{900, 230};
constexpr float kLeftCorner = 124; // the exit button and a gap

// Wide windows: the three links in a row over the note, scaled to the width when need be.
// Narrow ones: the links one over another and the note under them, as wide as the window.
void arrangeParentalScreen(const ParentalPieces& p, Vec2 canvas) {
    const bool narrow = canvas.x < ui::kNarrowCanvas;
    // To stay centred the title gives up the corner's width on both sides: a canvas 900 wide
    // leaves 900 - 248 = 652, below the cap of 700.
    const float titleRoom = canvas.x - 2 * kLeftCorner;
    if (!narrow) {
        ui::place(p.title, {0.5f, 1}, {0, -30}, {std::min(700.0f, titleRoom), 80});
        const float scale = ui::fitScale({kLinks.x + 24, 1}, {canvas.x, 1});
        ui::place(p.links, {0.5f, 0.5f}, {0, 100}, kLinks);
        ui::setScale(p.links, scale);
        for (int i = 0; i < 3; ++i) {
            // Centres at -300, 0 and 300 with buttons 270 wide leave gaps of 30 and a row of 870,
            // inside the 900 of kLinks.
            ui::place(p.buttons[i], {0.5f, 0.5f}, {(i - 1) * 300.0f, 0}, {270, 200});
            ui::place(p.buttons[i]->find("Picture"), {0.5f, 1}, {0, -18}, {110, 110});
            ui::place(p.buttons[i]->find("Text"), {0.5f, 0}, {0, 20}, {246, 56});
        }
        ui::place(p.note, {0.5f, 0}, {0, 40}, kNote);
        ui::setScale(p.note, scale);
        ui::place(p.heading, {0.5f, 1}, {0, -16}, {kNote.x - 60, 44});
        ui::place(p.body, {0.5f, 0}, {0, 16}, {kNote.x - 60, 150});
        return;
    }
    // The title beside the exit button, the rest in a column under it.
    ui::place(p.title, {0, 1}, {kLeftCorner, -22}, {canvas.x - kLeftCorner - 14, 96});
    constexpr float kWidth = 460, kButton = 96, kGap = 12;
    // Shrinks the column but never enlarges it: a canvas 434 wide gives 414 / 460 = 0.9, one of
    // 480 or more gives 1.
    const float scale = std::min(1.0f, (canvas.x - 20) / kWidth);
    const float linksHeight = 3 * kButton + 2 * kGap;
    ui::place(p.links, {0.5f, 1}, {0, -128}, {kWidth - 40, linksHeight});
    ui::setScale(p.links, scale);
    for (int i = 0; i < 3; ++i) {
        ui::place(p.buttons[i], {0.5f, 1}, {0, -i * (kButton + kGap)}, {kWidth - 40, kButton});
        ui::place(p.buttons[i]->find("Picture"), {0, 0.5f}, {16, 0}, {72, 72});
        ui::inset(p.buttons[i]->find("Text"), 104, 12, 16, 12);
    }
    // The note takes the height left under the links, less 128 above them, 16 between and 10 at
    // the bottom. The links' height is multiplied by the scale to get its size on the canvas; the
    // note is scaled too, so the remainder is divided by it. With canvas.y 800 and scale 0.9 that
    // is (800 - 128 - 280.8 - 26) / 0.9, about 406.
    const float noteHeight = (canvas.y - 128 - linksHeight * scale - 16 - 10) / scale;
    ui::place(p.note, {0.5f, 0}, {0, 10}, {kWidth, noteHeight});
    ui::setScale(p.note, scale);
    ui::place(p.heading, {0.5f, 1}, {0, -14}, {kWidth - 40, 76});
    // 104 is the heading's 76 plus the 14 above it and the 14 below the body. The floor of 40
    // keeps the body's height positive in a short window.
    ui::place(p.body, {0.5f, 0}, {0, 14}, {kWidth - 40, std::max(40.0f, noteHeight - 104)});
}

} // namespace

void buildParentalScene() {
    GameObject* canvas = buildGameCanvas("Canvas", Color::rgba8(236, 232, 255));
    buildExitButton(canvas);

    ParentalPieces pieces;
    GameObject* title = ui::object(canvas, "Title", {0.5f, 1}, {0, -30}, {700, 80});
    ui::addText(title, localized("家长专区", "Zona de padres", "Área dos pais"), 56, colors::violet);
    pieces.title = title;

    GameObject* links = ui::object(canvas, "Links", {0.5f, 0.5f}, {0, 100}, kLinks);
    pieces.links = links;
    auto* labels = links->addComponent<ParentLinks>();
    // A tall button: the picture over its label. The scene's own labels are the language 1
    // texts; the component sets the others.
    auto linkButton = [links](const char* name, float x, engine::Color color, const char* picture, const char* label,
                              std::function<void()> onClick) {
        // These are the wide layout's sizes. arrangeParentalScreen looks the children up as
        // "Picture" and "Text", so a renamed child must be renamed there too.
        GameObject* b = ui::object(links, name, {0.5f, 0.5f}, {x, 0}, {270, 200});
        ui::addImage(b, "ui:button", color);
        ui::addButton(b, std::move(onClick));
        GameObject* pic = ui::object(b, "Picture", {0.5f, 1}, {0, -18}, {110, 110});
        ui::addPicture(pic, picture);
        GameObject* text = ui::object(b, "Text", {0.5f, 0}, {0, 20}, {246, 56});
        auto* t = ui::addText(text, label, 36);
        t->wrap = false;
        return t;
    };
    labels->rateLabel = linkButton("Rate", -300, colors::yellow, "shining_star", "评分", [] { StoreLinks::openRate(); });
    labels->moreGamesLabel =
        linkButton("MoreGames", 0, colors::blue, "rocket", "更多游戏", [] { StoreLinks::openMakerPage(); });
    labels->shareLabel = linkButton("Share", 300, colors::green, "envelope", "分享", [] { StoreLinks::shareGame(); });
    // The index fixes the place: 0 is leftmost in the row and topmost in the column.
    pieces.buttons[0] = links->find("Rate");
    pieces.buttons[1] = links->find("MoreGames");
    pieces.buttons[2] = links->find("Share");

    GameObject* note = ui::object(canvas, "Note", {0.5f, 0}, {0, 40}, kNote);
    ui::addImage(note, "ui:panel", Color::white());
    GameObject* heading = ui::object(note, "Heading", {0.5f, 1}, {0, -16}, {840, 44});
    ui::addText(heading, localized("保存在这台设备上的内容", "Lo que se guarda en este dispositivo",
                                          "O que fica salvo neste dispositivo"),
                28, colors::ink);
    GameObject* body = ui::object(note, "Text", {0.5f, 0}, {0, 16}, {840, 150});
    pieces.note = note;
    pieces.heading = heading;
    pieces.body = body;
    auto* text = ui::addText(body, kStoredNote.current(), 23, colors::ink, false);
    text->alignment = engine::TextAnchor::UpperLeft;
    text->lineSpacing = 1.15f;

    // The host's privacy page, on the one store flavour that asks for it.
    auto privacy = ui::bigButton(canvas, "Privacy", {1, 1}, {-18, -18}, {250, 80}, colors::indigo, "",
                                 localized("隐私政策", "Privacidad", "Privacidade"), [] {
                                     // Without a bridge the press does nothing.
                                     if (AdvertisingBridge::instance) AdvertisingBridge::instance->showPrivacyPolicy();
                                 });
    privacy.object->addComponent<PrivacyBadge>();
    // Comes last because pieces is copied into the callback here; a pointer filled in afterwards
    // would stay null in that copy.
    ui::onCanvasShape(canvas, [pieces](Vec2 size) { arrangeParentalScreen(pieces, size); });
}

} // namespace zintaro
