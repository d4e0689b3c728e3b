#include "engine/core/Storage.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kInMemory = "; settings and saves are kept in memory for this run, starting from the defaults";
constexpr const char* kReadOnly = "; its files are read, but settings and saves are kept in memory for this run: nothing will be kept";
constexpr const char* kTempMark = ".tmp-";

std::string& defaultFolderOverride() {
    static std::string folder;
    return folder;
}

// NAME.tmp-PID-N: this process's N-th write, so no two writes (of this copy or another one
// running at the same time) ever share a temporary file.
std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned long long> writes{0};
    return target + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(++writes);
}

// The process that made a temporary file, from its name; 0 for a name of another kind.
pid_t writerOf(const std::string& file) {
    const std::size_t mark = file.rfind(kTempMark);
    if (mark == std::string::npos) return 0;
    const char* begin = file.data() + mark + std::strlen(kTempMark);
    const char* end = file.data() + file.size();
    long long pid = 0;
    const auto r = std::from_chars(begin, end, pid);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '-' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

bool writeAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A file made without a name (where the system can): a run killed while it writes leaves
// nothing behind. It gets its temporary name only once its content is on the disk.
int openUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
#else
    (void)folder;
    return -1;
#endif
}

bool nameUnnamed(int fd, const std::string& temp) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The rename is on the disk only once the folder is: without this a power cut can bring the
// old file back, or none.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// In the browser the folder is in memory, copied from and back to the page's own storage
// (cmake/web/data.js): each change is sent on as it is made.
void keep() {
#ifdef __EMSCRIPTEN__
    EM_ASM(if (Module.saveData) Module.saveData(););
#endif
}

// Whether files can be made in the folder: a small file is made and removed again (the
// folder's permission bits alone do not say it, for instance on a read-only disk).
std::string whyNotWritable(const std::string& folder) {
    const std::string probe = (fs::path(folder) / ".zintaro-write-check").string();
    // O_CREAT with O_TRUNC also accepts a probe left behind by an interrupted run, so a leftover
    // does not count as a failure.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    // Empty means writable; the constructor tests for exactly that.
    return {};
}
} // namespace

void Storage::setDefaultFolder(std::string folder) { defaultFolderOverride() = std::move(folder); }

std::string Storage::defaultFolder() {
    if (!defaultFolderOverride().empty()) return defaultFolderOverride();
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
        // A folder that is there is still read: the settings and the save it holds are the player's.
        const bool there = fs::is_directory(folder_, ec);
        Log::error(Log::cat("The data folder '", folder_, "' cannot be written (", why, ")", there ? kReadOnly : kInMemory));
        if (!there) folder_.clear();
        return;
    }
    usable_ = true;
    removeLeftovers();
}

// Temporary files whose writer is gone were cut short by the end of that run (a kill, a power
// cut) before they were renamed: they hold nothing the real files do not. Another copy of the
// program running now keeps its own.
void Storage::removeLeftovers() const {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        const pid_t writer = writerOf(file);
        if (writer == 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code removed;
        if (fs::remove(it->path(), removed))
            Log::info(Log::cat("Removed '", file, "', left in the data folder by a run that ended while it wrote"));
    }
}

std::string Storage::pathOf(const std::string& name) const {
    // Names are our own file names; a leading slash means "in the data folder".
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    // Joining an absolute path with fs::path's "/" would discard folder_: without the stripping,
    // "/a.json" would resolve to the root of the disk.
    return (fs::path(folder_) / n).string();
}

bool Storage::exists(const std::string& name) const {
    if (!readable()) return false;
    std::error_code ec;
    return fs::is_regular_file(pathOf(name), ec);
}

StoredFile Storage::load(const std::string& name) const {
    StoredFile file;
    if (!readable()) return file; // nothing stored: the defaults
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
        const int error = errno;
        // A link to nothing is not a first start: it is kept aside like anything else unreadable.
        if (error == ENOENT && ::lstat(path.c_str(), &info) == 0) return unreadable("a link to nothing");
        if (error == ENOENT || error == ENOTDIR) return file;
        return unreadable(std::strerror(error));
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
    const std::string temp = temporaryNameFor(target);
    auto failed = [&](const char* what, int fd) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Log::error(Log::cat("Cannot ", what, " '", target, "': ", std::strerror(error)));
        return false;
    };
    int fd = openUnnamed(folder_);
    if (fd >= 0) {
        if (!writeAll(fd, content) || ::fsync(fd) != 0) return failed("write", fd);
        // Where the unnamed file cannot be named (no /proc), the write goes the named way.
        if (!nameUnnamed(fd, temp)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return failed("write", -1);
        if (!writeAll(fd, content) || ::fsync(fd) != 0) return failed("write", fd);
    }
    ::close(fd);
    if (std::rename(temp.c_str(), target.c_str()) != 0) return failed("replace", -1);
    syncFolder(folder_);
    keep();
    ++writes_;
    return true;
}

std::string Storage::setAside(const std::string& name, std::string* error) const {
    if (!usable_) {
        if (error) *error = readable() ? "the data folder cannot be written" : "there is no data folder";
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
    keep();
    return aside;
}

bool Storage::remove(const std::string& name) const {
    if (!usable_) return false;
    std::error_code ec;
    const bool removed = fs::remove(pathOf(name), ec);
    if (removed) keep();
    return removed;
}

} // namespace engine
