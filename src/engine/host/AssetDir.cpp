/*
 * Locates the assets folder from where the program runs. Candidate folders are listed in order of
 * preference, and the first one containing the marker file wins; the outcome is logged either way.
 */
#include "engine/host/AssetDir.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Resolves links and ".." even when the tail of the path does not exist; on an error it tidies the
// text alone.
fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : out;
}

// Compares whole path components: from /b/build, /b/build/bin is "bin" (inside) but /b/builder is
// "../builder" (outside). The folder itself counts as inside.
bool inside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = normalised(path).lexically_relative(normalised(folder));
    return !relative.empty() && *relative.begin() != "..";
}
} // namespace

std::vector<std::string> assetCandidates(const AssetSearch& search, const std::string& programDir) {
    std::vector<std::string> out;
    if (!programDir.empty()) out.push_back(normalised(fs::path(programDir) / search.installed).string());
    // The source folder is offered just to a program running from its build tree, and after the
    // installed place.
    if (!search.buildTree.empty() && !search.sourceDir.empty() && !programDir.empty() &&
        inside(programDir, search.buildTree))
        out.push_back(normalised(search.sourceDir).string());
    return out;
}

std::string findAssetDir(const AssetSearch& search, const std::string& programDir) {
    const std::vector<std::string> candidates = assetCandidates(search, programDir);
    std::string looked;
    for (const std::string& dir : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / search.marker, ec)) {
            Log::info(Log::cat("Assets: ", dir));
            return dir;
        }
        looked += (looked.empty() ? "" : ", ") + dir;
    }
    if (looked.empty()) looked = "nowhere (the program's folder is unknown)";
    Log::error(Log::cat("Assets: no folder with ", search.marker, " found; looked in ", looked,
                        ". Reinstall the program; it goes on without its icon."));
    return {};
}

// SDL allocates the string, so it is copied and freed here. An empty result leaves
// assetCandidates() with no folders.
std::string runningProgramDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string out = base;
    SDL_free(base);
    return out;
}

} // namespace engine
