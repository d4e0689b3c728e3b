#pragma once
// Maze: the child drags a ball with a finger from the entry on the left edge of a generated maze
// to the exit on the right edge. At difficulties 1 and 2 seven keys lie on the tiles and a door
// closes the exit; the seventh key opens it. Leaving through the open exit wins the round (at
// difficulty 3 there is no door: the exit is open from the start).
//
// The ball moves by physics: a target joint pulls it toward the finger and the tiles' walls are
// solid shapes. The board is built at its nominal size (570 units high) and scaled as a whole to
// fit the window, so every length below is in the board's own units.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Picture.h"
#include "engine/physics/Physics.h"
#include "games/common/HintHand.h"
#include "shell/GameMeters.h"
#include "shell/TouchScript.h"

namespace zintaro::maze {

class Maze;

class MazeGame : public engine::Behaviour<MazeGame, OverlayGame>, public engine::TriggerListener {
public:
    struct Size {
        int width, height;
    };
    // Columns and rows for a difficulty index (anything but 1 and 2 plays as 3).
    static Size sizeFor(int difficulty);
    static constexpr float kBoardHeight = 570.0f; // nominal; the tile edge is kBoardHeight / height
    static constexpr int kKeyCount = 7;

    // Scene-supplied (and winLayer, the result overlay).
    engine::Ref<engine::GameObject> boardArea;    // the rectangle the board is fitted into
    engine::Ref<engine::GameObject> board;        // the tiles' parent, centred in boardArea and scaled to fit it
    engine::Ref<engine::GameObject> tileTemplate; // trigger area, TrailPainter, TileView; "N" "S" "E" "W", trail marks
    engine::Ref<engine::GameObject> walls;        // under board: gets one solid box per straight run of walls
    engine::Ref<engine::GameObject> keyTemplate;  // picture, trigger area and MazeKey
    engine::Ref<engine::GameObject> entry;        // IN
    engine::Ref<engine::GameObject> exit;         // OUT: "left" (the door, picture and solid box) and "arrow"
    engine::Ref<engine::GameObject> ball;         // body, circle shape, target joint
    engine::Ref<engine::GameObject> keySlots;     // one child per key picture, lit when that key is taken
    engine::Ref<engine::GameObject> title;        // the instruction pill: a row of its own in narrow windows
    engine::Ref<engine::BoxShape> exitArea;       // on this object: the exit trigger
    engine::Ref<engine::CircleShape> blocker;     // on this object: enabled while the door is closed
    std::vector<engine::PictureRef> keyPictures;  // at least kKeyCount
    engine::Sound doorSound = "unlock";           // the door opens
    engine::Sound exitSound = "correct";          // the ball leaves through the exit
    engine::Sound keySound = "pop";               // a key is taken

    // Game state.
    bool gameStopped = true; // touches are ignored while set
    bool gameWon = false;
    bool doorOpen = false;
    int difficulty = 1;
    int width = 7, height = 7;
    float cellSize = 0;
    int fingerId = -1;     // the finger that drives the ball, or -1
    int keysPlaced = 0;
    int keysCollected = 0;
    int entryRow = 0, exitRow = 0;
    std::string previousTile; // the trail's last tile (empty before the ball's first tile)
    std::vector<engine::Ref<engine::GameObject>> tiles; // [z * width + x]

    // The tile of cell (x, z): named "z,x", in row z from the top and column x from the right.
    engine::GameObject* tileAt(int x, int z) const;
    // Board-local centre of the tile of cell (x, z), and of the exit trigger.
    engine::Vec2 tileCentre(int x, int z) const;
    engine::Vec2 exitCentre() const;
    // A board-local point in world units and back.
    engine::Vec2 boardToWorld(engine::Vec2 local) const;
    engine::Vec2 worldToBoard(engine::Vec2 world) const;
    // Whether the tile of cell (x, z) has its wall piece "N", "S", "E" or "W" (index 0 to 3).
    bool hasWall(int x, int z, int piece) const;
    // The board's scale to fit its area (1 in a 1280 × 720 window).
    float boardScale() const;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    // Keeps the board fitted to its area when the window changes shape.
    void update(float dt) override;

    void touchBegin(const TouchArgs& args);
    void touchMove(const TouchArgs& args);
    void touchEnd(const TouchArgs& args);

    // A key was taken: counted unless the round is won; the seventh opens the door.
    void triggerWithPlayer(int keyNumber = -1);
    // Opens the door (at difficulties 1 and 2, once).
    void onGameEnd();
    // The exit trigger.
    void onTriggerBegin(engine::Shape& mine, engine::Shape& other) override;

    bool isBall(const engine::GameObject& o) const;
    // The hint hand's move: the ball dragged along the corridor ahead of it, to the first fork.
    std::optional<common::HintMove> firstMove() const;

private:
    void createMazeField(const std::array<bool, 4>& walls, int row, int column);
    void createInOut();
    void placeKey(engine::GameObject* tile);
    void drawKeys();
    void completeKeys();
    void sizeTile(engine::GameObject* tile) const;
    void buildWallShapes();
    void fitBoard();
    void setTarget(engine::Vec2 world);
    void play(const engine::Sound& sound);

    engine::Ref<engine::AudioSource> audioSource_;
    engine::Ref<engine::TargetJoint> joint_;
    engine::Vec2 fittedArea_{-1, -1};
};

} // namespace zintaro::maze
