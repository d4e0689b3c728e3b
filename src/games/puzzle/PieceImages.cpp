/*
 * Cuts a painted picture into jigsaw pieces, their shadows and one image of all the outlines.
 * begin() takes the picture over, then each addPiece() turns one piece's outline into a polygon, a
 * mask and two bitmaps, until a last call paints the outlines gathered in strokes_. The number of
 * pieces already made is the only record of progress, so each call must be given the same cut.
 * make() runs the same steps in one go.
 */
#include "games/puzzle/PieceImages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/PolygonRaster.h"

namespace zintaro::puzzle {

using engine::AlphaMask;
using engine::Bitmap;
using engine::PolygonRaster;

// The outline is measured in cells over the whole puzzle, so it is scaled to pixels and moved by
// the corner of the piece's image, a margin outside its cell. With 4 pieces a side, 100-pixel
// cells and a margin of 30, piece 5 lies at row 1, column 1, and its origin is (70, 70).
engine::Polygon PieceImages::piecePolygon(const JigsawCut& cut, int piece, int cellPixels, int marginPixels) {
    const int row = piece / cut.side(), column = piece % cut.side();
    const float cell = static_cast<float>(cellPixels);
    const engine::Vec2 origin{static_cast<float>(column * cellPixels - marginPixels),
                              static_cast<float>(row * cellPixels - marginPixels)};
    engine::Polygon out;
    for (const CutPoint& p : cut.outline(piece)) out.push_back(engine::Vec2{p.x * cell, p.y * cell} - origin);
    return out;
}

namespace {

// The part of the picture under a piece's images, through its shape, lit from the top left:
// a light rim along its upper and left edges, a darker one along the lower and right.
Bitmap pieceBitmap(const Bitmap& picture, const AlphaMask& shape, int x0, int y0, int bevel) {
    const AlphaMask soft = PolygonRaster::blurred(shape, bevel);
    Bitmap out(shape.width, shape.height);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            const float a = shape.at(x, y);
            if (a <= 0) continue;
            const engine::Rgba c = picture.get(x0 + x, y0 + y);
            // Near an upper left edge the first sample lies inside the shape and the second
            // outside, so light is positive; near a lower right edge it is negative. A light of
            // 0.5 gives a lift of 0.15, which takes a channel of 100 to 123; -0.5 takes it to 85.
            const float light = soft.at(x + bevel, y + bevel) - soft.at(x - bevel, y - bevel);
            const float lift = std::clamp(light, -1.0f, 1.0f) * 0.3f;
            auto shade = [lift](uint8_t v) {
                const float f = lift > 0 ? v + (255 - v) * lift : v * (1 + lift);
                return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 255.0f)));
            };
            out.set(x, y, {shade(c.r), shade(c.g), shade(c.b), static_cast<uint8_t>(std::lround(a * c.a))});
        }
    return out;
}

Bitmap shadowBitmap(const AlphaMask& shape, int blur) {
    const AlphaMask soft = PolygonRaster::blurred(shape, std::max(1, blur));
    Bitmap out(shape.width, shape.height);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
            if (const float a = soft.at(x, y); a > 0)
                out.set(x, y, {24, 28, 56, static_cast<uint8_t>(std::lround(std::min(1.0f, a) * 150))});
    return out;
}

// The puzzle's images are for the screen only: their textures take their pixels, so each is
// held once (a renderer that loses its textures is met by making them again, see
// Bitmap::handedOffLosses()).
engine::PictureRef forScreen(std::string name, Bitmap bitmap) {
    bitmap.handOff = true;
    return engine::Pictures::fromBitmap(std::move(name), std::move(bitmap));
}

} // namespace

PieceImages PieceImages::make(Bitmap picture, const JigsawCut& cut, int cellPixels) {
    PieceImages images = begin(std::move(picture), cellPixels);
    while (!images.addPiece(cut)) {
    }
    return images;
}

PieceImages PieceImages::begin(Bitmap picture, int cellPixels) {
    PieceImages images;
    images.cellPixels = std::max(1, cellPixels);
    images.marginPixels = static_cast<int>(std::ceil(JigsawCut::kMargin * static_cast<float>(images.cellPixels)));
    images.whole = forScreen("puzzle:whole", std::move(picture));
    return images;
}

bool PieceImages::addPiece(const JigsawCut& cut) {
    // With no picture there is nothing to cut, and true ends the loop in make().
    if (!whole) return true;
    const Bitmap& picture = *whole->bitmap;
    const int c = cellPixels, m = marginPixels, size = c + 2 * m;
    const int k = static_cast<int>(pieces.size());
    if (k < cut.pieceCount()) {
        const int bevel = std::max(1, c / 45), blur = std::max(1, c / 32);
        const float lineWidth = std::max(1.5f, static_cast<float>(c) / 50);
        const engine::Polygon shape = piecePolygon(cut, k, c, m);
        const AlphaMask mask = PolygonRaster::mask(size, size, {shape});
        const int x0 = (k % cut.side()) * c - m, y0 = (k / cut.side()) * c - m;
        pieces.push_back(forScreen("puzzle:piece" + std::to_string(k + 1), pieceBitmap(picture, mask, x0, y0, bevel)));
        // The shadow from the same shape at half the size (rounded up, so it covers the square).
        const int half = (size + 1) / 2;
        engine::Polygon smaller;
        for (const engine::Vec2& p : shape) smaller.push_back(p * (static_cast<float>(half) / static_cast<float>(size)));
        // The blur is halved along with the size. For small cells that gives 0, which
        // shadowBitmap() raises to 1.
        shadows.push_back(forScreen("puzzle:shadow" + std::to_string(k + 1),
                                    shadowBitmap(PolygonRaster::mask(half, half, {smaller}), blur / 2)));
        // Puts back the offset piecePolygon() took away, because the outlines are drawn over the
        // whole picture.
        engine::Polygon onPicture;
        for (const engine::Vec2& p : shape) onPicture.push_back(p + engine::Vec2{static_cast<float>(x0), static_cast<float>(y0)});
        for (engine::Polygon& box : PolygonRaster::stroke(onPicture, lineWidth, true)) strokes_.push_back(std::move(box));
        return false;
    }
    // Reached once all the pieces are made. The last piece's call still returned false, so 16
    // pieces take 17 calls.
    if (!outlines) {
        Bitmap lines(picture.width, picture.height);
        PolygonRaster::fill(lines, strokes_, {255, 255, 255, 230});
        outlines = forScreen("puzzle:outlines", std::move(lines));
        strokes_ = {};
    }
    return true;
}

} // namespace zintaro::puzzle
