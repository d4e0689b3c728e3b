#pragma once
// A text in the app's three languages, and the one way every screen picks it: language 1 is
// Chinese, 2 Spanish, and every other value Portuguese.
#include <string>

namespace zintaro {

struct Localized {
    std::string chinese;
    std::string spanish;
    std::string portuguese;

    const std::string& in(int language) const {
        return language == 1 ? chinese : language == 2 ? spanish : portuguese;
    }
    // In the language chosen on the menu (Selection::language).
    const std::string& current() const;
};

// The text for the chosen language, for texts written where they are used.
std::string localized(const std::string& chinese, const std::string& spanish, const std::string& portuguese);

} // namespace zintaro
