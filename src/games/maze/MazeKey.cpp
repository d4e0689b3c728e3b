/*
 * Reports a key to the game when the ball touches it, then deactivates the key's object; contacts
 * from any other shape are ignored.
 */
#include "games/maze/MazeKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "games/maze/MazeGame.h"

namespace zintaro::maze {

using namespace engine;

void MazeKey::onTriggerBegin(Shape&, Shape& other) {
    if (!game || !game->isBall(other.gameObject())) return;
    Log::info(Log::cat("Game9_Maze: key ", number, " taken by ", other.gameObject().name()));
    game->triggerWithPlayer(number);
    gameObject().setActive(false);
}

} // namespace zintaro::maze
