#include "games/find/ScreenShapes.h"

#include <algorithm>
#include <cmath>

namespace zintaro::find {

int aspectKey(float aspect) {
    // nearbyint rounds in the current rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(aspect) * 100.0));
}

const std::vector<AspectEntry>& standardAspects() {
    // computedAspect's rules, to hundredths (the edges and the bar's height rounded inwards).
    static const std::vector<AspectEntry> entries = {
        {{16, 9}, 5.0f, {18.28f, 10.50f}, {0.12f, 4.13f}, {0, -4.19f}, {-8.08f, 0}, {8.08f, 0}, {0, 2.68f}, false},
        {{16, 10}, 5.1f, {16.82f, 10.70f}, {0.13f, 4.22f}, {0, -4.29f}, {-7.35f, 0}, {7.35f, 0}, {0, 2.77f}, false},
        {{4, 3}, 6.2f, {17.04f, 12.90f}, {0.31f, 5.13f}, {0, -5.39f}, {-7.46f, 0}, {7.46f, 0}, {0, 3.68f}, false},
        {{3, 2}, 5.4f, {16.71f, 11.30f}, {0.18f, 4.47f}, {0, -4.60f}, {-7.30f, 0}, {7.30f, 0}, {0, 3.02f}, false},
        {{18, 9}, 5.0f, {20.50f, 10.50f}, {0.12f, 4.13f}, {0, -4.19f}, {-9.20f, 0}, {9.20f, 0}, {0, 2.68f}, false},
        {{21, 9}, 5.0f, {23.84f, 10.50f}, {0.12f, 4.13f}, {0, -4.19f}, {-10.86f, 0}, {10.86f, 0}, {0, 2.68f}, false},
        {{9, 16}, 7.7f, {9.17f, 15.90f}, {0.00f, 4.56f}, {0, -6.89f}, {-3.53f, 0}, {3.53f, 0}, {0, 3.11f}, true},
    };
    return entries;
}

std::optional<AspectEntry> matchAspect(const std::vector<AspectEntry>& entries, float viewAspect) {
    std::optional<AspectEntry> found;
    const int key = aspectKey(viewAspect);
    for (const AspectEntry& e : entries)
        if (aspectKey(ratioOf(e.aspect)) == key) found = e;
    return found;
}

AspectEntry computedAspect(float viewAspect) {
    const float a = std::clamp(std::isfinite(viewAspect) ? viewAspect : 16.0f / 9, 0.25f, 6.0f);
    // World units the exit button takes per unit of cameraSize (canvas: 720 units = 2 × size).
    constexpr float exitShare = kExitRight / 360.0f;
    constexpr float margin = 0.15f;
    const float oneRowWidth = bar::kLeft + bar::kRight + 2 * margin;
    const float oneRowSize = std::max(5.0f, oneRowWidth / (2 * a - exitShare));

    AspectEntry e;
    e.aspect = {a, 1};
    e.twoRowBar = a < 1.2f || oneRowSize > 6.5f;
    float size = oneRowSize;
    if (e.twoRowBar) {
        // The lower row spans the view; the upper one holds the meter and the toggle beside the
        // exit button (6 units with their gaps).
        size = std::max({5.0f, (2 * bar::kNarrowHalfWidth + 2 * margin) / (2 * a), 6.0f / (2 * a - exitShare)});
    }
    size = std::ceil(size * 10 - 1e-3f) / 10;
    const float halfWidth = a * size;
    const float exitRight = -halfWidth + exitShare * size;
    // The bar's (upper) row is level with the exit button's centre.
    const float rowY = size - kExitCentreFromTop / 360.0f * size;
    e.cameraSize = size;
    if (e.twoRowBar) {
        // The lower row spans the view, so it stays under the exit button (with a hair between).
        const float underExit = size - kExitBottomFromTop / 360.0f * size - bar::kHalfHeight - 0.05f;
        e.topBarPosition = {0, std::min(rowY - bar::kRowStep, underExit)};
    } else {
        // In the middle of the room between the exit button and the right edge.
        e.topBarPosition = {(exitRight + halfWidth) / 2 - (bar::kRight - bar::kLeft) / 2, rowY};
    }
    const float top = e.topBarPosition.y - bar::kHalfHeight - kPictureRoom;
    e.top = {0, top};
    e.bottom = {0, -size + kPictureRoom};
    e.left = {-(halfWidth - kPictureRoom), 0};
    e.right = {halfWidth - kPictureRoom, 0};
    e.backgroundScale = {2 * halfWidth + 0.5f, 2 * size + 0.5f};
    return e;
}

} // namespace zintaro::find
