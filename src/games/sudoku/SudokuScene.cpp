// The Sudoku scene: the backdrop, the grid with its cells, marks and selection frame, the number
// pad, help, check, the clock, the controller with its sounds, the exit button and the overlay.
#include "games/sudoku/SudokuScene.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/CardSceneParts.h"
#include "games/sudoku/SudokuGame.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/UiKit.h"

namespace zintaro::sudoku {

using namespace engine;

namespace {

constexpr Color kBackground = Color::rgba8(230, 244, 214);
constexpr Color kGridFrame = Color::rgba8(52, 58, 94);     // the ink of the lines
constexpr Color kSelection = Color::rgba8(240, 101, 0);    // outline of the selected cell
constexpr Color kChildDigit = Color::rgba8(25, 113, 214);  // a clear blue, far from the black givens
constexpr Color kMark = Color::rgba8(255, 120, 120, 110);
constexpr Color kHelpDigit = Color::rgba8(47, 158, 68);    // green: the help's digits
constexpr Color kDigitButton = Color::rgba8(77, 171, 247);
constexpr Color kEraseButton = Color::rgba8(255, 135, 135);
constexpr Color kHelpButton = Color::rgba8(255, 212, 59);
constexpr Color kCheckButton = Color::rgba8(64, 192, 87);

GameObject* spanned(GameObject* parent, const std::string& name, Vec2 min, Vec2 max) {
    return ui::spanning(parent, name, min, max);
}

// A short pop when something appears, played by the controller or on activation.
void addPop(GameObject* o, bool onShow) {
    auto* animator = o->addComponent<Animator>();
    AnimClip pop;
    pop.duration = 0.22f;
    pop.key(AnimProperty::Scale, {{0, 0.55f}, {0.13f, 1.15f}, {0.22f, 1}}, {}, Ease::Out);
    animator->addState("Pop", pop);
    if (onShow) animator->defaultState = "Pop";
}

// A pad button whose picture and label sit at fractions of its face, so it follows any size.
struct PadButton {
    GameObject* object = nullptr;
    Text* label = nullptr;
};
PadButton padButton(GameObject* parent, const std::string& name, Color color, const std::string& picture,
                    const std::string& iconKind, const std::string& label, std::function<void()> onClick) {
    PadButton out;
    out.object = ui::object(parent, name, {0, 0}, {0, 0}, {96, 96});
    ui::addImage(out.object, "ui:button", color, 0.55f);
    ui::addButton(out.object, std::move(onClick), ""); // the controller plays the sounds
    const bool withLabel = !label.empty();
    const bool withPicture = !picture.empty() || !iconKind.empty();
    if (withPicture) {
        GameObject* p = withLabel ? spanned(out.object, "Picture", {0.06f, 0.18f}, {0.34f, 0.86f})
                                  : spanned(out.object, "Picture", {0.22f, 0.26f}, {0.78f, 0.82f});
        if (!picture.empty()) ui::addPicture(p, picture);
        else ui::addIcon(p, iconKind);
    }
    if (withLabel) {
        GameObject* l = withPicture ? spanned(out.object, "Text", {0.36f, 0.12f}, {0.96f, 0.9f})
                                    : spanned(out.object, "Text", {0.04f, 0.1f}, {0.96f, 0.92f});
        out.label = ui::addText(l, label, 34);
        out.label->wrap = false;
    }
    return out;
}

// The outline of the selected cell: four bars round the cell, a little outside it.
GameObject* selectionFrame(GameObject* grid) {
    GameObject* frame = ui::object(grid, "Selection", {0, 0}, {0, 0}, {8, 8});
    struct Bar { Vec2 min, max, pivot, size; };
    constexpr float t = 5;
    const Bar bars[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {0, t}}, {{0, 0}, {1, 0}, {0.5f, 0}, {0, t}},
                        {{0, 0}, {0, 1}, {0, 0.5f}, {t, 0}}, {{1, 0}, {1, 1}, {1, 0.5f}, {t, 0}}};
    for (const Bar& b : bars) {
        GameObject* bar = GameObject::create("Bar", frame);
        auto* rt = bar->addComponent<RectTransform>();
        rt->anchorMin = b.min;
        rt->anchorMax = b.max;
        rt->pivot = b.pivot;
        rt->sizeDelta = b.size;
        rt->anchoredPosition = {0, 0};
        ui::addImage(bar, "ui:white", kSelection)->raycastTarget = false;
    }
    frame->setActive(false);
    return frame;
}

// The 81 cells "Cell<row><column>" at their fractions of the grid, each with its background
// (which takes the tap), its check mark "Mark" and its digit "Text".
void buildCells(GameObject* grid, SudokuGame* game, SudokuScreenFit* fit) {
    for (int r = 0; r < SudokuGame::kSize; ++r)
        for (int c = 0; c < SudokuGame::kSize; ++c) {
            const SudokuLayout::Box f = SudokuLayout::cellFraction(r, c);
            GameObject* cell = spanned(grid, "Cell" + std::to_string(r) + std::to_string(c), {f.x, f.y},
                                       {f.x + f.w, f.y + f.h});
            game->cellBackgrounds[r][c] = ui::addImage(cell, "ui:panel", Color::white(), 0.22f);
            ui::addButton(cell, [game, r, c] { game->selectCell(r, c); }, "");

            // A soft red over the cell: calm enough for many empty cells at once, and a wrong
            // digit turns red on it too.
            GameObject* mark = ui::stretched(cell, "Mark");
            ui::addImage(mark, "ui:panel", kMark, 0.22f)->raycastTarget = false;
            addPop(mark, true);
            mark->setActive(false);
            game->cellMarks[r][c] = mark;

            GameObject* text = ui::stretched(cell, "Text", 1);
            Text* digit = ui::addText(text, "", 48, game->colorGiven);
            digit->wrap = false;
            addPop(text, false);
            game->cellTexts[r][c] = digit;
            fit->cellTexts.push_back(digit);
        }
}

} // namespace

void SudokuScreenFit::lateUpdate(float) {
    const Vec2 size = common::boardSize(area);
    constexpr float kSame = 0.01f;
    if (size.x <= 0 || size.y <= 0) return;
    const bool helpShown = helpButton && helpButton->activeSelf();
    if (std::abs(size.x - laidOut_.x) < kSame && std::abs(size.y - laidOut_.y) < kSame && helpShown == helpShown_)
        return;
    laidOut_ = size;
    helpShown_ = helpShown;
    SudokuLayout layout = SudokuLayout::make(size.x, size.y);
    // Once help is gone, check takes its place too (beside it: the whole row).
    if (!helpShown) {
        const SudokuLayout::Box help = layout.help, check = layout.check;
        layout.check = help.y == check.y ? SudokuLayout::Box{help.x, help.y, check.x + check.w - help.x, help.h} : help;
    }
    apply(layout);
}

void SudokuScreenFit::apply(const SudokuLayout& layout) {
    layout_ = layout;
    common::placeBox(grid, layout.grid);
    for (size_t i = 0; i < digitButtons.size(); ++i) common::placeBox(digitButtons[i], layout.digits[i]);
    common::placeBox(eraseButton, layout.erase);
    common::placeBox(helpButton, layout.help);
    common::placeBox(checkButton, layout.check);
    common::placeBox(clock, layout.clock);
    if (title) {
        common::placeBox(title, layout.title);
        title->setActive(!layout.title.empty());
    }
    for (Text* t : cellTexts)
        if (t) t->fontSize = layout.cellSide * kCellTextShare;
    for (Text* t : digitLabels)
        if (t) t->fontSize = layout.buttonSide * kDigitLabelShare;
}

void buildScene() {
    GameObject* canvas = common::sceneCanvas(kBackground);
    GameObject* area = common::boardArea(canvas, 0, 0, 0, 0);
    auto* fit = area->addComponent<SudokuScreenFit>();
    fit->area = area;

    GameObject* controller = GameObject::create("Game4_Sudoku", canvas);
    controller->addComponent<AudioSource>();
    auto* game = controller->addComponent<SudokuGame>();
    game->colorNewNumber = kChildDigit;
    game->colorHelpNumber = kHelpDigit;

    fit->title = common::titlePill(area, localized("填上 1 到 9!", "¡Completa del 1 al 9!", "Completa de 1 a 9!"));

    GameObject* clock = ui::object(area, "Clock", {0, 0}, {0, 0}, {300, 60});
    ui::addImage(clock, "ui:round", Color::white().withAlpha(0.85f), 0.45f)->raycastTarget = false;
    ui::addPicture(spanned(clock, "Picture", {0.04f, 0.1f}, {0.2f, 0.9f}), "alarm_clock");
    game->timer = ui::addText(spanned(clock, "Text", {0.2f, 0.08f}, {0.96f, 0.92f}), "", 32, ui::colors::ink);
    game->timer->wrap = false;
    fit->clock = clock;

    GameObject* grid = ui::object(area, "Grid", {0, 0}, {0, 0}, {600, 600});
    ui::addImage(grid, "ui:panel", kGridFrame, 0.4f)->raycastTarget = false;
    buildCells(grid, game, fit);
    game->selectionFrame = selectionFrame(grid);
    fit->grid = grid;

    GameObject* pad = ui::stretched(area, "Buttons");
    for (int n = 1; n <= 9; ++n) {
        PadButton b = padButton(pad, std::to_string(n), kDigitButton, "", "", std::to_string(n),
                                [game, n, pad] { game->onNumberButton(n, pad->find(std::to_string(n))); });
        fit->digitButtons[static_cast<size_t>(n - 1)] = b.object;
        fit->digitLabels.push_back(b.label);
    }
    fit->eraseButton = padButton(pad, "Erase", kEraseButton, "", "cross", "",
                                 [game, pad] { game->onNumberButton(SudokuGame::kErase, pad->find("Erase")); }).object;
    PadButton help = padButton(pad, "Help", kHelpButton, "light_bulb", "", "提示", [game] { game->onHelpButton(); });
    game->helpButton = help.object;
    game->helpLabel = help.label;
    fit->helpButton = help.object;
    PadButton check = padButton(pad, "Check", kCheckButton, "magnifying_glass", "", "检查",
                                [game] { game->checkGrid(true); });
    game->checkLabel = check.label;
    fit->checkButton = check.object;

    buildExitButton(canvas);
    game->winLayer = buildResultOverlay().layer;
}

} // namespace zintaro::sudoku
