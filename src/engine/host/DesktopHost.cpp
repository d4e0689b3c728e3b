/*
 * Carries out link and share requests on a desktop through SDL, and answers calls by name and
 * field reads with a fixed no. A link arrives from HostBridge::openLink already checked, has a
 * store address turned into a web one, and goes to SDL only when video is initialised and an
 * opener is found. A share becomes a copy of its text on the clipboard, under the same video
 * condition. SDL's failures are logged and come back as a result.
 */
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace engine {
namespace {
// SDL hands a link to the desktop's opener in a child process and cannot tell when there is
// none: on Linux, a link opens only when xdg-open is on the PATH.
bool linkOpenerFound() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view dirs = path;
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        // At the last entry colon is npos, and substr then takes all that remains.
        const std::string_view dir = dirs.substr(0, colon);
        // With an error code, a folder that cannot be examined counts as a miss instead of
        // throwing.
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "xdg-open", ec)) return true;
        // "/usr/bin:/bin" leaves "/bin"; that has no colon, so the next pass empties the view and
        // ends the loop.
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    }
    return false;
#else
    return true;
#endif
}
} // namespace

DesktopHost& DesktopHost::shared() {
    static DesktopHost host;
    return host;
}

bool DesktopHost::call(std::string_view) { return false; }

bool DesktopHost::call(std::string_view, std::string_view) { return false; }

std::optional<std::string> DesktopHost::staticText(std::string_view) { return std::nullopt; }

std::string DesktopHost::webAddressOf(const std::string& url) {
    static constexpr std::string_view kDetails = "market://details?";
    static constexpr std::string_view kSearch = "market://search?";
    // The prefixes end in "?", so only the query, such as "id=X", is carried over, unchanged.
    if (url.starts_with(kDetails))
        return "https://play.google.com/store/apps/details?" + url.substr(kDetails.size());
    if (url.starts_with(kSearch)) return "https://play.google.com/store/search?" + url.substr(kSearch.size());
    return url;
}

bool DesktopHost::openCheckedLink(const std::string& url) {
    const std::string address = webAddressOf(url);
    // The browser belongs to a desktop session: a run without a window opens nothing.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info(Log::cat("Link not opened (no window): ", address));
        return false;
    }
    if (!linkOpenerFound()) {
        Log::warning(Log::cat("The link '", address, "' could not be opened: this desktop has no program to open links ",
                              "(xdg-open, package xdg-utils)"));
        return false;
    }
    // Zero means SDL passed the request on, not that a page was shown.
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::warning(Log::cat("The link '", address, "' could not be opened: ", SDL_GetError()));
        return false;
    }
    return true;
}

ShareResult DesktopHost::share(const ShareIntent& intent) {
    const std::string text = intent.extra(ShareIntent::kExtraText);
    // An intent holding only a title or subject fails here, before the window is considered and
    // without a log line.
    if (text.empty()) return ShareResult::Failed;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info(Log::cat("Nothing shared (no window): ", text));
        return ShareResult::Failed;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warning(Log::cat("The shared text could not be put on the clipboard: ", SDL_GetError()));
        return ShareResult::Failed;
    }
    return ShareResult::CopiedToClipboard;
}

} // namespace engine
