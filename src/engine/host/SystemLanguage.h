#pragma once
// The device's language, by its English name: "Chinese", "Spanish", "Portuguese", "English"…,
// or "Unknown". Read from the system's preferred languages; tests can set it.
#include <optional>
#include <string>

namespace engine {

class SystemLanguage {
public:
    static std::string name();
    // Replaces what the system says (none: the system again).
    static void setOverride(std::optional<std::string> name);
    // "es", "es_ES", "pt-BR"… to an English name; "Unknown" when not known.
    static std::string nameOfCode(const std::string& code);
};

} // namespace engine
