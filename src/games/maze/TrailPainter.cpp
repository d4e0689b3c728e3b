#include "games/maze/TrailPainter.h"

#include "games/maze/MazeGame.h"

namespace zintaro {

using namespace engine;

namespace {

void show(GameObject& tile, const char* mark, bool shown) {
    if (GameObject* o = tile.find(mark)) o->setActive(shown);
}

} // namespace

void TrailPainter::onTriggerBegin(Shape& mine, Shape& other) {
    if (!game || &mine.gameObject() != &gameObject() || !MazeGame::isBall(other.gameObject())) return;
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
    // A hair of difference is rounding: tiles of one row (or column) share their y (or x).
    constexpr float kSame = 0.5f;
    const Vec3 a = from.transform().localPosition();
    const Vec3 b = to.transform().localPosition();
    const GameObject* centre = to.find("center");
    const bool back = centre && centre->activeSelf(); // onto the trail again: erase the last step
    const bool shown = !back;
    if (back) show(from, "center", false);
    else {
        show(from, "center", true);
        show(to, "center", true);
    }
    if (b.y > a.y + kSame) {
        show(from, "up", shown);
        show(to, "down", shown);
    } else if (b.y < a.y - kSame) {
        show(from, "down", shown);
        show(to, "up", shown);
    }
    if (b.x > a.x + kSame) {
        show(from, "right", shown);
        show(to, "left", shown);
    } else if (b.x < a.x - kSame) {
        show(from, "left", shown);
        show(to, "right", shown);
    }
}

} // namespace zintaro
