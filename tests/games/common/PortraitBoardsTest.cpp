// On a phone held upright the biggest boards turn upright (or, the maze, are made upright), so
// their cards, fields and tiles are bigger than the landscape grid squeezed into the width.
#include <algorithm>
#include <functional>
#include <string>

#include "CardSceneFixture.h"
#include "games/maze/MazeGame.h"
#include "games/memory/MemoryGame.h"
#include "games/memory2/Memory2Game.h"
#include "games/mines/MinesGame.h"

namespace {

using engine::GameObject;

class PortraitBoards : public cardtest::CardScene {};

TEST_F(PortraitBoards, TheBiggestBoardsTurnUprightOnAPortraitPhone) {
    struct Case {
        const char* scene;
        float landscapeGrid; // the cell the landscape grid gets at 720 × 1280, canvas units
        std::function<float()> cell;
    };
    auto side = [](const GameObject* o) {
        const engine::Rect r = rectOf(o);
        return std::min(r.w, r.h);
    };
    const Case cases[] = {
        {"Game5_Memory", 37.3f,
         [this, side] { return side(controller<zintaro::memory::MemoryGame>("Game5_Memory").boardCards.at(0)); }},
        {"Game10_Memory2", 46.6f,
         [this, side] {
             auto& g = controller<zintaro::memory2::Memory2Game>("Game10_Memory2");
             return side(g.boardCards.at(0)); // laid out while still hidden
         }},
        {"Game11_Mines", 13.8f,
         [this, side] { return side(controller<zintaro::mines::MinesGame>("Game11_Mines").boardCards.at(0)); }},
        {"Game9_Maze", 14.0f,
         [this] {
             auto& g = controller<zintaro::maze::MazeGame>("Board/Maze/Game9_Maze");
             return g.cellSize * g.board->transform().localScale().x;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene, 3, 7, 2, {720, 1280});
        advance(0.5f);
        EXPECT_GE(c.cell(), 1.2f * c.landscapeGrid);
    }
}

} // namespace
