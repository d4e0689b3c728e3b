#pragma once
// The shapes of screen the hidden-object game knows: for each aspect ratio, how much of the
// world the view shows (cameraSize: half the visible height in world units), the backdrop's
// scale, where the top bar sits and the four edges of the play area. Plain data and
// arithmetic, no engine types.
//
// World units: the view is 2 × cameraSize high and aspect times that wide, centred on 0. The
// top bar lies along the top of the view, right of the exit button (which keeps its size in
// canvas units, so it takes more of the world when cameraSize is larger). A wide view has the
// bar in one row; a narrow one (portrait) in two: the meter and the sound toggle beside the
// exit button, the picture to find and the countdown under them. The play area is what is left
// below the bar, less room for half of the biggest picture on every side, so no picture pokes
// out of the view or under the bar.
#include <optional>
#include <vector>

namespace zintaro::find {

struct Point2 {
    float x = 0, y = 0;
    bool operator==(const Point2&) const = default;
};

struct AspectEntry {
    Point2 aspect{16, 9};              // width, height
    float cameraSize = 5;              // half the visible height, world units
    Point2 backgroundScale{3.5f, 2};   // the backdrop's local scale (its size is one unit square)
    Point2 topBarPosition{0, 4};
    Point2 bottom{0, -4}, left{-7.7f, 0}, right{7.7f, 0}, top{0, 3.2f};
    bool twoRowBar = false;            // the narrow arrangement of the top bar
};

// round(aspect × 100), halves to even: the key two aspects are compared by.
int aspectKey(float aspect);
inline float ratioOf(Point2 aspect) { return aspect.y != 0 ? aspect.x / aspect.y : 0; }

// The entries for 16:9, 16:10, 4:3, 3:2, 18:9, 21:9 and portrait 9:16.
const std::vector<AspectEntry>& standardAspects();
// The last entry whose aspect has the view's key (a later match wins), or none.
std::optional<AspectEntry> matchAspect(const std::vector<AspectEntry>& entries, float viewAspect);
// An entry worked out for any aspect, by the same rules the standard entries were made with.
AspectEntry computedAspect(float viewAspect);

// The top bar's measures, world units, relative to its position.
namespace bar {
inline constexpr float kHalfHeight = 0.65f;    // of one row
inline constexpr float kRowStep = 1.7f;        // from the lower row up to the upper one
inline constexpr float kLeft = 6.4f, kRight = 7.75f; // one row's extent left and right of the position
inline constexpr float kNarrowHalfWidth = 4.15f;     // the lower row of two, each side
}
// The biggest picture's half size (its scale at the easiest difficulty, 1.3, times half the
// template's 1.1), and a hair more, kept between a row or column of pictures and what is beyond.
inline constexpr float kPictureRoom = 0.8f;
// The exit button, canvas units from the top-left corner (the canvas is 720 units high).
inline constexpr float kExitRight = 114, kExitCentreFromTop = 62, kExitBottomFromTop = 114;

} // namespace zintaro::find
