#pragma once
// The app's private data folder: whole-file reads and atomic whole-file writes.
#include <optional>
#include <string>

namespace engine {

class Storage {
public:
    // An empty folder name picks the platform's per-user data folder for the app.
    explicit Storage(std::string folder = {});

    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::optional<std::string> read(const std::string& name) const;
    // Writes a temporary file, flushes it to disk and renames it over the old one, so a crash
    // never leaves half a file. Returns false (and logs) when the write failed.
    bool write(const std::string& name, const std::string& content) const;
    // Moves a file that could not be read out of the way; returns the new name.
    std::string setAside(const std::string& name) const;
    bool remove(const std::string& name) const;

    static std::string defaultFolder();

private:
    std::string folder_;
};

} // namespace engine
