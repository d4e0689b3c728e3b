// The Guess scene: the backdrop, the board area with the framed big picture, its 4 × 4 cover
// tiles and the row of option cards, the picture set, the controller, the meters, the exit
// button and the overlay.
#include "games/guess/GuessScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/gfx/PictureCatalog.h"
#include "games/common/NotNow.h"
#include "games/common/CardSceneParts.h"
#include "games/common/PictureGameParts.h"
#include "games/guess/GuessGame.h"
#include "shell/GameScene.h"
#include "shell/UiKit.h"

namespace zintaro::guess {

using namespace engine;

namespace {

// The big picture hides under 4 × 4 tiles. At the youngest difficulty 11 of them are gone within
// 3.3 s and the last within 3.8 s, so a three-year-old sees the whole picture with more than
// 20 s of the round left; at the top difficulty only 11 go in the first 22 s.
constexpr int kTileSide = 4;
constexpr int kOptions = 4;
constexpr Color kFace = Color::rgba8(255, 253, 246);
constexpr Color kTileA = Color::rgba8(151, 117, 250); // violet
constexpr Color kTileB = Color::rgba8(116, 143, 252); // indigo
constexpr Color kGrout = Color::rgba8(92, 76, 196);   // between the tiles

// The framed big picture "Panel" with the picture "Imagen" and the tiles "Tapas/Tapa<n>".
GameObject* picturePanel(GameObject* board, GuessGame& game) {
    GameObject* panel = ui::object(board, "Panel", {0, 1}, {0, 0}, {400, 400});
    ui::addImage(panel, "ui:panel", Color::white());
    panel->addComponent<common::NotNowCover>(); // the picture is for looking: a tap says "not now"
    GameObject* picture = ui::spanning(panel, "Imagen", {0.04f, 0.04f}, {0.96f, 0.96f});
    game.hiddenPicture = ui::addPicture(picture, "ui:white");
    GameObject* tiles = ui::spanning(panel, "Tapas", {0.025f, 0.025f}, {0.975f, 0.975f});
    constexpr float share = 1.0f / kTileSide;
    for (int row = 0; row < kTileSide; ++row)
        for (int column = 0; column < kTileSide; ++column) {
            const int n = row * kTileSide + column;
            GameObject* tile = ui::spanning(tiles, "Tapa" + std::to_string(n), {column * share, 1 - (row + 1) * share},
                                            {(column + 1) * share, 1 - row * share});
            // A square of grout a unit past the tile's share on every side, under the rounded
            // face: neighbours overlap, so no line of the picture shows between them at any
            // window size.
            tile->getComponent<RectTransform>()->sizeDelta = {2, 2};
            ui::addImage(tile, "ui:white", kGrout)->raycastTarget = false;
            GameObject* face = ui::stretched(tile, "Cara", 3);
            ui::addImage(face, "ui:button", (row + column) % 2 ? kTileA : kTileB, 0.18f)->raycastTarget = false;
            GameObject* mark = ui::stretched(tile, "Text", 4);
            ui::addText(mark, "?", 54, Color::white().withAlpha(0.8f));
            game.coverTiles.push_back(tile);
        }
    return panel;
}

std::vector<std::string> pictureSet() {
    std::vector<std::string> out;
    for (PictureCategory category : {PictureCategory::Animals, PictureCategory::Fruit, PictureCategory::Vehicles}) {
        const std::vector<std::string> names = PictureCatalog::namesInCategory(category);
        out.insert(out.end(), names.begin(), names.end());
    }
    return out;
}

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(Color::rgba8(255, 236, 219));
    GameObject* board = common::boardArea(canvas, 12, 12, 12, kTopBand);

    GameObject* controller = GameObject::create("Game1_Guess", canvas);
    controller->addComponent<AudioSource>();
    auto* game = controller->addComponent<GuessGame>();
    game->board = board;
    game->picturePanel = picturePanel(board, *game);
    for (int i = 0; i < kOptions; ++i)
        game->options.push_back(common::pictureCard(board, "Opcion" + std::to_string(i), kFace));
    game->pictures = pictureSet();

    common::addMeteredFrame(*game, canvas);
}

} // namespace zintaro::guess
