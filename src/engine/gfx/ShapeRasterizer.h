#pragma once
// Shapes and UI art drawn by our own code into bitmaps, with smooth
// (anti-aliased) edges from signed distances. No SDL here.
#include "engine/gfx/Bitmap.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ShapeStyle {
    Rgba fill{255, 255, 255};
    Rgba outline{0, 0, 0, 0};
    float outlineWidth = 0.0f; // pixels, drawn inside the silhouette's edge
    bool shadow = false;       // a soft drop shadow below the shape
    Rgba shadowColor{0, 0, 0, 90};
    float shadowOffset = 0.04f;   // downwards, as a fraction of the size
    float shadowSoftness = 0.03f; // blur radius, as a fraction of the size
};

struct NamedColor {
    std::string name; // "red"
    Rgba color;
    Rgba outline; // a deeper shade of the same hue, for the picture's rim
};

// A bitmap meant for nine-slicing, with the border widths (pixels) that keep
// its corners and its bottom shade unstretched.
struct NineSliceArt {
    Bitmap bitmap;
    int left = 0, top = 0, right = 0, bottom = 0;
};

class ShapeRasterizer {
public:
    // The shape kinds by their stable names: "circle", "square", "triangle", …
    static const std::vector<std::string>& kinds();
    static bool hasKind(std::string_view kind);

    // A size × size transparent square with the shape centred in it. The
    // silhouette fills the square (less a one-pixel margin and the room for the
    // shadow) along its longer side. An unknown kind logs a warning (once per
    // name) and gives placeholder(size).
    static Bitmap draw(std::string_view kind, int size, const ShapeStyle& style);
    static Bitmap draw(std::string_view kind, int size, Rgba fill, Rgba outline = {}, float outlineWidth = 0.0f);

    // Coloured shape pictures by name: "star" (in the kind's own colour) or
    // "star_red" (kind, underscore, palette colour), with a darker outline of
    // the same colour. pictureNames() lists every such name.
    static const std::vector<NamedColor>& palette();
    static bool hasPicture(std::string_view name);
    // The shape picture a picture's name stands for: "shape:star" and "star" both give "star".
    static std::string_view pictureOf(std::string_view name);
    static Bitmap drawPicture(std::string_view name, int size);
    static std::vector<std::string> pictureNames();

    // Magenta and white checks with a dark question mark: what a missing
    // picture looks like.
    static Bitmap placeholder(int size);

    // UI art.
    static Bitmap roundedRect(int width, int height, float radius, Rgba color);
    // A button face: a rounded rectangle whose bottom lip is darker by
    // shade (0 = same colour, 1 = black), with a gentle highlight on top.
    static NineSliceArt makeRoundedPanel(int width, int height, float radius, Rgba color, float shade = 0.25f);
    static NineSliceArt makeRoundedPanel(int size, float radius, Rgba color, float shade = 0.25f) {
        return makeRoundedPanel(size, size, radius, color, shade);
    }
    static Bitmap circle(int size, Rgba color);
    static Bitmap ring(int size, float thickness, Rgba color);

    // Confetti sprites: a dot and a five-pointed star with a soft glow, white
    // by default so emitters can tint them.
    static Bitmap particleDot(int size, Rgba color = {255, 255, 255});
    static Bitmap particleStar(int size, Rgba color = {255, 255, 255});
};

} // namespace engine
