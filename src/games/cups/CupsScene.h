#pragma once
// Builds the scene of the game: the table with the cups, their shadows and the ball, the cover
// that blocks taps while the cups move, the prompts, the meters, the exit button and the overlay.
namespace zintaro::cups {

void buildScene();

} // namespace zintaro::cups
