/*
 * Works out the assets folder on each call and reads whole files from it. folder() takes a
 * non-empty environment value first, then what locate() stored in g_located, then the compiled-in
 * path. A read made before locate() therefore falls through to the compiled-in path.
 */
#include "engine/core/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

#ifndef ZINTARO_ASSET_DIR
#define ZINTARO_ASSET_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {
// Unset and empty differ: unset makes folder() fall back to the compiled-in path, while empty
// records a failed search and makes read() return nothing.
std::optional<std::string> g_located;

std::optional<std::string> fromEnvironment() {
    if (const char* env = std::getenv("ZINTARO_ASSET_DIR"); env && *env) return env;
    return std::nullopt;
}

fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : out;
}

bool inside(const fs::path& path, const fs::path& folder) {
    // Compares whole path components: against /b/build, /b/build/bin gives "bin" and is inside,
    // while /b/build2 gives "../build2" and is not. The folder itself gives "." and counts as
    // inside.
    const fs::path relative = normalised(path).lexically_relative(normalised(folder));
    return !relative.empty() && *relative.begin() != "..";
}
} // namespace

std::string Assets::folder() {
    if (auto env = fromEnvironment()) return *env;
    if (g_located) return *g_located;
    return sourceFolder();
}

std::string Assets::sourceFolder() { return ZINTARO_ASSET_DIR; }

std::string Assets::pathOf(const std::string& name) {
    // Leading slashes must go, because joining an absolute path with fs::path's operator/ would
    // discard the folder.
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    return (fs::path(folder()) / n).string();
}

std::optional<std::string> Assets::read(const std::string& name) {
    // Without this check an empty folder would turn the name into a path relative to the working
    // directory.
    if (folder().empty()) return std::nullopt;
    const std::string path = pathOf(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    // An empty file sets the failbit on buf, not on in, so it still comes back as an empty string.
    buf << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buf.str();
}

std::vector<std::string> Assets::candidates(const Search& search, const std::string& programDir) {
    std::vector<std::string> out;
    if (programDir.empty()) return out;
    out.push_back(normalised(fs::path(programDir) / search.installed).string());
    if (!search.buildTree.empty() && !search.sourceDir.empty() && inside(programDir, search.buildTree))
        out.push_back(normalised(search.sourceDir).string());
    return out;
}

std::string Assets::locate(const Search& search, const std::string& programDir) {
    // The environment's folder is taken without looking for the icon, and g_located stays as it
    // was.
    if (auto env = fromEnvironment()) {
        Log::info(Log::cat("Assets: ", *env, " (ZINTARO_ASSET_DIR)"));
        return *env;
    }
    std::string looked;
    std::vector<std::string> dirs = candidates(search, programDir);
#ifdef __EMSCRIPTEN__
    dirs.push_back(sourceFolder()); // the page's own files, where the build put them (cmake/Web.cmake)
#endif
    for (const std::string& dir : dirs) {
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / kIcon, ec)) {
            Log::info(Log::cat("Assets: ", dir));
            g_located = dir;
            return dir;
        }
        looked += (looked.empty() ? "" : ", ") + dir;
    }
    if (looked.empty()) looked = "nowhere (the program's folder is unknown)";
    Log::error(Log::cat("Assets: no folder with ", kIcon, " found; looked in ", looked,
                        ". Reinstall the program; it goes on without its files."));
    g_located = std::string();
    return {};
}

void Assets::resetLocated() { g_located.reset(); }

std::string Assets::runningProgramDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string out = base;
    // The caller owns SDL's string, so it is copied before being freed.
    SDL_free(base);
    return out;
}

} // namespace engine
