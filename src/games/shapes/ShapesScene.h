#pragma once
// Builds the scene of the game: its canvas, board area, card template, target badge, meters,
// overlay and exit button.
namespace zintaro::shapes {

void buildScene();

} // namespace zintaro::shapes
