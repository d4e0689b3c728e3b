/*
 * Turns the system's first preferred locale into an English language name. An override, once set,
 * is returned as it stands and SDL is not asked; otherwise the locale's code is cut to its leading
 * letters and looked up.
 */
#include "engine/host/SystemLanguage.h"

#include <SDL.h>

#include <cctype>

namespace engine {
namespace {
std::optional<std::string> g_override;

std::string lowerPrefix(const std::string& code) {
    std::string out;
    for (char c : code) {
        // Stops at the first non-letter: "pt-BR" gives "pt", "es_ES" gives "es". The cast is
        // needed because isalpha is undefined for negative values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}
} // namespace

std::string SystemLanguage::nameOfCode(const std::string& code) {
    const std::string lang = lowerPrefix(code);
    if (lang == "zh") return "Chinese";
    if (lang == "es") return "Spanish";
    if (lang == "pt") return "Portuguese";
    if (lang == "en") return "English";
    if (lang == "fr") return "French";
    if (lang == "de") return "German";
    if (lang == "it") return "Italian";
    if (lang == "ca") return "Catalan";
    if (lang == "ja") return "Japanese";
    if (lang == "ko") return "Korean";
    if (lang == "ru") return "Russian";
    return "Unknown";
}

std::string SystemLanguage::name() {
    if (g_override) return *g_override;
    std::string result = "Unknown";
    // SDL returns null when it cannot tell, which leaves "Unknown". The list is in order of
    // preference, and one SDL_free releases it whole.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) result = nameOfCode(locales[0].language);
        SDL_free(locales);
    }
    return result;
}

void SystemLanguage::setOverride(std::optional<std::string> name) { g_override = std::move(name); }

} // namespace engine
