#pragma once
// Builds the scene of the game: its canvas, board area, card template, target badge, meters,
// overlay and exit button.
#include <string>
#include <vector>

namespace zintaro::shapes {

void buildScene();
// The pictures of every shape the game can show ("shape:star" …), made ahead while the menu is
// quiet, so the scene's first frame does not draw them.
std::vector<std::string> shapePictureNames();

} // namespace zintaro::shapes
