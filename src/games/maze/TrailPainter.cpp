#include "games/maze/TrailPainter.h"

#include "games/maze/MazeGame.h"

namespace zintaro::maze {

using namespace engine;

namespace {

void show(GameObject& tile, const char* mark, bool shown) {
    if (GameObject* o = tile.find(mark)) o->setActive(shown);
}

// Along one axis: `to` lies `delta` ahead of `from` (up or right when positive). The connector
// between them is from's `ahead` mark and to's `behind` mark, or the other way round.
void link(GameObject& from, GameObject& to, float delta, const char* ahead, const char* behind, bool shown) {
    // A hair of difference is rounding: tiles of one row (or column) share their y (or x).
    constexpr float kSame = 0.5f;
    if (delta > kSame) {
        show(from, ahead, shown);
        show(to, behind, shown);
    } else if (delta < -kSame) {
        show(from, behind, shown);
        show(to, ahead, shown);
    }
}

} // namespace

void TrailPainter::onTriggerBegin(Shape& mine, Shape& other) {
    if (!game || &mine.gameObject() != &gameObject() || !game->isBall(other.gameObject())) return;
    const std::string& here = gameObject().name();
    std::string& last = game->previousTile;
    if (last == here) return;
    if (last.empty()) {
        last = here;
        return;
    }
    if (GameObject* board = game->board.get())
        if (GameObject* previous = board->find(last)) paint(*previous, gameObject());
    last = here;
}

void TrailPainter::paint(GameObject& from, GameObject& to) {
    const Vec3 a = from.transform().localPosition();
    const Vec3 b = to.transform().localPosition();
    const GameObject* centre = to.find("center");
    const bool back = centre && centre->activeSelf(); // onto the trail again: erase the last step
    show(from, "center", !back);
    if (!back) show(to, "center", true);
    link(from, to, b.y - a.y, "up", "down", !back);
    link(from, to, b.x - a.x, "right", "left", !back);
}

} // namespace zintaro::maze
