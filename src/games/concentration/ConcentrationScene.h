#pragma once
// Builds the scene of the game: the track with the ball, the pipe and the target, the hint,
// the points of a tap, the overall meter, the exit button and the overlay.
namespace zintaro::concentration {

void buildScene();

} // namespace zintaro::concentration
