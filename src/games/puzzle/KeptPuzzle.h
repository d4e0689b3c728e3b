#pragma once
// The last puzzle's cut and images, kept between visits: coming back to the same picture at
// the same size shows them at once, where painting the picture and cutting its pieces anew
// takes a tenth of a second. One puzzle only (the pictures of one are megabytes).
#include <cstddef>
#include <optional>
#include <string>

#include "games/puzzle/JigsawCut.h"
#include "games/puzzle/PieceImages.h"

namespace zintaro::puzzle {

struct KeptPuzzle {
    std::string picture; // the puzzle picture's name
    int cellPixels = 0;
    JigsawCut cut;
    PieceImages images;
    unsigned losses = 0; // Bitmap::handedOffLosses() when it was kept

    // The kept puzzle of that picture cut into side × side cells of cellPixels, if there is one.
    static const KeptPuzzle* find(const std::string& picture, int side, int cellPixels);
    // Keeps this one in place of the last.
    static void keep(KeptPuzzle puzzle);
    static void forget();
    // The pixels it holds (0 when none is kept).
    static std::size_t bytes();
};

} // namespace zintaro::puzzle
