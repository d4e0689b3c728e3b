#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef ZINTARO_ASSET_DIR
#define ZINTARO_ASSET_DIR "assets"
#endif

namespace engine {

std::string Assets::folder() {
    if (const char* env = std::getenv("ZINTARO_ASSET_DIR"); env && *env) return env;
    return ZINTARO_ASSET_DIR;
}

std::string Assets::pathOf(const std::string& name) {
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    return (std::filesystem::path(folder()) / n).string();
}

std::optional<std::string> Assets::read(const std::string& name) {
    const std::string path = pathOf(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buf.str();
}

} // namespace engine
