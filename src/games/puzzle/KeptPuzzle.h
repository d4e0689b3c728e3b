#pragma once
// The last puzzle's cut and images, kept between visits: coming back to the same picture at
// the same size shows them at once, where painting the picture and cutting its pieces anew
// takes a tenth of a second. One puzzle only (the pictures of one are megabytes), and the one
// made ahead for the next visit (NextPuzzle) until a visit takes it or passes it over.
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

    // The kept puzzle of that picture cut into side × side cells of cellPixels, if there is one;
    // one made ahead for exactly that is kept first, and one made for anything else is dropped.
    // Main thread.
    static const KeptPuzzle* find(const std::string& picture, int side, int cellPixels);
    // Keeps this one in place of the last (main thread).
    static void keep(KeptPuzzle puzzle);
    // Holds this one, made ahead on any thread, for the next find (in place of one held before).
    static void offer(KeptPuzzle puzzle);
    // Forgets the kept one and one made ahead.
    static void forget();
    // The pixels it holds, the one made ahead included (0 when none is kept).
    static std::size_t bytes();

    bool fits(const std::string& name, int side, int cell) const {
        return picture == name && cut.side() == side && cellPixels == cell;
    }
};

} // namespace zintaro::puzzle
