#pragma once
// Builds the hidden-object scene "Game6_Find": the world view with the play area, its edges and
// the top bar, the picture templates of the difficulty's sets, the controller, the start panel,
// the sound toggle, the music, the exit button and the overlay.
namespace zintaro::find {

void buildScene();

} // namespace zintaro::find
