#include "games/common/HintHandPicture.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/gfx/PolygonRaster.h"

namespace zintaro::common {

using namespace engine;

namespace {

constexpr int kPixels = 256;
constexpr Vec2 kFingertip{91, 14}; // pixels, y down: the top of the index finger

// A stadium from a to b, r wide on each side (pixels, y down).
Polygon capsule(Vec2 a, Vec2 b, float r) {
    const Vec2 d = b - a;
    const float angle = std::atan2(d.y, d.x);
    Polygon p;
    constexpr int kSteps = 16;
    for (int end = 0; end < 2; ++end) {
        const Vec2 c = end == 0 ? b : a;
        const float from = angle - std::numbers::pi_v<float> / 2 + end * std::numbers::pi_v<float>;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = from + std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
            p.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
    }
    return p;
}

Polygon roundedBox(float x0, float y0, float x1, float y1, float r) {
    Polygon p;
    constexpr int kSteps = 8;
    const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            const float t = (static_cast<float>(corner) - 1 + static_cast<float>(i) / kSteps) *
                            std::numbers::pi_v<float> / 2;
            p.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
        }
    return p;
}

Polygon ellipse(Vec2 c, float rx, float ry) {
    Polygon p;
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        p.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return p;
}

// One part in the cartoon style: its outline, then its fill over it, so a part in front
// covers the outline of what is behind it.
void part(Bitmap& target, const Polygon& shape, Rgba fill, Rgba outline, float outlineWidth) {
    std::vector<Polygon> rim = PolygonRaster::stroke(shape, outlineWidth, true);
    rim.push_back(shape);
    PolygonRaster::fill(target, rim, outline);
    PolygonRaster::fill(target, {shape}, fill);
}

Bitmap drawHand() {
    Bitmap b(kPixels, kPixels);
    const Rgba skin = Rgba::hex(0xFFCFA6), skinShade = Rgba::hex(0xF2B48A), nail = Rgba::hex(0xFFF1E6);
    const Rgba ink = Rgba::hex(0x343A5E), cuff = Rgba::hex(0x4DABF7), cuffLight = Rgba::hex(0xA5D8FF);
    constexpr float kOutline = 9;

    // The hand's parts, back to front (the fingertip is at the top, near x 91).
    const Polygon thumb = capsule({104, 170}, {58, 140}, 20);
    const Polygon palm = roundedBox(70, 108, 204, 224, 44);
    const Polygon pinky = capsule({194, 136}, {194, 150}, 19);
    const Polygon ring = capsule({167, 126}, {167, 146}, 21);
    const Polygon middle = capsule({138, 122}, {138, 144}, 22);
    const Polygon index = capsule({91, 34}, {91, 150}, 23);
    const Polygon sleeve = roundedBox(82, 206, 212, 248, 16);

    // A soft shadow below and right of the whole hand.
    const std::vector<Polygon> all{thumb, palm, pinky, ring, middle, index, sleeve};
    const AlphaMask shadow = PolygonRaster::blurred(PolygonRaster::mask(kPixels, kPixels, all, {8, 7}), 6);
    PolygonRaster::paint(b, shadow, Rgba(20, 24, 60, 110));

    part(b, thumb, skin, ink, kOutline);
    part(b, palm, skin, ink, kOutline);
    part(b, pinky, skin, ink, kOutline);
    part(b, ring, skin, ink, kOutline);
    part(b, middle, skin, ink, kOutline);
    // A little shade where the palm meets the wrist, and the finger over it all.
    PolygonRaster::fill(b, {ellipse({150, 196}, 40, 12)}, skinShade);
    part(b, index, skin, ink, kOutline);
    PolygonRaster::fill(b, {roundedBox(78, 20, 104, 44, 10)}, nail);
    part(b, sleeve, cuff, ink, kOutline);
    PolygonRaster::fill(b, {roundedBox(92, 214, 202, 222, 4)}, cuffLight);
    return b;
}

Bitmap drawRipple() {
    Bitmap b(128, 128);
    // White with a dark rim, so it shows on light cards and on coloured tiles alike.
    PolygonRaster::fill(b, PolygonRaster::stroke(ellipse({64, 64}, 52, 52), 20, true), Rgba::hex(0x343A5E));
    PolygonRaster::fill(b, PolygonRaster::stroke(ellipse({64, 64}, 52, 52), 12, true), Rgba(255, 255, 255));
    return b;
}

} // namespace

PictureRef hintRipplePicture() {
    static const PictureRef picture = Pictures::fromBitmap("ui:hint-ripple", drawRipple());
    return picture;
}

const HintHandArt& hintHandArt() {
    static const HintHandArt art = [] {
        const Bitmap whole = drawHand();
        int x0 = 0, y0 = 0, x1 = whole.width - 1, y1 = whole.height - 1;
        whole.opaqueBounds(x0, y0, x1, y1, 4);
        const Bitmap cut = whole.cropped(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        const Vec2 tip = kFingertip - Vec2{static_cast<float>(x0), static_cast<float>(y0)};
        return HintHandArt{Pictures::fromBitmap("ui:hint-hand", cut),
                           {tip.x / static_cast<float>(cut.width), 1 - tip.y / static_cast<float>(cut.height)}};
    }();
    return art;
}

} // namespace zintaro::common
