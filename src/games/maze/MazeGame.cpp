#include "games/maze/MazeGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/CardSceneParts.h"
#include "games/common/HintHand.h"
#include "games/maze/Maze.h"
#include "games/maze/MazeKey.h"
#include "games/maze/TileView.h"
#include "games/maze/TrailPainter.h"
#include "shell/GameScene.h"
#include "shell/Localized.h"
#include "shell/Selection.h"

namespace zintaro::maze {

using namespace engine;

namespace {

// The floor's margin around the tiles, board units.
constexpr float kFloorPad = 10.0f;
// The ball's top speed in tiles per second: fast enough for any finger that follows the path,
// slow enough that a physics tick never carries it past a tile's or a key's trigger area.
constexpr float kBallTilesPerSecond = 45.0f;
// The pull toward the finger, in units per second squared for the ball's mass.
constexpr float kBallAcceleration = 60000.0f;
// Wide enough for the title beside the exit button and the key slots; narrower windows give the
// title a row of its own under them.
constexpr float kNarrowCanvas = 900.0f;
constexpr float kKeySlotsWidth = 268.0f;
// The exit's sign, board units.
constexpr float kSmallestSign = 40.0f;

RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }

void place(GameObject* o, Vec2 at, Vec2 size) {
    if (auto* rt = rectOf(o)) {
        rt->setAnchor({0.5f, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        rt->setSize(size);
        rt->setAnchoredPosition(at);
    }
}

void setBox(GameObject* o, Vec2 size) {
    if (auto* shape = o ? o->getComponent<BoxShape>() : nullptr) shape->size = size;
}

void tint(GameObject* o, Color color) {
    if (auto* image = o ? o->getComponent<Image>() : nullptr) image->color = color;
}

} // namespace

MazeGame::Size MazeGame::sizeFor(int difficultyIndex) {
    switch (difficultyIndex) {
    case 1: return {7, 6};
    case 2: return {13, 10};
    default: return {25, 18};
    }
}

bool MazeGame::isBall(const GameObject& o) const { return &o == ball.get(); }

GameObject* MazeGame::tileAt(int x, int z) const {
    if (x < 0 || z < 0 || x >= width || z >= height) return nullptr;
    const std::size_t i = static_cast<std::size_t>(z) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return i < tiles.size() ? tiles[i].get() : nullptr;
}

Vec2 MazeGame::tileCentre(int x, int z) const {
    return {(static_cast<float>(width - 1) * 0.5f - static_cast<float>(x)) * cellSize,
            (static_cast<float>(height - 1) * 0.5f - static_cast<float>(z)) * cellSize};
}

Vec2 MazeGame::exitCentre() const {
    // Just outside the gap in the right border, a tile wide.
    return {static_cast<float>(width + 1) * 0.5f * cellSize + 10.0f, tileCentre(0, exitRow).y};
}

Vec2 MazeGame::boardToWorld(Vec2 local) const {
    return board ? board->transform().worldMatrix().apply(local) : local;
}

Vec2 MazeGame::worldToBoard(Vec2 world) const {
    return board ? board->transform().worldMatrix().inverse().apply(world) : world;
}

float MazeGame::boardScale() const { return board ? board->transform().localScale().x : 1.0f; }

void MazeGame::start() {
    Log::info("场景进入 ：Game9_Maze ");
    audioSource_ = getComponent<AudioSource>();
    joint_ = ball ? ball->getComponent<TargetJoint>() : nullptr;
    if (!board || !boardArea || !tileTemplate || !ball || !joint_ || !entry || !exit) {
        Log::error("Game9_Maze: the scene gives no board, tile template, ball with a target joint, entry or exit");
        return;
    }
    difficulty = Selection::difficulty;
    const Size size = sizeFor(difficulty);
    width = size.width;
    height = size.height;
    // A portrait screen gets the maze upright (more rows than columns): bigger tiles.
    if (const Vec2 canvas = Canvas::size(); canvas.y > canvas.x && width > height) std::swap(width, height);
    cellSize = kBoardHeight / static_cast<float>(height);
    if (auto* rt = rectOf(board)) {
        // Placed from the area's lower-left corner, which stays where it is when the window
        // changes, so the board moves only when fitBoard moves it (with the ball).
        rt->setAnchor({0, 0});
        rt->setSize({cellSize * static_cast<float>(width), cellSize * static_cast<float>(height)});
    }
    if (title)
        if (GameObject* label = title->find("Text"))
            if (auto* text = label->getComponent<Text>())
                text->text = difficulty == 1 || difficulty == 2
                                 ? localized("收集7把钥匙，把球送出迷宫!", "¡Junta las 7 llaves y saca la pelota!",
                                             "Junte as 7 chaves e leve a bola até a saída!")
                                 : localized("把球送到出口!", "¡Lleva la pelota hasta la salida!",
                                             "Leve a bola até a saída!");
    if (keySlots) keySlots->setActive(difficulty == 1 || difficulty == 2);
    fitBoard();

    {
        Maze maze;
        maze.size = {width, height};
        maze.generate();
        tiles.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), {});
        for (int z = 0; z < height; ++z)
            for (int x = 0; x < width; ++x)
                createMazeField({maze.isWall({x, z}, MazeDirection::South), maze.isWall({x, z}, MazeDirection::North),
                                 maze.isWall({x, z}, MazeDirection::West), maze.isWall({x, z}, MazeDirection::East)},
                                z, x);
        maze.remove();
    }
    createInOut();
    drawKeys();
    completeKeys();
    buildWallShapes();
    ball->setAsLastSibling(); // over the tiles
    gameStopped = false;
    common::showFirstMove([this] { return firstMove(); });
}

std::optional<common::HintMove> MazeGame::firstMove() const {
    if (gameStopped || gameWon || !ball || cellSize <= 0 || fingerId != -1) return std::nullopt;
    // The ball's tile, then on along the corridor it opens into, up to the first fork.
    const Vec2 at = worldToBoard(ball->transform().position().xy());
    auto cell = [&](float v, int count) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(count - 1) * 0.5f - v / cellSize)), 0, count - 1);
    };
    int x = cell(at.x, width), z = cell(at.y, height);
    // Right (toward the exit), up, down, left: the step, the wall piece on this side, and the
    // neighbour's piece on the same edge.
    struct Step { int dx, dz, piece, facing; };
    static constexpr Step kSteps[4] = {{-1, 0, 2, 3}, {0, -1, 0, 1}, {0, 1, 1, 0}, {1, 0, 3, 2}};
    auto open = [&](int cx, int cz, const Step& s) {
        const int nx = cx + s.dx, nz = cz + s.dz;
        return nx >= 0 && nx < width && nz >= 0 && nz < height && !hasWall(cx, cz, s.piece) && !hasWall(nx, nz, s.facing);
    };
    common::HintMove move;
    move.drag = true;
    move.points.push_back(ball->transform().position().xy());
    if (const auto* picture = ball->getComponent<Image>()) {
        // A faint ball rides along with the finger.
        move.carried = picture->picture;
        move.carriedTint = picture->color;
        Vec2 corners[4];
        picture->rectTransform()->worldCorners(corners);
        move.carriedSize = corners[2] - corners[0];
    }
    int backX = -1, backZ = -1;
    for (int steps = 0; steps < 10; ++steps) {
        const Step* next = nullptr;
        int ways = 0;
        for (const Step& s : kSteps)
            if (open(x, z, s) && !(x + s.dx == backX && z + s.dz == backZ)) {
                if (!next) next = &s;
                ++ways;
            }
        if (!next || (ways > 1 && steps > 0)) break;
        backX = x;
        backZ = z;
        x += next->dx;
        z += next->dz;
        move.points.push_back(boardToWorld(tileCentre(x, z)));
    }
    if (move.points.size() < 2) return std::nullopt;
    return move;
}

void MazeGame::sizeTile(GameObject* tile) const {
    const float s = cellSize;
    const float ballSize = (s - 10) * 0.95f;
    // The tile's own trigger area sits in its middle, small enough that the ball leaves one
    // tile's area before it reaches the next one's: going back and forth always counts.
    const float middle = 0.5f * (s - ballSize);
    setBox(tile, {middle, middle});
    if (auto* view = tile->getComponent<TileView>()) view->cellSize = s;
}

bool MazeGame::hasWall(int x, int z, int piece) const {
    static const char* const kPieces[4] = {"N", "S", "E", "W"};
    const GameObject* tile = tileAt(x, z);
    const GameObject* o = tile && piece >= 0 && piece < 4 ? tile->find(kPieces[piece]) : nullptr;
    return o && o->activeSelf();
}

void MazeGame::buildWallShapes() {
    // One solid box, 5 units thick, per straight run of walls along a grid line: no seams for the
    // ball to catch on, and a few hundred boxes where the tiles have a thousand sides. A run
    // reaches half a thickness past its ends, so corners close and an opening beside a run's end
    // is as wide as any other (a tile less one wall thickness).
    if (!walls) return;
    const float s = cellSize;
    auto addRun = [&](Vec2 from, Vec2 to, bool horizontal) {
        auto* box = walls->addComponent<BoxShape>();
        box->friction = 0;
        box->offset = (from + to) * 0.5f;
        const float length = (horizontal ? std::fabs(to.x - from.x) : std::fabs(to.y - from.y)) + s + 5;
        box->size = horizontal ? Vec2{length, 5} : Vec2{5, length};
    };
    // Horizontal lines: the top edge of row z (z = height: the bottom edge of the last row),
    // walked left to right (x falls).
    for (int z = 0; z <= height; ++z) {
        int start = -1;
        for (int x = width - 1; x >= -1; --x) {
            const bool wall = x >= 0 && (z < height ? hasWall(x, z, 0) : hasWall(x, z - 1, 1));
            if (wall && start < 0) start = x;
            if (!wall && start >= 0) {
                const float y = z < height ? tileCentre(0, z).y + s / 2 : tileCentre(0, z - 1).y - s / 2;
                addRun({tileCentre(start, 0).x, y}, {tileCentre(x + 1, 0).x, y}, true);
                start = -1;
            }
        }
    }
    // Vertical lines: the right edge of column x (x = width: the left edge of the last column),
    // walked top to bottom.
    for (int x = 0; x <= width; ++x) {
        int start = -1;
        for (int z = 0; z <= height; ++z) {
            const bool wall = z < height && (x < width ? hasWall(x, z, 2) : hasWall(x - 1, z, 3));
            if (wall && start < 0) start = z;
            if (!wall && start >= 0) {
                const float edge = x < width ? tileCentre(x, 0).x + s / 2 : tileCentre(x - 1, 0).x - s / 2;
                addRun({edge, tileCentre(0, start).y}, {edge, tileCentre(0, z - 1).y}, false);
                start = -1;
            }
        }
    }
}

void MazeGame::createMazeField(const std::array<bool, 4>& walls, int row, int column) {
    GameObject* tile = GameObject::instantiate(*tileTemplate, board);
    tile->transform().setLocalScale(1.0f);
    tile->setActive(true);
    sizeTile(tile);
    tile->transform().setLocalPosition(tileCentre(column, row));
    // The maze's south, north, west and east sides are the tile's top, bottom, right and left
    // (rows run down from the top, columns leftwards from the right). A side with no wall
    // lets the ball pass: its piece goes.
    static const char* const kPieces[4] = {"N", "S", "E", "W"};
    for (int i = 0; i < 4; ++i)
        if (!walls[static_cast<std::size_t>(i)])
            if (GameObject* piece = tile->find(kPieces[i])) piece->setActive(false);
    tile->setName(std::to_string(row) + "," + std::to_string(column));
    if (auto* painter = tile->getComponent<TrailPainter>()) painter->game = this;
    tiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] = tile;
}

void MazeGame::drawKeys() {
    // Along the board as it was made, the chance growing toward its end, at most kKeyCount keys.
    // The draw waits for the entry: a key under the ball's start would be taken with no move.
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x) {
            if (x == width - 1 && z == entryRow) continue;
            const int k = keysPlaced;
            const int n = width * height - z * x;
            const int r = Random::range(0, n);
            if (r < 3 * k + 5 && k < kKeyCount) placeKey(tileAt(x, z));
        }
}

void MazeGame::placeKey(GameObject* tile) {
    if (!keyTemplate || !tile) return;
    const int k = keysPlaced;
    GameObject* key = GameObject::instantiate(*keyTemplate, tile);
    key->setName("Key" + std::to_string(k));
    key->transform().setLocalScale(1.0f);
    key->setActive(true);
    const Vec2 size{cellSize - 10, cellSize - 10};
    place(key, {0, 0}, size);
    setBox(key, size);
    if (auto* image = key->getComponent<Image>(); image && !keyPictures.empty())
        image->picture = keyPictures[static_cast<std::size_t>(k) % keyPictures.size()];
    if (auto* taken = key->getComponent<MazeKey>()) {
        taken->game = this;
        taken->number = k;
    }
    ++keysPlaced;
    Log::info(Log::cat("Game9_Maze: keys placed ", keysPlaced));
}

void MazeGame::completeKeys() {
    // The draw along the board can leave fewer keys than the door needs; the rest go on tiles
    // that have none, never on the entry tile, so every round can be won.
    std::vector<GameObject*> free;
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x) {
            GameObject* tile = tileAt(x, z);
            if (tile && !(x == width - 1 && z == entryRow) && !tile->getComponentInChildren<MazeKey>(true))
                free.push_back(tile);
        }
    if (keysPlaced < kKeyCount && keyTemplate)
        Log::info(Log::cat("Game9_Maze: ", kKeyCount - keysPlaced, " more keys on free tiles"));
    while (keysPlaced < kKeyCount && !free.empty() && keyTemplate) {
        const int i = Random::range(0, static_cast<int>(free.size()));
        placeKey(free[static_cast<std::size_t>(i)]);
        free.erase(free.begin() + i);
    }
}

void MazeGame::createInOut() {
    const float s = cellSize;
    entryRow = Random::range(0, height);
    exitRow = Random::range(0, height);
    const Vec2 marker{s - 10, s - 10};
    const Vec2 in = tileCentre(width - 1, entryRow) + Vec2{10, 0};
    place(entry, in, marker);
    if (GameObject* gapTile = tileAt(0, exitRow))
        if (GameObject* side = gapTile->find("E")) side->setActive(false);
    place(exit, {static_cast<float>(width + 1) * 0.5f * s - 10, tileCentre(0, exitRow).y}, marker);
    // The sign starts at the marker's left edge and is never smaller than kSmallestSign.
    const float sign = std::max(s - 10, kSmallestSign);
    if (auto* rt = rectOf(exit->find("Sign"))) {
        rt->setSize({sign, sign});
        rt->setAnchoredPosition({0, 0});
    }
    if (auto* rt = rectOf(exit->find("arrow"))) {
        rt->setSize({sign * 0.6f, sign * 0.6f});
        rt->setAnchoredPosition({sign * 0.5f, 0});
    }
    // The door closes the gap on the line of the border it replaces.
    if (GameObject* door = exit->find("left")) {
        place(door, {10 - s / 2, 0}, {5.0f + 0.06f * s, s + 10});
        setBox(door, {6, s + 10});
    }
    if (exitArea) {
        exitArea->size = {s, s};
        exitArea->offset = exitCentre();
        exitArea->isTrigger = true;
    }

    const float d = (s - 10) * 0.95f;
    if (auto* rt = rectOf(ball)) rt->setSize({d, d});
    if (auto* shape = ball->getComponent<CircleShape>()) shape->radius = d * 0.5f;
    ball->transform().setPosition(Vec3{boardToWorld(in).x, boardToWorld(in).y, ball->transform().position().z});
    setTarget(boardToWorld(in));

    GameObject* door = exit->find("left");
    BoxShape* doorShape = door ? door->getComponent<BoxShape>() : nullptr;
    if (difficulty != 1 && difficulty != 2) {
        // No door: the exit is open from the start.
        if (door) door->setActive(false);
        if (doorShape) doorShape->setEnabled(false);
        if (GameObject* arrow = exit->find("arrow")) arrow->setActive(true);
        return;
    }
    if (doorShape) doorShape->setEnabled(true);
    tint(door, Color::rgba8(0, 0, 0, 255));
    if (GameObject* arrow = exit->find("arrow")) arrow->setActive(false);
    if (blocker) {
        const int c = Random::range(1, width - 1);
        const int e = Random::range(0, height);
        blocker->radius = s / 2.2f;
        blocker->offset = tileCentre(width - 1 - c, e);
        blocker->setEnabled(true);
    }
}

void MazeGame::onEnable() {
    TouchScript::subscribe(this, &MazeGame::touchBegin, &MazeGame::touchMove, &MazeGame::touchEnd);
}

void MazeGame::onDisable() {
    TouchScript::unsubscribe(this, &MazeGame::touchBegin, &MazeGame::touchMove, &MazeGame::touchEnd);
}

void MazeGame::setTarget(Vec2 world) {
    if (!joint_) return;
    // The target stays on the board (and its exit), so the ball does too wherever the finger goes.
    const Vec2 local = worldToBoard(world);
    const float right = exitCentre().x + cellSize / 2;
    const float left = -cellSize * static_cast<float>(width) / 2;
    const float top = cellSize * static_cast<float>(height) / 2;
    joint_->setTarget(boardToWorld({std::clamp(local.x, left, right), std::clamp(local.y, -top, top)}));
}

void MazeGame::touchBegin(const TouchArgs& args) {
    if (gameStopped) return;
    if (fingerId != -1 && args.fingerId != fingerId) return;
    common::HintHand::usefulTap();
    setTarget(args.position);
    fingerId = args.fingerId;
}

void MazeGame::touchMove(const TouchArgs& args) {
    if (gameStopped || args.fingerId != fingerId) return;
    setTarget(args.position);
}

void MazeGame::touchEnd(const TouchArgs& args) {
    if (gameStopped || args.fingerId != fingerId) return;
    fingerId = -1;
}

void MazeGame::triggerWithPlayer(int keyNumber) {
    if (gameWon) return;
    ++keysCollected;
    Log::info(Log::cat("Game9_Maze: keys taken ", keysCollected));
    play(keySound);
    if (keySlots && keyNumber >= 0)
        if (GameObject* slot = keySlots->find("Key" + std::to_string(keyNumber))) {
            tint(slot, Color::white());
            slot->transform().setLocalScale(1.12f);
        }
    if (keysCollected > kKeyCount - 1) onGameEnd();
}

void MazeGame::onGameEnd() {
    Log::info("OnGameEnd");
    if (gameWon || (difficulty != 1 && difficulty != 2) || doorOpen) return;
    doorOpen = true;
    play(doorSound);
    if (blocker) blocker->setEnabled(false);
    Log::info("0 - 胜利 - 显示门");
    if (!exit) return;
    if (GameObject* arrow = exit->find("arrow")) arrow->setActive(true);
    if (GameObject* door = exit->find("left")) {
        if (auto* shape = door->getComponent<BoxShape>()) shape->setEnabled(false);
        tint(door, Color::rgba8(255, 255, 255, 255));
    }
}

void MazeGame::onTriggerBegin(Shape& mine, Shape& other) {
    if (&mine != exitArea.get() || !isBall(other.gameObject())) return;
    const bool hasDoor = difficulty == 1 || difficulty == 2;
    if (gameWon || (hasDoor && (!doorOpen || keysCollected < kKeyCount))) return;
    Log::info("1 - 通过门");
    play(exitSound);
    gameStopped = true;
    gameWon = true;
    startRoutine("openWinLayer", 1.5f);
    keysCollected = 0;
    // The ball rests in the exit.
    if (joint_) joint_->setTarget(boardToWorld(exitCentre()));
}

void MazeGame::play(const Sound& sound) {
    if (audioSource_) audioSource_->playOneShot(sound);
}

void MazeGame::update(float) { fitBoard(); }

void MazeGame::fitBoard() {
    if (!board || !boardArea || cellSize <= 0) return;
    // Where the ball and its target are on the board, before anything moves.
    const Vec2 ballAt = ball ? worldToBoard(ball->transform().position().xy()) : Vec2{};
    const Vec2 targetAt = joint_ ? worldToBoard(joint_->target()) : Vec2{};
    const Vec2 canvas = Canvas::size();
    const bool narrow = canvas.x < kNarrowCanvas;
    // The title beside the exit button and the key slots, or in a row of its own under them.
    if (auto* rt = rectOf(title)) {
        const float beside = canvas.x - 2 * (kKeySlotsWidth + 36);
        rt->setAnchor({0.5f, 1});
        rt->setAnchoredPosition(narrow ? Vec2{0, -124} : Vec2{0, -18});
        rt->setSize({narrow ? canvas.x - 36 : std::min(560.0f, beside), 68});
    }
    if (auto* area = rectOf(boardArea)) {
        const float top = narrow ? kTopBand + 84 : kTopBand;
        if (std::fabs(area->sizeDelta.y + top + 8) > 0.01f) area->stretch(16, 8, 16, top);
    }
    const Vec2 room = common::boardSize(boardArea);
    if (std::fabs(room.x - fittedArea_.x) < 0.01f && std::fabs(room.y - fittedArea_.y) < 0.01f) return;
    if (room.x <= 1 || room.y <= 1) return;
    fittedArea_ = room;

    const float halfW = cellSize * static_cast<float>(width) / 2;
    const float halfH = cellSize * static_cast<float>(height) / 2;
    const float left = -halfW - kFloorPad;
    // The exit outside the right border: its trigger area, or its sign.
    const float right = halfW + std::max(cellSize + 10, kSmallestSign - 5) + kFloorPad;
    const float contentW = right - left;
    const float contentH = 2 * (halfH + kFloorPad);
    const float scale = std::min({1.0f, room.x / contentW, room.y / contentH});
    board->transform().setLocalScale(scale);
    if (auto* rt = rectOf(board)) rt->setAnchoredPosition({room.x / 2 - scale * (left + right) / 2, room.y / 2});

    if (ball) {
        ball->transform().setPosition(Vec3{boardToWorld(ballAt).x, boardToWorld(ballAt).y, ball->transform().position().z});
        if (auto* body = ball->getComponent<Body>()) {
            body->maxSpeed = kBallTilesPerSecond * cellSize * scale;
            body->setVelocity({});
        }
        if (auto* pull = ball->getComponent<TargetJoint>()) {
            pull->maxForce = kBallAcceleration * scale * (ball->getComponent<Body>() ? ball->getComponent<Body>()->mass : 1);
            pull->applySettings();
            pull->setTarget(boardToWorld(targetAt));
        }
    }
}

} // namespace zintaro::maze
