/*
 * Resolves a wanted font to a file path. find() asks fontconfig for the family first and falls
 * back to a walk through the folders; a folder override in the environment skips fontconfig
 * altogether. The environment is read on each call and nothing is cached here, so callers keep the
 * path themselves.
 */
#include "engine/gfx/FontLookup.h"

#ifndef __EMSCRIPTEN__ // the browser build has no fontconfig: its fonts are the page's files
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#ifndef ZINTARO_FONT_DIRS
#define ZINTARO_FONT_DIRS "/usr/share/fonts/truetype/noto:/usr/share/fonts/opentype/noto:/usr/share/fonts/noto"
#endif

namespace engine {
namespace {

// Empty parts are dropped: "a::b" gives "a" and "b". A missing ':' is clamped to the list's size,
// so the last part is taken and start then passes the end, which stops the loop.
std::vector<std::string> splitDirs(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

const char* folderOverride() {
    const char* env = std::getenv("ZINTARO_FONT_DIR");
    return env && *env ? env : nullptr;
}

bool isFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw: a missing or unreadable path simply counts as no
    // file.
    return std::filesystem::is_regular_file(path, ec);
}

// The file of the family's face nearest the weight asked for (the first path of those, so
// the choice is the same on every run); "" when fontconfig has no font of that family.
std::string byFamily(const FontWanted& font) {
#ifdef __EMSCRIPTEN__
    (void)font;
    return {};
#else
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_WEIGHT, nullptr);
    // Listing returns only fonts that match the family, where fontconfig's matching call would
    // substitute another one; an unknown family therefore gives an empty result and find() can
    // fall back.
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const int wanted = font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    std::string best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        // The string belongs to the font set, so it is copied before the set is destroyed.
        const std::string path(reinterpret_cast<const char*>(file));
        // Stays regular when the font gives no single integer weight.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight);
        const int distance = std::abs(weight - wanted);
        // For bold (200), a medium face (100) is 100 away and beats a regular one (80) at 120.
        // Listed files that no longer exist are passed over.
        if ((distance < bestDistance || (distance == bestDistance && path < best)) && isFile(path)) {
            best = path;
            bestDistance = distance;
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return best;
#endif
}

std::string joined(const std::vector<std::string>& dirs) {
    std::string out;
    for (const auto& d : dirs) out += (out.empty() ? "" : ":") + d;
    return out;
}

} // namespace

std::vector<std::string> FontLookup::folders() {
    if (const char* dirs = folderOverride()) return splitDirs(dirs);
    return splitDirs(ZINTARO_FONT_DIRS);
}

std::string FontLookup::inFolders(const std::string& fileName) {
    for (const std::string& dir : folders()) {
        const std::string candidate = (std::filesystem::path(dir) / fileName).string();
        if (isFile(candidate)) return candidate;
    }
    return {};
}

std::string FontLookup::find(const FontWanted& font) {
    if (!folderOverride())
        if (std::string path = byFamily(font); !path.empty()) return path;
    return inFolders(font.fileName);
}

// Follows the same choice as find(); change the two together, or the message names places that
// were not searched.
std::string FontLookup::searched(const FontWanted& font) {
    const std::string files = std::string(font.fileName) + " in " + joined(folders());
    if (folderOverride()) return files;
    return "family \"" + std::string(font.family) + "\" (fontconfig) or " + files;
}

} // namespace engine
