#pragma once
// The images of one puzzle at one size in pixels: the whole picture, the outlines of all the
// pieces (what the help shows), and for every piece its part of the picture through its jigsaw
// shape (with a soft bevel along its edge) and its shadow. A piece's images cover its cell and
// kMargin cells around it, pixel for pixel on the whole picture's grid, so a piece in its place
// shows exactly what the picture shows there. A shadow is soft, so it is made at half that size
// and drawn stretched over the same square (a quarter of the bytes: a puzzle's shadows were as
// large as its pieces, 4 MiB in a 1280 × 720 window).
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/PolygonRaster.h"
#include "games/puzzle/JigsawCut.h"

namespace zintaro::puzzle {

struct PieceImages {
    int cellPixels = 0;   // one cell of the grid
    int marginPixels = 0; // around a cell in a piece's images
    engine::PictureRef whole;
    engine::PictureRef outlines;
    std::vector<engine::PictureRef> pieces;  // by piece number (row by row)
    std::vector<engine::PictureRef> shadows; // the same

    // The side of a piece's images over its cell's side.
    float extent() const {
        return cellPixels > 0 ? static_cast<float>(cellPixels + 2 * marginPixels) / static_cast<float>(cellPixels) : 1;
    }

    // picture is cut.side() × cellPixels square (the puzzle picture painted at that size); it
    // becomes the whole picture, and the pieces are cut from it.
    static PieceImages make(engine::Bitmap picture, const JigsawCut& cut, int cellPixels);
    // The same a step at a time: begin, then addPiece until it says the images are whole
    // (each call makes the next piece, the last one the outlines). The whole picture keeps its
    // pixels until its texture is made, so that is done once the images are whole.
    static PieceImages begin(engine::Bitmap picture, int cellPixels);
    bool addPiece(const JigsawCut& cut);
    // One piece's outline in pixels of its images.
    static engine::Polygon piecePolygon(const JigsawCut& cut, int piece, int cellPixels, int marginPixels);

private:
    std::vector<engine::Polygon> strokes_; // the outlines of the pieces made so far
};

} // namespace zintaro::puzzle
