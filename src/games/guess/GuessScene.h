#pragma once
// Builds the scene of the game: its canvas, the hidden picture under its cover tiles, the
// option cards, the meters, overlay and exit button.
namespace zintaro::guess {

void buildScene();

} // namespace zintaro::guess
