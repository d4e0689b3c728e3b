#pragma once
// The app's private data folder: whole-file reads and atomic whole-file writes.
#include <optional>
#include <string>

namespace engine {

// What a whole-file read found.
struct StoredFile {
    enum class State {
        Missing,    // nothing at the path: a first start
        Read,       // text holds the whole content
        Unreadable, // something is there but cannot be read; reason says why
    };
    State state = State::Missing;
    std::string text;
    std::string reason;
};

class Storage {
public:
    // An empty folder name picks the platform's per-user data folder for the app. A folder that
    // cannot be made or written gets one error line. One that is there but cannot be written (a
    // read-only disk or home) is still read, so the run uses what it holds; one that cannot be
    // made holds nothing (every file reads as missing, so the defaults apply). Either way nothing
    // is written, anywhere, for the whole run. Temporary files left by a run that ended during a
    // write are removed.
    explicit Storage(std::string folder = {});
    // False when there is no folder the app can write.
    bool usable() const { return usable_; }
    // False when there is no folder to read either.
    bool readable() const { return !folder_.empty(); }

    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Reads regular files only: anything else at the path (a folder, a pipe, a device) is
    // unreadable, and looking at it never blocks.
    StoredFile load(const std::string& name) const;
    // The content, or nothing when the file is missing or unreadable.
    std::optional<std::string> read(const std::string& name) const;
    // Writes a temporary file of its own (a name no other write uses, in this copy of the program
    // or another one at the same time), flushes it to disk, renames it over the old one and
    // flushes the folder, so a crash never leaves half a file and two writes never mix. Returns
    // false (and logs) when the write failed.
    bool write(const std::string& name, const std::string& content) const;
    // Moves a file that could not be read (or used) out of the way, as NAME.broken-TIMESTAMP;
    // returns the new name, or an empty one (and the reason in error) when it cannot be moved.
    std::string setAside(const std::string& name, std::string* error = nullptr) const;
    bool remove(const std::string& name) const;
    // Whole-file writes that reached the disk through this storage.
    long long writeCount() const { return writes_; }

    // The per-user folder; empty (and logged) when the platform cannot make one.
    static std::string defaultFolder();
    // Puts another folder in the per-user folder's place for storages made from now on (tools
    // and benchmarks, which must never touch the player's settings); empty gives it back.
    static void setDefaultFolder(std::string folder);

private:
    void removeLeftovers() const;

    std::string folder_;
    bool usable_ = false;
    mutable long long writes_ = 0;
};

} // namespace engine
