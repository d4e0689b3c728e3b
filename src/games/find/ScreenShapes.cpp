#include "games/find/ScreenShapes.h"

#include <algorithm>
#include <cmath>

namespace zintaro::find {

int aspectKey(float aspect) {
    // nearbyint rounds in the current rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(aspect) * 100.0));
}

const std::vector<AspectEntry>& standardAspects() {
    // computedAspect's rules, with cameraSize rounded up to a tenth and the rest to hundredths.
    static const std::vector<AspectEntry> entries = {
        {{16, 9}, 5.0f, {18.3f, 10.5f}, {0.09f, 4.14f}, {0, -4.2f}, {-8.09f, 0}, {8.09f, 0}, {0, 2.69f}, false},
        {{16, 10}, 5.1f, {16.8f, 10.7f}, {0.11f, 4.22f}, {0, -4.3f}, {-7.36f, 0}, {7.36f, 0}, {0, 2.77f}, false},
        {{4, 3}, 6.2f, {17.0f, 12.9f}, {0.28f, 5.13f}, {0, -5.4f}, {-7.47f, 0}, {7.47f, 0}, {0, 3.68f}, false},
        {{3, 2}, 5.4f, {16.7f, 11.3f}, {0.16f, 4.47f}, {0, -4.6f}, {-7.3f, 0}, {7.3f, 0}, {0, 3.02f}, false},
        {{18, 9}, 5.0f, {20.5f, 10.5f}, {0.09f, 4.14f}, {0, -4.2f}, {-9.2f, 0}, {9.2f, 0}, {0, 2.69f}, false},
        {{21, 9}, 5.0f, {23.8f, 10.5f}, {0.09f, 4.14f}, {0, -4.2f}, {-10.87f, 0}, {10.87f, 0}, {0, 2.69f}, false},
        {{9, 16}, 8.0f, {9.5f, 16.5f}, {0, 4.92f}, {0, -7.2f}, {-3.7f, 0}, {3.7f, 0}, {0, 3.47f}, true},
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
        e.topBarPosition = {0, rowY - bar::kRowStep};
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
