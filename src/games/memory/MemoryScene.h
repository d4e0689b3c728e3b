#pragma once
// Builds the scene of the game: its canvas, board area, card template, overlay and exit button.
namespace zintaro::memory {

void buildScene();

} // namespace zintaro::memory
