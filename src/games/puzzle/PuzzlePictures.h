#pragma once
// The puzzle pictures: full scenes for children (a farm, the sea, a forest, a street, space …),
// each a drawn background with catalogue pictures on it, painted afresh at the size they are
// shown at, so they stay sharp on any window. Every scene has something to see in every part,
// so that a child can place each piece by what it shows.
#include <string>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PolygonRaster.h"

namespace zintaro::puzzle {

// Paints in picture units: the square from (0, 0) to (1, 1), x right and y down.
class ScenePainter {
public:
    explicit ScenePainter(engine::Bitmap& target);

    int pixels() const { return size_; }

    // A band across the whole width from y0 to y1, its colour running from top to bottom.
    void band(float y0, float y1, engine::Rgba top, engine::Rgba bottom);
    void rect(float x0, float y0, float x1, float y1, engine::Rgba color);
    void roundRect(float x0, float y0, float x1, float y1, float radius, engine::Rgba color);
    void ellipse(float cx, float cy, float rx, float ry, engine::Rgba color);
    void circle(float cx, float cy, float r, engine::Rgba color) { ellipse(cx, cy, r, r, color); }
    void polygon(const engine::Polygon& points, engine::Rgba color);
    // A wavy line at y with the given swing and number of waves; everything below it to the
    // bottom (or to y + depth) is filled, its colour running from top to bottom.
    void hill(float y, float swing, float waves, float phase, engine::Rgba top, engine::Rgba bottom, float depth = 2);
    // A line of the given width through the points.
    void line(const engine::Polygon& points, float width, engine::Rgba color, bool closed = false);
    // A five-pointed star.
    void star(float cx, float cy, float r, engine::Rgba color);
    // A soft white cloud about w wide.
    void cloud(float cx, float cy, float w, engine::Rgba color = {255, 255, 255, 235});
    // A catalogue picture of the given size centred on (cx, cy), mirrored when flip is set.
    void picture(const std::string& name, float cx, float cy, float size, bool flip = false);
    // Several, in the order given (later on top).
    struct Placed {
        const char* name;
        float x, y, size;
        bool flip = false;
    };
    void pictures(const std::vector<Placed>& placed);
    // Little dots of colour scattered over a rectangle (grass, sand, stars), the same every time.
    void sprinkle(float x0, float y0, float x1, float y1, int count, float r, const std::vector<engine::Rgba>& colors,
                  unsigned seed);

private:
    engine::Vec2 at(float x, float y) const { return {x * size_, y * size_}; }
    engine::Polygon ellipsePoints(float cx, float cy, float rx, float ry) const;

    engine::Bitmap& target_;
    int size_;
};

struct PuzzlePicture {
    std::string name; // "farm"
    void (*paint)(ScenePainter&);
};

class PuzzlePictures {
public:
    // Every picture, in the order the game plays them.
    static const std::vector<PuzzlePicture>& all();
    static std::vector<std::string> names();
    // The picture painted at pixels × pixels; an unknown name is logged and gives a plain
    // light picture.
    static engine::Bitmap draw(const std::string& name, int pixels);
};

} // namespace zintaro::puzzle
