#pragma once
// The named pictures the games show: every picture is one emoji of the colour
// emoji font. Names are stable lowercase English words ("dog", "apple",
// "flag_spain"); the games compare pictures by these names, so a name never
// changes once shipped. Shape names (ShapeRasterizer::kinds()) are kept apart
// from these, so one name never means two pictures.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PictureCategory { Animals, Fruit, Food, Vehicles, Objects, Nature, Flags };

struct PictureInfo {
    std::string name;         // "dog"
    PictureCategory category; // PictureCategory::Animals
    std::string emoji;        // UTF-8 code point sequence drawn from the emoji font
};

class PictureCatalog {
public:
    // Every picture, in a fixed order (by category, then as listed).
    static const std::vector<PictureInfo>& all();
    static const std::vector<std::string>& names();
    static std::vector<std::string> namesInCategory(PictureCategory category);
    // By the category's name ("animals", "fruit", …); empty for an unknown one.
    static std::vector<std::string> namesInCategory(std::string_view category);
    // nullptr when there is no picture of that name.
    static const PictureInfo* find(std::string_view name);
    static bool contains(std::string_view name) { return find(name) != nullptr; }

    static const std::vector<PictureCategory>& categories();
    static std::string_view categoryName(PictureCategory category); // "animals"
};

} // namespace engine
