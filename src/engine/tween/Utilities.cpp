/*
 * Implements the helpers for view and window size, the object tree, delimited text and file
 * search. They keep no state of their own: each call reads the camera, canvas, tree or disk as it
 * is at that moment. Lookups that find nothing return a neutral value such as 0, 1, null or an
 * empty optional.
 */
#include "engine/tween/Utilities.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace engine::utilities {

double systemTimeInMilliseconds() { return WallClock::nowMs(); }

float worldWidth() {
    const Camera* cam = Camera::main();
    return cam ? cam->viewSize().x : 0.0f;
}

float worldHeight() {
    const Camera* cam = Camera::main();
    return cam ? cam->viewSize().y : 0.0f;
}

float xScale() { return Canvas::windowSize().x / 1080.0f; }
float yScale() { return Canvas::windowSize().y / 1920.0f; }

// For 12 and 18 the loop tries 12 down to 7 and returns 6. If either number is below 2 the loop
// never runs, so the result is 1.
int gcd(int a, int b) {
    for (int d = std::min(a, b); d >= 2; --d)
        if (a % d == 0 && b % d == 0) return d;
    return 1;
}

Canvas* canvasOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

void destroyAllChildren(GameObject& parent) {
    // Counting down keeps i - 1 a valid index even when destroying a child shortens the list.
    for (std::size_t i = parent.childCount(); i > 0; --i) GameObject::destroy(parent.child(i - 1));
}

std::vector<std::vector<std::string>> parseCsv(std::string_view text, char delimiter) {
    std::vector<std::vector<std::string>> rows;
    auto split = [](std::string_view s, char at) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        // Runs one step past the last character so the final part is stored too: "a,b," gives "a",
        // "b" and an empty part, and empty text gives one empty part.
        for (std::size_t i = 0; i <= s.size(); ++i)
            if (i == s.size() || s[i] == at) {
                parts.emplace_back(s.substr(from, i - from));
                from = i + 1;
            }
        return parts;
    };
    for (const std::string& line : split(text, '\n')) rows.push_back(split(line, delimiter));
    return rows;
}

std::optional<std::string> findFile(const std::string& fileName, const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files, folders;
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (entry.is_directory(ec)) folders.push_back(entry.path());
        else files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting makes the same match win each time.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& f : files)
        if (f.stem() == fileName) return f.string();
    for (const fs::path& d : folders)
        if (auto found = findFile(fileName, d.string())) return found;
    return std::nullopt;
}

} // namespace engine::utilities
