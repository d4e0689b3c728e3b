#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Picture.h"
#include "engine/host/SystemLanguage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/AdvertisingBridge.h"

#include "shell/GameRegistry.h"
#include "shell/GameScene.h"
#include "shell/MainMenu.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"

namespace zintaro {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colors = ui::colors;

namespace {

// The game buttons' grid: 4 × 3 cells sized from the room the window leaves.
class GameGrid : public engine::Behaviour<GameGrid, engine::GridLayoutGroup> {
public:
    void layoutChildren() override {
        if (auto* rt = getComponent<engine::RectTransform>()) {
            const Vec2 area = rt->size();
            const float w = (area.x - padding.left - padding.right - spacing.x * 3) / 4;
            const float h = (area.y - padding.top - padding.bottom - spacing.y * 2) / 3;
            cellSize = {std::max(40.0f, std::min(w, h * 1.8f)), std::max(40.0f, h)};
        }
        GridLayoutGroup::layoutChildren();
    }
};

void buildBackground(GameObject* canvas) {
    GameObject* bubbles = ui::stretched(canvas, "Bubbles");
    struct Bubble {
        Vec2 anchor, position;
        float size;
    };
    const Bubble list[] = {{{0, 0}, {-60, -40}, 260}, {{1, 0}, {40, -60}, 300}, {{0.5f, 1}, {-260, 60}, 200},
                           {{1, 1}, {60, 40}, 220},   {{0, 0.5f}, {-90, 40}, 180}, {{1, 0.5f}, {70, -30}, 160}};
    for (const Bubble& b : list) {
        GameObject* o = ui::object(bubbles, "Bubble", b.anchor, b.position, {b.size, b.size});
        ui::addImage(o, "ui:circle", Color::white().withAlpha(0.35f))->raycastTarget = false;
    }
}

// A round flag button; its flag is the RawImage the menu tints.
engine::RawImage* buildFlag(GameObject* parent, const std::string& name, const std::string& picture, float x,
                            MainMenu* menu, int language) {
    GameObject* o = ui::object(parent, name, {0, 0.5f}, {x, 0}, {96, 96});
    ui::addImage(o, "ui:circle", Color::white());
    ui::addButton(o, [menu, language] { menu->selectLanguageWithSound(language); }, "");
    GameObject* ring = ui::stretched(o, "Ring", -6);
    ui::addImage(ring, "ui:ring", colors::sun)->raycastTarget = false;
    GameObject* f = ui::stretched(o, "Flag", 10);
    auto* raw = f->addComponent<engine::RawImage>();
    raw->picture = engine::Pictures::get(picture);
    raw->raycastTarget = false;
    return raw;
}

void buildDifficultyButton(GameObject* topBar, MainMenu* menu) {
    GameObject* o = ui::object(topBar, "Difficulty", {1, 0.5f}, {-130, 0}, {250, 96});
    GameObject* bg = ui::stretched(o, "Background");
    auto* face = ui::addImage(bg, "ui:button", colors::orange, 0.7f);
    auto* button = ui::addButton(o, [menu] { menu->openDifficultyScreen(); }, "");
    button->targetGraphic = face;
    for (auto [child, picture] : {std::pair{"ImagenFacil", "seedling"}, {"ImagenNormal", "tulip"}, {"ImagenDificil", "tree"}}) {
        GameObject* p = ui::object(o, child, {0, 0.5f}, {12, 4}, {72, 72});
        ui::addPicture(p, picture);
    }
    GameObject* label = ui::object(o, "Text", {1, 0.5f}, {-12, 4}, {150, 70});
    ui::addText(label, "难度", 34);
    menu->difficultyButton = o;
}

void buildParentalGate(GameObject* topBar, MainMenu* menu) {
    GameObject* gate = ui::object(topBar, "Parental", {1, 0.5f}, {-22, 10}, {84, 84});
    ui::addImage(gate, "ui:circle", Color::white());
    auto* relay = gate->addComponent<ui::PointerRelay>();
    relay->onDown = [menu] { menu->onParentalGateDown(); };
    relay->onUp = [menu] { menu->onParentalGateUp(); };
    GameObject* key = ui::stretched(gate, "Key", 16);
    ui::addPicture(key, "key");
    GameObject* fill = ui::stretched(gate, "Fill", -4);
    auto* img = ui::addImage(fill, "ui:ring", colors::orange);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Radial360;
    img->fillOrigin = 2; // from the top, clockwise
    img->setFillAmount(0);
    img->raycastTarget = false;
    GameObject* label = ui::object(gate, "Label", {0.5f, 0}, {0, -26}, {120, 26});
    menu->parentalLabel = ui::addText(label, "家长", 20, colors::ink);
    menu->parentalGateFill = img;
}

void buildGameButtons(GameObject* canvas, MainMenu* menu) {
    GameObject* games = ui::stretched(canvas, "Games");
    games->getComponent<engine::RectTransform>()->stretch(24, 18, 24, 136);
    auto* grid = games->addComponent<GameGrid>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->spacing = {18, 18};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    for (const GameInfo* game : GameRegistry::all()) {
        const int n = game->number;
        GameObject* b = ui::object(games, "Game" + std::to_string(n), {0, 1}, {0, 0}, {200, 170});
        ui::addImage(b, "ui:button", game->color, 0.8f);
        ui::addButton(b, [menu, n] { menu->loadGame(n); }, "");
        GameObject* pic = ui::spanning(b, "Picture", {0.18f, 0.34f}, {0.82f, 0.95f});
        ui::addPicture(pic, game->picture);
        GameObject* name = ui::spanning(b, "Name", {0.05f, 0.06f}, {0.95f, 0.34f});
        menu->gameNames.push_back(ui::addText(name, game->title.current(), 32));
    }
}

void buildDifficultyScreen(MainMenu* menu) {
    GameObject* screen = engine::Canvas::create("DifficultyScreen", 10);
    ui::blocker(screen);
    GameObject* panel = ui::object(screen, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 640});
    ui::addImage(panel, "ui:panel", Color::white());
    GameObject* header = ui::object(panel, "Header", {0.5f, 1}, {0, -26}, {700, 70});
    menu->difficultyHeader = ui::addText(header, "选择难度", 46, colors::violet);

    struct Age {
        const char* name;
        const char* picture;
        Color color;
        float x;
        int difficulty;
        const char* label;
    };
    const Age ages[] = {{"Easy", "seedling", colors::green, -270, 1, "3岁 + "},
                        {"Normal", "tulip", colors::orange, 0, 2, "6岁 + "},
                        {"Hard", "tree", colors::violet, 270, 3, "10岁 + "}};
    GameObject* buttons = ui::object(panel, "Buttons", {0.5f, 0.5f}, {0, 60}, {820, 250});
    GameObject* made[3] = {};
    int i = 0;
    for (const Age& a : ages) {
        GameObject* b = ui::object(buttons, a.name, {0.5f, 0.5f}, {a.x, 0}, {240, 240});
        ui::addImage(b, "ui:button", a.color);
        const int dif = a.difficulty;
        ui::addButton(b, [menu, dif] { menu->selectDifficulty(dif); });
        GameObject* pic = ui::object(b, "Picture", {0.5f, 1}, {0, -22}, {130, 130});
        ui::addPicture(pic, a.picture);
        GameObject* label = ui::object(b, "Text", {0.5f, 0}, {0, 24}, {220, 64});
        ui::addText(label, a.label, 42);
        GameObject* cover = ui::stretched(b, "disabled");
        ui::addImage(cover, "ui:button", Color::white().withAlpha(0.55f))->raycastTarget = false;
        made[i++] = b;
    }
    menu->easyButton = made[0];
    menu->normalButton = made[1];
    menu->hardButton = made[2];

    GameObject* footer = ui::object(panel, "Footer", {0.5f, 0}, {0, 26}, {780, 170});
    auto* text = ui::addText(footer, "", 23, colors::ink, false);
    text->lineSpacing = 1.15f;
    menu->difficultyFooter = text;

    GameObject* close = ui::object(panel, "Close", {1, 1}, {18, 18}, {80, 80});
    ui::addImage(close, "ui:circle", colors::red);
    ui::addButton(close, [menu] { menu->closeDifficultyScreen(); });
    GameObject* cross = ui::stretched(close, "Icon", 20);
    ui::addIcon(cross, "cross");

    screen->setActive(false);
    menu->difficultyScreen = screen;
}

void buildRateDialog(MainMenu* menu) {
    // The scene's own texts, for devices in neither Spanish nor Portuguese.
    const bool chinese = engine::SystemLanguage::name() == "Chinese";
    GameObject* dialog = engine::Canvas::create("RateDialog", 20);
    ui::blocker(dialog);
    GameObject* panel = ui::object(dialog, "Panel", {0.5f, 0.5f}, {0, 0}, {700, 420});
    ui::addImage(panel, "ui:panel", Color::white());
    GameObject* stars = ui::object(panel, "Stars", {0.5f, 1}, {0, 50}, {300, 100});
    for (int s = 0; s < 3; ++s) {
        GameObject* star = ui::object(stars, "Star", {0.5f, 0.5f}, {(s - 1) * 96.0f, s == 1 ? 12.0f : 0}, {96, 96});
        ui::addPicture(star, "shining_star");
    }
    GameObject* text = ui::object(panel, "Text", {0.5f, 1}, {0, -70}, {620, 170});
    menu->rateDialogText =
        ui::addText(text, chinese ? "您的意见很重要，您愿意给这个应用评分吗？" : "Your opinion matters! Would you like to rate this app?",
                    34, colors::ink);
    auto no = ui::bigButton(panel, "No", {0.5f, 0}, {-150, 36}, {240, 104}, colors::indigo, "", chinese ? "不了" : "No",
                            [menu] { menu->closeRateDialog(); });
    auto yes = ui::bigButton(panel, "Yes", {0.5f, 0}, {150, 36}, {240, 104}, colors::green, "", chinese ? "好的" : "Yes",
                             [menu] { menu->openRateLinkAndClose(); });
    menu->rateNoLabel = no.label;
    menu->rateYesLabel = yes.label;
    dialog->setActive(false);
    menu->rateDialog = dialog;
}

} // namespace

void warmUpScenes(engine::Runtime& runtime) {
    // The menu's own pictures, then what every game and its frame draw.
    std::vector<std::string> names = {"flag_china", "flag_spain", "flag_portugal", "key", "shining_star",
                                      "seedling", "tulip", "tree", "house", "alarm_clock", "cloud"};
    const auto games = GameRegistry::all();
    for (const GameInfo* game : games) names.push_back(game->picture);
    for (const GameInfo* game : games)
        if (game->playable()) names.insert(names.end(), game->pictures.begin(), game->pictures.end());
    for (std::string& name : names) runtime.addIdleWork([name = std::move(name)] { engine::Pictures::get(name); });
}

void buildMainMenuScene() {
    buildAdvertisingBridge();
    GameObject* root = GameObject::create("MainMenu");
    root->addComponent<engine::AudioSource>();
    auto* menu = root->addComponent<MainMenu>();
    menu->tapSound = "tap";
    menu->languageSounds = {"lang1", "lang2", "lang3"};

    GameObject* canvas = buildGameCanvas("Canvas", colors::skyLight);
    buildBackground(canvas);

    GameObject* topBar = ui::spanning(canvas, "TopBar", {0, 1}, {1, 1});
    auto* bar = topBar->getComponent<engine::RectTransform>();
    bar->setPivot({0.5f, 1});
    bar->setSize({0, 124});
    GameObject* flags = ui::object(topBar, "Flags", {0, 0.5f}, {20, 0}, {320, 100});
    menu->chineseFlag = buildFlag(flags, "FlagChina", "flag_china", 0, menu, 1);
    menu->spanishFlag = buildFlag(flags, "FlagSpain", "flag_spain", 108, menu, 2);
    menu->portugueseFlag = buildFlag(flags, "FlagPortugal", "flag_portugal", 216, menu, 3);
    // The title takes the room between the flags and the difficulty button.
    GameObject* title = ui::stretched(topBar, "Title");
    title->getComponent<engine::RectTransform>()->stretch(356, 18, 396, 16);
    ui::addText(title, "Zintaro", 62)->wrap = false;
    buildDifficultyButton(topBar, menu);
    buildParentalGate(topBar, menu);

    buildGameButtons(canvas, menu);
    buildDifficultyScreen(menu);
    buildRateDialog(menu);
}

} // namespace zintaro
