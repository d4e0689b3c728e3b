#pragma once
// Where the Guess board's parts go in its area: the hidden picture, a square as large as fits,
// and under it one row of option squares, the whole block centred. Plain arithmetic, no engine
// types. Measured from the area's top-left corner, y down.
#include <vector>

namespace zintaro::guess {

struct GuessSquare {
    float x = 0, y = 0; // top-left corner
    float side = 0;
};

struct GuessLayout {
    static constexpr float kGap = 16;        // between the options, and between picture and row
    static constexpr float kMaxOption = 160; // options grow no larger on wide screens

    GuessSquare picture;
    std::vector<GuessSquare> options;

    // For an area of width × height and count options. An area too small for anything gives
    // squares of side 0.
    static GuessLayout make(float width, float height, int count);
};

} // namespace zintaro::guess
