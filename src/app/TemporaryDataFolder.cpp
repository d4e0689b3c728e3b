/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction;
 * an empty path_ means there is nothing to remove.
 */
#include "app/TemporaryDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace zintaro {

TemporaryDataFolder::TemporaryDataFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "zintaro-data-XXXXXX").string();
    if (ec) pattern = "/tmp/zintaro-data-XXXXXX";
    // mkdtemp writes the final name into pattern itself, so path_ is set only on success.
    if (::mkdtemp(pattern.data())) path_ = pattern;
    else engine::Log::error(engine::Log::cat("No temporary data folder can be made (", std::strerror(errno), ")"));
}

TemporaryDataFolder::~TemporaryDataFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

} // namespace zintaro
