#pragma once
// A picture drawn turned or slanted (one parallelogram of a bitmap), painted into upright pixels
// by our own code: the software renderer would fill each of its two triangles pixel by pixel
// over the triangle's whole bounds, unsmoothed, several times slower. Here each output pixel
// inside the parallelogram is sampled once, bilinearly in premultiplied alpha, with edges
// smoothed over a pixel; the painter then copies the pixels upright, one to one.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Bitmap.h"

namespace engine {

struct TurnedQuad {
    Vec2 corners[4]; // output pixels, y down, in order around the shape
    Vec2 uv[4];      // the picture's part at each corner (0..1)
    Rgba tint{255, 255, 255, 255};

    // The four corners as a parallelogram whose picture part maps on affinely (a picture
    // turned, scaled or slanted), or nothing for any other shape.
    static std::optional<TurnedQuad> of(const Vec2 corners[4], const Vec2 uv[4], Rgba tint);
    // The part of the quad over the picture's rectangle (u0, v0)-(u1, v1) (0..1 of the picture),
    // where the picture's axes run along the quad's sides; the whole quad otherwise. A picture
    // with empty margins is painted over its drawn part only.
    TurnedQuad within(float u0, float v0, float u1, float v1) const;
};

// Output pixels, y down: the painted part's place and its colours, ARGB words row by row
// (straight alpha), transparent outside the shape.
struct TurnedPixels {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint32_t> argb;
};

// Paints the part of `quad` over `src` that falls in the pixel rectangle (clipX, clipY,
// clipW, clipH); false when nothing of it does. A pixel gets the same colour whatever the
// rectangle, so parts painted apart meet exactly.
bool paintTurned(const Bitmap& src, const TurnedQuad& quad, int clipX, int clipY, int clipW, int clipH,
                 TurnedPixels& out);

} // namespace engine
