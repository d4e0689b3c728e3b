// The Puzzle scene: the backdrop and title, the three boards (one per difficulty) with their
// slots, the tray with its grid, the controller with its pictures and sounds and the touch
// dispatcher, the help and exit buttons and the result overlay.
#include "games/puzzle/PuzzleScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/LayoutGroup.h"
#include "games/common/CardSceneParts.h"
#include "games/puzzle/PuzzleGame.h"
#include "games/puzzle/PuzzlePictures.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/TouchScript.h"
#include "shell/UiKit.h"

namespace zintaro::puzzle {

using namespace engine;
using puzzle::PuzzleLayout;

namespace {

constexpr Color kBackdrop = Color::rgba8(255, 240, 219);
constexpr Color kBoardFrame = Color::rgba8(52, 58, 94);
constexpr Color kBoardShadow = Color::white().withAlpha(0.5f); // a placed piece's shadow is light
constexpr Color kTrayFrame = Color::white().withAlpha(0.5f);

// A board of side × side slots. Slot k (1 .. N, row by row) sits on its cell and holds its
// shadow "sombra" and its shape "forma" with the picture through it, "fondo"; "Forma" is the
// outlines the help shows.
GameObject* buildBoard(GameObject* canvas, const std::string& name, int side) {
    const float units = PuzzleLayout::kBoardUnits, cell = units / static_cast<float>(side);
    GameObject* board = ui::object(canvas, name, {0, 0}, {0, 0}, {units, units});
    ui::addImage(board, "ui:white")->raycastTarget = false;
    GameObject* outlines = ui::stretched(board, "Forma");
    ui::addImage(outlines, "ui:white")->raycastTarget = false;
    outlines->setActive(false);
    for (int k = 1; k <= side * side; ++k) {
        const int row = (k - 1) / side, column = (k - 1) % side;
        GameObject* slot = ui::object(board, std::to_string(k), {0, 1},
                                      {(static_cast<float>(column) + 0.5f) * cell, -(static_cast<float>(row) + 0.5f) * cell},
                                      {cell, cell});
        slot->getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
        GameObject* shadow = ui::object(slot, "sombra", {0.5f, 0.5f}, {0, 0}, {cell, cell});
        ui::addImage(shadow, "ui:white", kBoardShadow)->raycastTarget = false;
        GameObject* shape = ui::object(slot, "forma", {0.5f, 0.5f}, {0, 0}, {cell, cell});
        ui::addImage(ui::stretched(shape, "fondo"), "ui:white")->raycastTarget = false;
    }
    return board;
}

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(kBackdrop);
    GameObject* title = common::titlePill(canvas, localized("把拼图拼好!", "¡Arma el puzle!", "Monte o quebra-cabeça!"), 460);

    GameObject* boardFrame = ui::object(canvas, "BoardFrame", {0, 0}, {0, 0}, {100, 100});
    ui::addImage(boardFrame, "ui:panel", kBoardFrame, 0.5f)->raycastTarget = false;
    std::array<GameObject*, 3> boards{buildBoard(canvas, "BoardFacil", 3), buildBoard(canvas, "BoardMedio", 4),
                                      buildBoard(canvas, "BoardDificil", 5)};
    GameObject* trayFrame = ui::object(canvas, "TrayFrame", {0, 0}, {0, 0}, {100, 100});
    ui::addImage(trayFrame, "ui:panel", kTrayFrame, 0.6f)->raycastTarget = false;
    GameObject* tray = ui::object(canvas, "Tray", {0, 0}, {0, 0}, {100, 100});
    tray->addComponent<GridLayoutGroup>();

    GameObject* controller = GameObject::create("Game8_Puzzle", canvas);
    controller->addComponent<AudioSource>();
    controller->addComponent<TouchScript>();
    auto* game = controller->addComponent<PuzzleGame>();
    for (size_t i = 0; i < boards.size(); ++i) game->boards[i] = boards[i];
    game->tray = tray;
    game->boardFrame = boardFrame;
    game->trayFrame = trayFrame;
    game->title = title;
    game->puzzlePictures = PuzzlePictures::names();

    GameObject* help = ui::object(canvas, "HelpButton", {1, 1}, {-18, -14}, {96, 96});
    ui::addImage(help, "ui:button", ui::colors::sun, 0.8f);
    ui::addButton(help, [game] { game->clickApplyHelp(); });
    ui::addPicture(ui::stretched(help, "Picture", 16), "light_bulb");
    game->helpButton = help;

    buildExitButton(canvas);
    game->winLayer = buildResultOverlay().layer;
}

} // namespace zintaro::puzzle
