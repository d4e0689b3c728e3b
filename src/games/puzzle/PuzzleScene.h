#pragma once
// Builds the scene of the puzzle: its canvas, the three boards with their slots, the tray, the
// help and exit buttons, the controller with its pictures and sounds, and the overlay.
namespace zintaro::puzzle {

void buildScene();

} // namespace zintaro::puzzle
