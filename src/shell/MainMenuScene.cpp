/*
 * Builds the main menu scene in code and hands its pieces to a MainMenu component, which holds the
 * behaviour; the buttons made here only call its methods. The bar, the game grid and the two
 * dialogs are created once with starting positions, then placed again by callbacks that receive
 * the canvas size, so every shape rule sits in the arrange functions and those callbacks. MainMenu
 * finds several children by name, which ties the names used here to its code. The last part queues
 * idle work that prepares pictures and runs the games' makeAhead functions.
 */
#include <algorithm>
#include <utility>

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
#include "shell/HoldGate.h"
#include "shell/MainMenu.h"
#include "shell/MenuGrid.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"

namespace zintaro {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colors = ui::colors;

namespace {

// The game buttons' grid: its columns and cells picked for the tiles it holds in the room the
// window leaves (menuGridShape), preferring preferredColumns.
class GameGrid : public engine::Behaviour<GameGrid, engine::GridLayoutGroup> {
public:
    // A wish passed to menuGridShape, which settles the real column count; arrangeTopBar sets it
    // to 4 or 3.
    int preferredColumns = 4;

    // The column count and cell size are worked out again on each layout pass, from the number of
    // children and the room inside the padding. They must be set before the base class places the
    // children, and the count matters because buildGameButtons chose FixedColumnCount.
    void layoutChildren() override {
        if (auto* rt = getComponent<engine::RectTransform>()) {
            const Vec2 area = rt->size();
            const Vec2 room{area.x - padding.left - padding.right, area.y - padding.top - padding.bottom};
            const int count = static_cast<int>(layoutChildrenList().size());
            const MenuGridShape shape = menuGridShape(count, room, preferredColumns, spacing);
            constraintCount = shape.columns;
            cellSize = shape.cell;
        }
        GridLayoutGroup::layoutChildren();
    }
};

// The top bar's two shapes, in its own units (it is scaled as a whole to the canvas's width):
// one row (flags, title, difficulty, gate) when the window is wide enough, else two rows
// (flags and gate; title and difficulty).
constexpr float kRowBarWidth = 944, kRowBarHeight = 124;
constexpr float kStackedBarWidth = 470, kStackedBarHeight = 226;

// The pieces arrangeTopBar moves. The struct is copied into the canvas callback, so these plain
// pointers are used for as long as that callback can run, and the objects must stay alive with it.
struct TopBarPieces {
    GameObject* bar = nullptr;
    GameObject* flags = nullptr;
    GameObject* title = nullptr;
    GameObject* difficulty = nullptr;
    GameObject* gate = nullptr;
    GameObject* games = nullptr;
    GameGrid* grid = nullptr;
};

void arrangeTopBar(const TopBarPieces& p, Vec2 canvas) {
    const bool oneRow = canvas.x >= 700;
    const float width = oneRow ? kRowBarWidth : kStackedBarWidth;
    const float height = oneRow ? kRowBarHeight : kStackedBarHeight;
    // The bar only ever shrinks, and its own width grows to make up for it, so width times scale
    // equals the canvas width. A canvas of 1280 gives scale 1 and a bar of 1280; 720 gives 720 /
    // 944 ≈ 0.76 and a bar of 944; 405 takes the stacked shape at 405 / 470 ≈ 0.86.
    const float scale = std::min(1.0f, canvas.x / width);
    const float barWidth = std::max(width, canvas.x / scale);
    ui::place(p.bar, {0, 1}, {0, 0}, {barWidth, height});
    ui::setScale(p.bar, scale);
    if (oneRow) {
        ui::place(p.flags, {0, 0.5f}, {20, 0}, {320, 100});
        // The title gets what the others leave. At the least width of 944 the flags end at 340 and
        // the difficulty button starts at 944 − 130 − 250 = 564, so the title runs from 356 to 548
        // with 16 units free on both sides.
        ui::inset(p.title, 356, 16, 396, 16);
        ui::place(p.difficulty, {1, 0.5f}, {-130, 0}, {250, 96});
        ui::place(p.gate, {1, 0.5f}, {-22, 10}, {84, 84});
    } else {
        ui::place(p.flags, {0, 1}, {18, -10}, {320, 100});
        // The gate's label hangs under it: the gate sits high enough to keep it off the button.
        ui::place(p.gate, {1, 1}, {-22, -4}, {84, 84});
        ui::inset(p.title, 18, 12, 290, 122);
        ui::place(p.difficulty, {1, 0}, {-18, 10}, {250, 96});
    }
    // The grid is not inside the scaled bar, so the bar's height is converted to canvas units
    // first: 124 + 12 = 136 at full scale, about 195 + 12 = 207 for the stacked bar on a canvas of
    // 405.
    ui::inset(p.games, 24, 18, 24, height * scale + 12);
    p.grid->preferredColumns = canvas.x >= ui::kNarrowCanvas ? 4 : 3;
}

void buildBackground(GameObject* canvas) {
    GameObject* bubbles = ui::stretched(canvas, "Bubbles");
    struct Bubble {
        Vec2 anchor, position;
        float size;
    };
    // Each bubble is pushed partly past an edge of the canvas. They are decoration, so they stay
    // out of the raycast and cannot take a touch.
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
    // MainMenu::applyLanguage starts from the flag image, goes up to its parent and looks there
    // for "Ring". The ring and the flag must therefore stay direct children of the same button.
    GameObject* ring = ui::stretched(o, "Ring", -6);
    ui::addImage(ring, "ui:ring", colors::sun)->raycastTarget = false;
    GameObject* f = ui::stretched(o, "Flag", 10);
    auto* raw = f->addComponent<engine::RawImage>();
    raw->picture = engine::Pictures::get(picture);
    raw->raycastTarget = false;
    return raw;
}

GameObject* buildDifficultyButton(GameObject* topBar, MainMenu* menu) {
    GameObject* o = ui::object(topBar, "Difficulty", {1, 0.5f}, {-130, 0}, {250, 96});
    GameObject* bg = ui::stretched(o, "Background");
    auto* face = ui::addImage(bg, "ui:button", colors::orange, 0.7f);
    auto* button = ui::addButton(o, [menu] { menu->openDifficultyScreen(); }, "");
    // The visible face is on the child "Background" and not on the button's own object, so the
    // button has to be told which graphic is its own. applyDifficulty also finds that child by
    // name, to give it the colour of the chosen age button.
    button->targetGraphic = face;
    // The three pictures share one spot, and applyDifficulty leaves just one active: the first for
    // difficulty 1, the second for 2, the third for any other value. It finds them by these names.
    for (auto [child, picture] : {std::pair{"ImagenFacil", "seedling"}, {"ImagenNormal", "tulip"}, {"ImagenDificil", "tree"}}) {
        GameObject* p = ui::object(o, child, {0, 0.5f}, {12, 4}, {72, 72});
        ui::addPicture(p, picture);
    }
    GameObject* label = ui::object(o, "Text", {1, 0.5f}, {-12, 4}, {150, 70});
    ui::addText(label, "难度", 34);
    menu->difficultyButton = o;
    return o;
}

GameObject* buildParentalGate(GameObject* topBar, MainMenu* menu) {
    HoldGateParts gate = buildHoldGate(topBar, "Parental", {1, 0.5f}, {-22, 10}, 84, "家长");
    // Runs on the release after a long enough hold, not while the finger is down.
    // MainMenu::start() also resets this gate through parentalGate.
    gate.gate->onOpen = [menu] { menu->openParentalArea(); };
    menu->parentalGate = gate.gate;
    menu->parentalLabel = gate.label;
    return gate.object;
}

GameGrid* buildGameButtons(GameObject* canvas, MainMenu* menu) {
    GameObject* games = ui::stretched(canvas, "Games");
    // The 136 at the top is the one-row bar's height of 124 plus 12, a starting value that
    // arrangeTopBar replaces for the real canvas.
    games->getComponent<engine::RectTransform>()->stretch(24, 18, 24, 136);
    auto* grid = games->addComponent<GameGrid>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->spacing = {18, 18};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    // One label is added per game in the registry's order, because applyLanguage pairs
    // gameNames[i] with the i-th entry of GameRegistry::all(). Skipping or reordering a tile here
    // would put wrong names on the buttons.
    for (const GameInfo* game : GameRegistry::all()) {
        const int n = game->number;
        GameObject* b = ui::object(games, "Game" + std::to_string(n), {0, 1}, {0, 0}, {200, 170});
        ui::addImage(b, "ui:button", game->color, 0.8f);
        ui::addButton(b, [menu, n] { menu->loadGame(n); }, "");
        // Picture and name are placed by fractions of the tile, so they follow whatever cell size
        // the grid picks. On a tile of 200 × 170 the picture's box is 128 wide and about 104 high.
        GameObject* pic = ui::spanning(b, "Picture", {0.18f, 0.34f}, {0.82f, 0.95f});
        ui::addPicture(pic, game->picture);
        GameObject* name = ui::spanning(b, "Name", {0.01f, 0.06f}, {0.99f, 0.34f});
        engine::Text* label = ui::addText(name, game->title.current(), 32);
        label->minSize = 12; // a long name on the narrowest tile shrinks rather than cut a word
        menu->gameNames.push_back(label);
    }
    return grid;
}

// The difficulty screen in two shapes: on landscape windows the three age buttons stand in a
// row (860 × 640, scaled down to fit); on narrow ones the panel is a column as wide as the
// window, the buttons one over another with the picture beside the age, the explanation under
// them wrapped to the panel's width.
struct DifficultyPieces {
    GameObject* panel = nullptr;
    GameObject* header = nullptr;
    GameObject* buttons = nullptr;
    // In the order easy, normal, hard, so index i stands for difficulty i + 1.
    GameObject* ages[3] = {};
    GameObject* footer = nullptr;
    GameObject* close = nullptr;
};

// Both branches place every piece, since the window can change from one shape to the other and
// nothing may keep its place from the shape before.
void arrangeDifficultyScreen(const DifficultyPieces& p, Vec2 canvas) {
    if (canvas.x >= ui::kNarrowCanvas) {
        constexpr Vec2 kPanel{860, 640};
        ui::place(p.panel, {0.5f, 0.5f}, {0, 0}, kPanel);
        // The extra 40 leaves 20 units on each side, enough for the close button, which stands 18
        // units past the panel's corner.
        ui::setScale(p.panel, ui::fitScale({kPanel.x + 40, kPanel.y + 40}, canvas));
        ui::place(p.header, {0.5f, 1}, {0, -26}, {700, 70});
        ui::place(p.buttons, {0.5f, 0.5f}, {0, 60}, {820, 250});
        for (int i = 0; i < 3; ++i) {
            // The centres fall at −270, 0 and 270, so buttons 240 wide stand 30 apart and take 780
            // of the row's 820 units.
            ui::place(p.ages[i], {0.5f, 0.5f}, {(i - 1) * 270.0f, 0}, {240, 240});
            ui::place(p.ages[i]->find("Picture"), {0.5f, 1}, {0, -22}, {130, 130});
            ui::place(p.ages[i]->find("Text"), {0.5f, 0}, {0, 24}, {220, 64});
        }
        ui::place(p.footer, {0.5f, 0}, {0, 26}, {780, 170});
        ui::place(p.close, {1, 1}, {18, 18}, {80, 80});
        return;
    }
    // A column: the panel takes the window's width and height less a margin, in its own units.
    constexpr float kWidth = 460;
    // The height is divided by the scale so that the scaled panel fills the canvas less 20 units.
    // On a canvas of 405 × 720 the scale is 385 / 460 ≈ 0.84 and the height 700 / 0.84, about 836
    // of the panel's own units.
    const float scale = std::min(1.0f, (canvas.x - 20) / kWidth);
    const float height = (canvas.y - 20) / scale;
    ui::place(p.panel, {0.5f, 0.5f}, {0, 0}, {kWidth, height});
    ui::setScale(p.panel, scale);
    ui::place(p.header, {0.5f, 1}, {-30, -22}, {kWidth - 120, 80});
    constexpr float kAge = 112, kGap = 14;
    ui::place(p.buttons, {0.5f, 1}, {0, -118}, {kWidth - 40, 3 * kAge + 2 * kGap});
    for (int i = 0; i < 3; ++i) {
        ui::place(p.ages[i], {0.5f, 1}, {0, -i * (kAge + kGap)}, {kWidth - 60, kAge});
        ui::place(p.ages[i]->find("Picture"), {0, 0.5f}, {18, 0}, {86, 86});
        ui::inset(p.ages[i]->find("Text"), 120, 14, 18, 14);
    }
    // The buttons start 118 down and take 3 × 112 + 2 × 14 = 364, so with a gap of 20 the footer's
    // room starts at 502. In a panel 836 high that leaves about 314 for the text; the floor of 60
    // keeps the box from shrinking to nothing or going negative on a very low canvas.
    const float footerTop = 118 + 3 * kAge + 2 * kGap + 20;
    ui::place(p.footer, {0.5f, 0}, {0, 20}, {kWidth - 40, std::max(60.0f, height - footerTop - 20)});
    ui::place(p.close, {1, 1}, {-12, -12}, {80, 80});
}

void buildDifficultyScreen(MainMenu* menu) {
    GameObject* screen = engine::Canvas::create("DifficultyScreen", 10);
    ui::blocker(screen);
    DifficultyPieces pieces;
    GameObject* panel = ui::object(screen, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 640});
    ui::addImage(panel, "ui:panel", Color::white());
    pieces.panel = panel;
    pieces.header = ui::object(panel, "Header", {0.5f, 1}, {0, -26}, {700, 70});
    menu->difficultyHeader = ui::addText(pieces.header, "选择难度", 46, colors::violet);

    struct Age {
        const char* name;
        const char* picture;
        Color color;
        int difficulty;
        const char* label;
    };
    // The labels are starting texts: openDifficultyScreen writes them again for languages 1 to 3.
    // The table must keep three rows in this order, because the loop fills ages[3] from it and the
    // menu's three buttons are taken by index.
    const Age ages[] = {{"Easy", "seedling", colors::green, 1, "3岁 + "},
                        {"Normal", "tulip", colors::orange, 2, "6岁 + "},
                        {"Hard", "tree", colors::violet, 3, "10岁 + "}};
    pieces.buttons = ui::object(panel, "Buttons", {0.5f, 0.5f}, {0, 60}, {820, 250});
    int i = 0;
    for (const Age& a : ages) {
        GameObject* b = ui::object(pieces.buttons, a.name, {0.5f, 0.5f}, {0, 0}, {240, 240});
        ui::addImage(b, "ui:button", a.color);
        const int dif = a.difficulty;
        // Choosing another age leaves the screen open with the new button marked; pressing the age
        // already in force closes it, because applyDifficulty compares the two first.
        ui::addButton(b, [menu, dif] { menu->selectDifficulty(dif); });
        GameObject* pic = ui::object(b, "Picture", {0.5f, 1}, {0, -22}, {130, 130});
        ui::addPicture(pic, a.picture);
        GameObject* label = ui::object(b, "Text", {0.5f, 0}, {0, 24}, {220, 64});
        ui::addText(label, a.label, 42);
        // The pale cover lies over the buttons not chosen, and applyDifficulty switches it by this
        // name. It is out of the raycast, so a covered button can still be pressed.
        GameObject* cover = ui::stretched(b, "disabled");
        ui::addImage(cover, "ui:button", Color::white().withAlpha(0.55f))->raycastTarget = false;
        pieces.ages[i++] = b;
    }
    menu->easyButton = pieces.ages[0];
    menu->normalButton = pieces.ages[1];
    menu->hardButton = pieces.ages[2];

    pieces.footer = ui::object(panel, "Footer", {0.5f, 0}, {0, 26}, {780, 170});
    auto* text = ui::addText(pieces.footer, "", 23, colors::ink, false);
    text->lineSpacing = 1.15f;
    menu->difficultyFooter = text;

    pieces.close = ui::object(panel, "Close", {1, 1}, {18, 18}, {80, 80});
    ui::addImage(pieces.close, "ui:circle", colors::red);
    ui::addButton(pieces.close, [menu] { menu->closeDifficultyScreen(); });
    GameObject* cross = ui::stretched(pieces.close, "Icon", 20);
    ui::addIcon(cross, "cross");
    // The pieces are copied into the callback, so each one must be set before this line.
    ui::onCanvasShape(screen, [pieces](Vec2 canvas) { arrangeDifficultyScreen(pieces, canvas); });

    screen->setActive(false);
    menu->difficultyScreen = screen;
}

// The rate prompt: 700 × 420 with its answers side by side, or a narrower column on narrow
// windows; scaled down to fit either way.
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
    // MainMenu::start() writes this text and both answer labels again in the prompt's language, so
    // the wording set here lasts only until then.
    menu->rateDialogText =
        ui::addText(text, chinese ? "您的意见很重要，您愿意给这个应用评分吗？" : "Your opinion matters! Would you like to rate this app?",
                    34, colors::ink);
    auto no = ui::bigButton(panel, "No", {0.5f, 0}, {-150, 36}, {240, 104}, colors::indigo, "", chinese ? "不了" : "No",
                            [menu] { menu->closeRateDialog(); });
    auto yes = ui::bigButton(panel, "Yes", {0.5f, 0}, {150, 36}, {240, 104}, colors::green, "", chinese ? "好的" : "Yes",
                             [menu] { menu->openRateLinkAndClose(); });
    menu->rateNoLabel = no.label;
    menu->rateYesLabel = yes.label;
    // The callback takes just the two button objects; the labels that came with them are already
    // stored in the menu.
    ui::onCanvasShape(dialog, [panel, text, no = no.object, yes = yes.object](Vec2 canvas) {
        const bool narrow = canvas.x < ui::kNarrowCanvas;
        const Vec2 size = narrow ? Vec2{440, 470} : Vec2{700, 420};
        ui::place(panel, {0.5f, 0.5f}, {0, -20}, size);
        // The stars reach about 60 units above the panel, which is why 90 is added to the height
        // and the panel sits 20 lower. In the wide shape at full scale its top is at 210 − 20 =
        // 190 and the middle star ends at 250, inside the 255 of half the fitted height.
        ui::setScale(panel, ui::fitScale({size.x + 24, size.y + 90}, canvas));
        ui::place(text, {0.5f, 1}, {0, -70}, {size.x - 60, narrow ? 230.0f : 170.0f});
        // The narrow answers, 180 wide at ±100, keep 20 units between them; the wide ones, 240 at
        // ±150, keep 60.
        const float apart = narrow ? 100.0f : 150.0f, width = narrow ? 180.0f : 240.0f;
        ui::place(no, {0.5f, 0}, {-apart, 36}, {width, 104});
        ui::place(yes, {0.5f, 0}, {apart, 36}, {width, 104});
    });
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
    for (const GameInfo* game : games) names.insert(names.end(), game->pictures.begin(), game->pictures.end());
    // Each picture is a job of its own, so the work can be spread over idle moments. The name is
    // moved into the job because the list is gone once this function returns.
    for (std::string& name : names) runtime.addIdleWork([name = std::move(name)] { engine::Pictures::prepare(name); });
    queueMakeAhead(runtime);
}

void queueMakeAhead(engine::Runtime& runtime) {
    // One job waiting at most, however often the menu opens.
    static const engine::Runtime* queuedFor = nullptr;
    // Marks the runtime and tests the old mark in one step. MainMenu::start() can ask up to three
    // times, through warmUpScenes, through selectDifficulty and at its end, yet only the first
    // request adds a job while that one is waiting.
    if (std::exchange(queuedFor, &runtime) == &runtime) return;
    runtime.addIdleWork([] {
        // Cleared before the games' work starts, so a request made from here on queues a fresh job
        // and is not swallowed.
        queuedFor = nullptr;
        for (const GameInfo* game : GameRegistry::all())
            if (game->makeAhead) game->makeAhead();
    });
}

void buildMainMenuScene() {
    buildAdvertisingBridge();
    GameObject* root = GameObject::create("MainMenu");
    // MainMenu::start() looks for the audio source on its own object, so both belong on this root.
    root->addComponent<engine::AudioSource>();
    auto* menu = root->addComponent<MainMenu>();
    menu->tapSound = "tap";
    // In the order of languages 1, 2, 3; selectLanguageWithSound reads the entry at language − 1.
    menu->languageSounds = {"lang1", "lang2", "lang3"};

    GameObject* canvas = buildGameCanvas("Canvas", colors::skyLight);
    buildBackground(canvas);

    TopBarPieces top;
    top.bar = ui::object(canvas, "TopBar", {0, 1}, {0, 0}, {kRowBarWidth, kRowBarHeight});
    top.flags = ui::object(top.bar, "Flags", {0, 0.5f}, {20, 0}, {320, 100});
    // Flags 96 wide at steps of 108 leave gaps of 12, just filled by two neighbouring rings that
    // each reach 6 units out. The last flag ends at 312 of the 320 units.
    menu->chineseFlag = buildFlag(top.flags, "FlagChina", "flag_china", 0, menu, 1);
    menu->spanishFlag = buildFlag(top.flags, "FlagSpain", "flag_spain", 108, menu, 2);
    menu->portugueseFlag = buildFlag(top.flags, "FlagPortugal", "flag_portugal", 216, menu, 3);
    // The title takes the room between the flags and the difficulty button.
    top.title = ui::stretched(top.bar, "Title");
    ui::addText(top.title, "Zintaro", 62)->wrap = false;
    top.difficulty = buildDifficultyButton(top.bar, menu);
    top.gate = buildParentalGate(top.bar, menu);

    top.grid = buildGameButtons(canvas, menu);
    top.games = &top.grid->gameObject();
    // top is copied here, so the bar, the gate and the grid all have to be built before this call.
    ui::onCanvasShape(canvas, [top](Vec2 size) { arrangeTopBar(top, size); });
    buildDifficultyScreen(menu);
    buildRateDialog(menu);
}

} // namespace zintaro
