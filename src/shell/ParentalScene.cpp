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
namespace colors = ui::colors;

namespace {
const Localized kStoredNote = {
    "本应用只在这台设备上保存少量内容：语言（LANGUAGE）、难度（DIFICULTAD）、菜单打开次数（RATE_COUNT）、"
    "首次启动标记（FIRST_TIME）、下一张拼图（GAME8_PUZZLES）、“找一找”的音量（SoundVolume），"
    "以及未完成的找单词游戏（save_data.json）。",
    "Esta aplicación solo guarda en este dispositivo unos pocos ajustes: el idioma (LANGUAGE), la dificultad "
    "(DIFICULTAD), cuántas veces se ha abierto el menú (RATE_COUNT), si es la primera vez (FIRST_TIME), el próximo "
    "puzle (GAME8_PUZZLES) y el volumen de «Busca» (SoundVolume), además de la sopa de letras en curso "
    "(save_data.json).",
    "Esta aplicação guarda neste dispositivo apenas algumas definições: o idioma (LANGUAGE), a dificuldade "
    "(DIFICULTAD), quantas vezes o menu foi aberto (RATE_COUNT), se é a primeira vez (FIRST_TIME), o próximo puzzle "
    "(GAME8_PUZZLES) e o volume de «Procura» (SoundVolume), e ainda o caça-palavras em curso (save_data.json).",
};
} // namespace

void buildParentalScene() {
    GameObject* canvas = buildGameCanvas("Canvas", Color::rgba8(236, 232, 255));
    buildExitButton(canvas);

    GameObject* title = ui::object(canvas, "Title", {0.5f, 1}, {0, -30}, {700, 80});
    ui::addText(title, localized("家长专区", "Zona de padres", "Área dos pais"), 56, colors::violet);

    GameObject* links = ui::object(canvas, "Links", {0.5f, 0.5f}, {0, 100}, {900, 210});
    auto* labels = links->addComponent<ParentLinks>();
    // A tall button: the picture over its label. The scene's own labels are the language 1
    // texts; the component sets the others.
    auto linkButton = [links](const char* name, float x, engine::Color color, const char* picture, const char* label,
                              std::function<void()> onClick) {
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

    GameObject* note = ui::object(canvas, "Note", {0.5f, 0}, {0, 40}, {900, 230});
    ui::addImage(note, "ui:panel", Color::white());
    GameObject* heading = ui::object(note, "Heading", {0.5f, 1}, {0, -16}, {840, 44});
    ui::addText(heading, localized("保存在这台设备上的内容", "Lo que se guarda en este dispositivo",
                                          "O que fica guardado neste dispositivo"),
                28, colors::ink);
    GameObject* body = ui::object(note, "Text", {0.5f, 0}, {0, 16}, {840, 150});
    auto* text = ui::addText(body, kStoredNote.current(), 23, colors::ink, false);
    text->alignment = engine::TextAnchor::UpperLeft;
    text->lineSpacing = 1.15f;

    // The host's privacy page, on the one store flavour that asks for it.
    auto privacy = ui::bigButton(canvas, "Privacy", {1, 1}, {-18, -18}, {250, 80}, colors::indigo, "",
                                 localized("隐私政策", "Privacidad", "Privacidade"), [] {
                                     if (AdvertisingBridge::instance) AdvertisingBridge::instance->showPrivacyPolicy();
                                 });
    privacy.object->addComponent<PrivacyBadge>();
}

} // namespace zintaro
