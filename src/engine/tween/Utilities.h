#pragma once
// Small engine-wide helpers: the wall clock in milliseconds, the view's size in world units,
// the screen's size against a 1080 × 1920 reference, the cubic easings, and a few text, number,
// file and object helpers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class GameObject;

namespace utilities {

// Milliseconds, with fraction, since 1970-01-01 00:00:00 UTC: the wall clock, not the frame
// time, so two reads in one frame may differ.
double systemTimeInMilliseconds();
// The main camera's view in world units (0 without a camera).
float worldWidth();
float worldHeight();
// The window's size in pixels over 1080 (width) and 1920 (height).
float xScale();
float yScale();

inline float easeIn(float t) { return t * t * t; }
inline float easeOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// A to Z become a to z; every other character stays as it is.
inline char charToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// The largest d from the smaller of a and b down to 2 that divides both; 1 when there is none.
int gcd(int a, int b);

// The nearest canvas at or above the object, or null.
Canvas* canvasOf(GameObject* object);
// Destroys every child of the object, the last child first.
void destroyAllChildren(GameObject& parent);

// Lines split at line feeds, each split at the delimiter; no quoting rules.
std::vector<std::vector<std::string>> parseCsv(std::string_view text, char delimiter);
// The full path of the first file whose name without extension is fileName: the folder's own
// files first, then its subfolders in name order, depth first.
std::optional<std::string> findFile(const std::string& fileName, const std::string& directory);

} // namespace utilities
} // namespace engine
