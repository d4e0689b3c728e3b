#pragma once
// Pieces the three card and tile scenes share: the backdrop, the title pill, the board area and
// the texts by language.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "games/CardGridLayout.h"

namespace zintaro::cards {

// The text for the language chosen in the menu: 1 Chinese, 2 Spanish, anything else Portuguese.
std::string say(const char* chinese, const char* spanish, const char* portuguese);

// The scene's canvas "Canvas" on a soft background colour with a few big pale bubbles.
engine::GameObject* sceneCanvas(engine::Color background);
// A pill with the game's instruction, at the top centre.
engine::GameObject* titlePill(engine::GameObject* canvas, const std::string& text, float width = 520);
// The rectangle the board is laid out in: the canvas less the given margins, so it follows the
// window's shape.
engine::GameObject* boardArea(engine::GameObject* canvas, float left, float bottom, float right, float top);

// The size of a board area's rectangle (zero when it has none).
engine::Vec2 boardSize(const engine::GameObject* board);
// A copy of a card or tile template under the board, named and shown (or not), sized to the
// layout's cell and placed at the cell, measured from the board's upper-left corner so cell 0
// sits top left and the numbers read like a book.
engine::GameObject* placeCopy(const engine::GameObject& original, engine::GameObject* board, const CardGridLayout& layout,
                              const CardCell& cell, std::string name, bool shown);

} // namespace zintaro::cards
