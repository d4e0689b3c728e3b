#pragma once
// The objects of the running scene as JSON, so that scripts and people can find what to tap:
// every active object in drawing order with its path, its components' type names, whether it
// is shown (nothing above it faded out, and what it draws not transparent), its rectangle in
// canvas units (UI rectangle or sprite; axis aligned) and its text when it has one.
//
//   {"scene": "MainMenu", "frame": 120, "canvas": {"width": 1280, "height": 720},
//    "objects": [{"path": "Canvas/Play", "components": ["RectTransform", "Image", "Button"],
//                 "shown": true, "rect": {"x": 540, "y": 300, "w": 200, "h": 80},
//                 "interactable": true}, ...]}
#include <string>
#include <typeinfo>

namespace engine {

class Runtime;

class TreeDump {
public:
    static std::string toJson(const Runtime& runtime);
    // Writes the JSON to a file; false (and an error line) when it cannot be written.
    static bool write(const Runtime& runtime, const std::string& path);
    // A component's type name without its namespace ("Button").
    static std::string typeName(const std::type_info& type);
};

} // namespace engine
