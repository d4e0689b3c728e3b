#include "engine/core/Storage.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kInMemory = "; settings and saves are kept in memory for this run, starting from the defaults";

// Whether files can be made in the folder: a small file is made and removed again (the
// folder's permission bits alone do not say it, for instance on a read-only disk).
std::string whyNotWritable(const std::string& folder) {
    const std::string probe = (fs::path(folder) / ".zintaro-write-check").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}
} // namespace

std::string Storage::defaultFolder() {
    char* pref = SDL_GetPrefPath("Zintaro", "zintaro");
    if (!pref) {
        Log::error(Log::cat("No per-user data folder can be made (", SDL_GetError(), ")", kInMemory));
        return {};
    }
    std::string path(pref);
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    Log::info(Log::cat("Data: ", path)); // where a parent finds the settings and saves to keep or reset them
    return path;
}

Storage::Storage(std::string folder) : folder_(folder.empty() ? defaultFolder() : std::move(folder)) {
    if (folder_.empty()) return; // logged by defaultFolder
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string why = ec ? ec.message() : whyNotWritable(folder_);
    if (!why.empty()) {
        Log::error(Log::cat("The data folder '", folder_, "' cannot be written (", why, ")", kInMemory));
        folder_.clear();
        return;
    }
    usable_ = true;
}

std::string Storage::pathOf(const std::string& name) const {
    // Names are our own file names; a leading slash means "in the data folder".
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    return (fs::path(folder_) / n).string();
}

bool Storage::exists(const std::string& name) const {
    if (!usable_) return false;
    std::error_code ec;
    return fs::is_regular_file(pathOf(name), ec);
}

StoredFile Storage::load(const std::string& name) const {
    StoredFile file;
    if (!usable_) return file; // nothing stored: the defaults
    const std::string path = pathOf(name);
    auto unreadable = [&file](std::string reason) {
        file.state = StoredFile::State::Unreadable;
        file.reason = std::move(reason);
        file.text.clear();
        return file;
    };
    // Look before opening: opening a pipe or a device can wait for a writer or do worse.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return file;
        return unreadable(std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
    // Non-blocking in case it was swapped for something else since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unreadable(std::strerror(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    file.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return unreadable(reason);
        }
        file.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    file.state = StoredFile::State::Read;
    return file;
}

std::optional<std::string> Storage::read(const std::string& name) const {
    StoredFile file = load(name);
    if (file.state != StoredFile::State::Read) return std::nullopt;
    return std::move(file.text);
}

bool Storage::write(const std::string& name, const std::string& content) const {
    if (!usable_) return false; // kept in memory, as the one line at the start said
    const std::string target = pathOf(name);
    const std::string temp = target + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error(Log::cat("Cannot write '", target, "': ", std::strerror(errno)));
        return false;
    }
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::error(Log::cat("Cannot write '", target, "': ", std::strerror(errno)));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temp.c_str(), target.c_str()) != 0) {
        Log::error(Log::cat("Cannot replace '", target, "': ", std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    ++writes_;
    return true;
}

std::string Storage::setAside(const std::string& name, std::string* error) const {
    if (!usable_) {
        if (error) *error = "there is no data folder";
        return {};
    }
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    std::string aside = n + ".broken-" + std::to_string(stamp);
    std::error_code ec;
    for (int i = 1; fs::exists(fs::symlink_status(pathOf(aside), ec)); ++i)
        aside = n + ".broken-" + std::to_string(stamp) + "-" + std::to_string(i);
    fs::rename(pathOf(name), pathOf(aside), ec);
    if (ec) {
        if (error) *error = ec.message();
        return {};
    }
    return aside;
}

bool Storage::remove(const std::string& name) const {
    if (!usable_) return false;
    std::error_code ec;
    return fs::remove(pathOf(name), ec);
}

} // namespace engine
