/*
 * Divides a given width and height between the grid, the list and a popup: side by side when the
 * view is at least as wide as it is high, otherwise with the grid above the list.
 */
#include "games/wordsearch/screens/WordSearchLayout.h"

#include <algorithm>

namespace zintaro::wordsearch {

WordSearchLayout WordSearchLayout::make(float width, float height) {
    WordSearchLayout l;
    const float m = kMargin;
    const float top = std::max(0.0f, height - kTopBand);
    const float roomH = std::max(0.0f, top - m);
    l.portrait = width < height;
    if (!l.portrait) {
        const float listW = std::clamp(width * 0.28f, 220.0f, 400.0f);
        l.grid = {m, m, std::max(0.0f, width - 3 * m - listW), roomH};
        l.list = {width - m - listW, m, listW, roomH};
    } else {
        // A narrow screen gives the grid its whole width: thin side margins.
        const float side = kNarrowMargin;
        // Capped at 66 per cent of the room, which leaves the rest, less a margin, to the list.
        const float gridH = std::min(width - 2 * side, roomH * 0.66f);
        l.grid = {side, top - gridH, std::max(0.0f, width - 2 * side), gridH};
        l.list = {m, m, std::max(0.0f, width - 2 * m), std::max(0.0f, top - gridH - 2 * m)};
    }
    l.popupWidth = std::min(540.0f, std::max(0.0f, width - 32));
    return l;
}

} // namespace zintaro::wordsearch
