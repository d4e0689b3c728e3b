#pragma once
// A fresh, empty data folder under the system's temporary folder, removed with the object: the
// measuring runs (--frame-cost, the benchmarks) keep their settings and saves there, never in the
// player's folder.
#include <string>

namespace zintaro {

class TemporaryDataFolder {
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
    // Empty (and logged) when none could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace zintaro
