#pragma once
// Closed polygons filled into bitmaps with smooth edges, by our own code (no SDL here).
//
// A pixel's coverage is the exact share of its width that lies inside, averaged over kSubRows
// rows within the pixel, with the nonzero winding rule over all the polygons of one call. Two
// polygons that share an edge (the same points, in either direction) cover each pixel along it
// exactly once between them, so shapes cut along one line fit together without a seam or an
// overlap. Coordinates are pixels of the target, x right and y down, the pixel (x, y) spanning
// [x, x + 1) × [y, y + 1).
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Bitmap.h"

namespace engine {

using Polygon = std::vector<Vec2>;

// A coverage in 0..1 per pixel, rows top to bottom.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<float> alpha; // width * height values

    AlphaMask() = default;
    AlphaMask(int w, int h) : width(w > 0 ? w : 0), height(h > 0 ? h : 0), alpha(static_cast<size_t>(width) * height, 0.0f) {}
    bool empty() const { return width <= 0 || height <= 0; }
    // 0 outside the mask.
    float at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? alpha[static_cast<size_t>(y) * width + x] : 0.0f;
    }
    // The covered area in pixels.
    double area() const;
};

class PolygonRaster {
public:
    static constexpr int kSubRows = 8;

    // The coverage of the polygons on a width × height grid, shifted by offset first (a
    // polygon point p lands at p + offset).
    static AlphaMask mask(int width, int height, const std::vector<Polygon>& polygons, Vec2 offset = {});

    // Composites color over the target wherever the polygons cover it.
    static void fill(Bitmap& target, const std::vector<Polygon>& polygons, Rgba color);
    // The same with a colour that runs from top at row y0 to bottom at row y1 (held beyond).
    static void fillGradient(Bitmap& target, const std::vector<Polygon>& polygons, Rgba top, Rgba bottom, float y0,
                             float y1);
    // Composites color over the target through the mask, the mask's top-left corner at (x, y).
    static void paint(Bitmap& target, const AlphaMask& mask, Rgba color, int x = 0, int y = 0);

    // Polygons that cover a line of the given width along the points (closed: back to the
    // first). Each segment is a box reaching half the width past its ends, so corners have no
    // notch; fill them in one call, the overlaps count once.
    static std::vector<Polygon> stroke(const Polygon& line, float width, bool closed);

    // A soft copy: three passes of a box blur of the given radius in pixels (close to a
    // Gaussian). The size stays the same; coverage near the border spreads out of it.
    static AlphaMask blurred(const AlphaMask& mask, int radius);
};

} // namespace engine
