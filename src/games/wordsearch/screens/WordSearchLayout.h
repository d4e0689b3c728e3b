#pragma once
// Where the game screen puts the grid, the word list and the popup for a screen of any shape:
// side by side on a wide screen (the list a column at the right), the list under the grid on
// a tall one. Pure: sizes in canvas units, boxes from the screen's lower-left corner.
namespace zintaro::wordsearch {

struct WordSearchLayout {
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
    };
    static constexpr float kTopBand = 112; // the top bar's room
    static constexpr float kMargin = 14;
    static constexpr float kNarrowMargin = 6;

    Box grid, list;
    float popupWidth = 0;
    bool portrait = false;

    static WordSearchLayout make(float width, float height);
};

} // namespace zintaro::wordsearch
