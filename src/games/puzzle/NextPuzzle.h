#pragma once
// The puzzle the next visit will show, made ahead while the screen is quiet: its picture
// painted on a worker, then cut a piece at a time and kept (KeptPuzzle) in the runtime's idle
// time, and its textures made in the window, so the first visit shows it at once instead of
// taking a tenth of a second before its first frame. Its cut draws from a generator of its own,
// never from the process's source, and the game draws a cut's worth from that source whichever
// puzzle it shows, so a seeded run repeats either way.
#include <string>

namespace zintaro::puzzle {

struct NextPuzzleRequest {
    std::string picture; // the puzzle picture's name
    int side = 0;        // pieces per row and column
    int cellPixels = 0;  // one cell's side in pixels
};

// What a visit started now would show: the stored next picture, the difficulty chosen and the
// window's size (main thread).
NextPuzzleRequest nextPuzzleRequest();
// Starts making it unless it is kept already or being made; makes the textures of one kept
// (main thread, in the runtime's idle time).
void prepareNextPuzzle();

} // namespace zintaro::puzzle
