// The maze scene: the backdrop and title, the board (its floor, the entry and exit markers with
// the door, the controller with the exit trigger, the ball), the tile and key templates, the key
// slots, the exit button and the result overlay. The controller fills the board when it starts.
#include "games/maze/MazeScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "games/common/CardSceneParts.h"
#include "games/maze/MazeGame.h"
#include "games/maze/MazeKey.h"
#include "games/maze/TileView.h"
#include "games/maze/TrailPainter.h"
#include "shell/GameScene.h"
#include "shell/TouchScript.h"
#include "shell/UiKit.h"

namespace zintaro::maze {

using namespace engine;

namespace {

constexpr Color kBackground = Color::rgba8(214, 240, 222); // a soft meadow
constexpr Color kFloor = Color::rgba8(255, 252, 240);
constexpr Color kWall = Color::rgba8(74, 60, 140);         // deep violet hedges
constexpr Color kTrail = Color::rgba8(255, 190, 80);
constexpr Color kEntry = Color::rgba8(186, 200, 255);
constexpr Color kExit = Color::rgba8(120, 214, 120);
constexpr Color kBall = Color::rgba8(240, 72, 88);
constexpr Color kSlotDim = Color::rgba8(255, 255, 255, 70);

// Seven keys told apart by colour: the key on a round badge of its own colour.
const std::vector<PictureRef>& keyPictures() {
    static const std::vector<PictureRef> pictures = [] {
        const Rgba colours[] = {Rgba::hex(0xff6b6b), Rgba::hex(0xffa94d), Rgba::hex(0xfcc419), Rgba::hex(0x40c057),
                                Rgba::hex(0x22b8cf), Rgba::hex(0x4dabf7), Rgba::hex(0xb197fc)};
        constexpr int kSize = 128;
        const PictureRef key = Pictures::get("key");
        std::vector<PictureRef> out;
        for (int i = 0; i < MazeGame::kKeyCount; ++i) {
            Bitmap badge = ShapeRasterizer::circle(kSize, colours[i]);
            badge.draw(ShapeRasterizer::ring(kSize, 9, Rgba{255, 255, 255, 230}), 0, 0);
            if (key && key->bitmap) badge.draw(key->bitmap->fittedSquare(88), 20, 20);
            out.push_back(Pictures::fromBitmap("maze:key" + std::to_string(i), std::move(badge)));
        }
        return out;
    }();
    return pictures;
}

GameObject* mark(GameObject* parent, const std::string& name, const std::string& picture, Color color) {
    GameObject* o = ui::object(parent, name, {0.5f, 0.5f}, {0, 0}, {10, 10});
    ui::addImage(o, picture, color)->raycastTarget = false;
    return o;
}

// A tile: a plain object with its trigger area, its trail painter and its view, which draws the
// trail marks and walls. Both are plain child objects whose active flag is their state: the
// marks start hidden, and the controller hides the walls where the maze has a passage. The
// walls' solid boxes are the board's "Walls" object, made from the tiles once the board is set.
GameObject* tileTemplate(GameObject* parent) {
    GameObject* tile = GameObject::create("Tile", parent);
    auto* view = tile->addComponent<TileView>();
    view->wallColor = kWall;
    view->trailColor = kTrail;
    tile->addComponent<BoxShape>()->isTrigger = true;
    tile->addComponent<TrailPainter>();
    const char* const marks[] = {"center", "up", "down", "left", "right"};
    for (std::size_t i = 0; i < view->marks.size(); ++i) {
        GameObject* mark = GameObject::create(marks[i], tile);
        mark->setActive(false);
        view->marks[i] = mark;
    }
    const char* const walls[] = {"N", "S", "E", "W"};
    for (std::size_t i = 0; i < view->walls.size(); ++i) view->walls[i] = GameObject::create(walls[i], tile);
    tile->setActive(false);
    return tile;
}

GameObject* keyTemplate(GameObject* parent) {
    GameObject* key = ui::object(parent, "Key", {0.5f, 0.5f}, {0, 0}, {80, 80});
    ui::addPicture(key, "key");
    key->addComponent<BoxShape>()->isTrigger = true;
    key->addComponent<MazeKey>();
    key->setActive(false);
    return key;
}

// The exit: a sign with the arrow out (sized by the controller: never smaller than a finger
// tip, so the exit reads on the smallest tiles too), and the door across the gap in the border.
GameObject* exitMarker(GameObject* board) {
    GameObject* exit = ui::object(board, "OUT", {0.5f, 0.5f}, {0, 0}, {80, 80});
    GameObject* sign = ui::object(exit, "Sign", {0, 0.5f}, {0, 0}, {80, 80});
    ui::addImage(sign, "ui:round", kExit, 0.15f)->raycastTarget = false;
    ui::addPulse(sign, 0.08f);
    GameObject* arrow = ui::object(exit, "arrow", {0, 0.5f}, {0, 0}, {48, 48});
    arrow->getComponent<RectTransform>()->setPivot({0.5f, 0.5f}); // it turns about its centre
    ui::addIcon(arrow, "play", Color::white())->raycastTarget = false;
    GameObject* door = mark(exit, "left", "ui:round", Color::white());
    door->getComponent<Image>()->type = Image::Type::Sliced;
    door->getComponent<Image>()->slicedScale = 0.1f;
    auto* shape = door->addComponent<BoxShape>();
    shape->friction = 0;
    shape->setEnabled(false); // open until the controller closes it
    return exit;
}

GameObject* ballObject(GameObject* board) {
    GameObject* ball = ui::object(board, "Ball", {0.5f, 0.5f}, {0, 0}, {60, 60});
    ui::addImage(ball, "ui:circle", kBall)->raycastTarget = false;
    GameObject* shine = GameObject::create("Shine", ball);
    shine->addComponent<RectTransform>()->setAnchors({0.22f, 0.5f}, {0.5f, 0.78f});
    shine->getComponent<RectTransform>()->setSize({0, 0});
    ui::addImage(shine, "ui:circle", Color::white().withAlpha(0.55f))->raycastTarget = false;
    auto* body = ball->addComponent<Body>();
    body->gravityScale = 0;
    body->fixedRotation = true;
    body->bullet = true;
    auto* round = ball->addComponent<CircleShape>();
    round->radius = 30;
    round->friction = 0;
    auto* joint = ball->addComponent<TargetJoint>();
    joint->frequency = 12;
    joint->dampingRatio = 1;
    return ball;
}

// Seven slots, one per key picture, dim until that key is taken.
GameObject* keySlots(GameObject* canvas, const std::vector<PictureRef>& pictures) {
    GameObject* slots = ui::object(canvas, "KeySlots", {1, 1}, {-18, -24}, {268, 56});
    ui::addImage(slots, "ui:round", Color::white().withAlpha(0.85f), 0.5f)->raycastTarget = false;
    for (int i = 0; i < MazeGame::kKeyCount; ++i) {
        GameObject* slot = ui::object(slots, "Key" + std::to_string(i), {0, 0.5f},
                                      {10.0f + 36.0f * static_cast<float>(i), 0}, {34, 34});
        Image* image = ui::addPicture(slot, "key");
        image->picture = pictures[static_cast<std::size_t>(i)];
        image->color = kSlotDim;
    }
    return slots;
}

} // namespace

void buildScene() {
    GameObject* canvas = common::sceneCanvas(kBackground);
    GameObject* title = common::titlePill(canvas, "", 520);
    if (auto* text = title->find("Text")->getComponent<Text>()) text->bestFit = true;
    GameObject* area = common::boardArea(canvas, 16, 8, 16, kTopBand);
    GameObject* board = ui::object(area, "Maze", {0.5f, 0.5f}, {0, 0}, {665, 570});
    GameObject* floor = ui::stretched(board, "Floor", -10);
    ui::addImage(floor, "ui:round", kFloor, 0.4f)->raycastTarget = false;
    GameObject* walls = GameObject::create("Walls", board);
    GameObject* entry = ui::object(board, "IN", {0.5f, 0.5f}, {0, 0}, {80, 80});
    ui::addImage(entry, "ui:round", kEntry, 0.3f)->raycastTarget = false;
    GameObject* exit = exitMarker(board);

    GameObject* controller = GameObject::create("Game9_Maze", board);
    controller->addComponent<AudioSource>();
    controller->addComponent<TouchScript>();
    auto* game = controller->addComponent<MazeGame>();
    auto* exitArea = controller->addComponent<BoxShape>();
    exitArea->isTrigger = true;
    auto* blocker = controller->addComponent<CircleShape>();
    blocker->isTrigger = true; // marks a tile while the door is closed; the ball rolls over it
    blocker->setEnabled(false);

    game->boardArea = area;
    game->board = board;
    game->walls = walls;
    game->entry = entry;
    game->exit = exit;
    game->ball = ballObject(board);
    game->exitArea = exitArea;
    game->blocker = blocker;
    game->title = title;
    game->keyPictures = keyPictures();
    game->tileTemplate = tileTemplate(canvas);
    game->keyTemplate = keyTemplate(canvas);
    game->keySlots = keySlots(canvas, game->keyPictures);

    buildExitButton(canvas);
    game->winLayer = buildResultOverlay().layer;
}

} // namespace zintaro::maze
