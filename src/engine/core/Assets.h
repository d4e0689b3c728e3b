#pragma once
// The program's read-only data files (word lists and the like), kept in the assets folder of
// the source tree: the folder given in the environment variable ZINTARO_ASSET_DIR, else the one
// the build was configured with.
#include <optional>
#include <string>

namespace engine {

class Assets {
public:
    static std::string folder();
    // Full path of a file given relative to the assets folder ("wordsearch/words/es/animals.txt").
    static std::string pathOf(const std::string& name);
    // The whole file as bytes; nothing when it does not exist or cannot be read.
    static std::optional<std::string> read(const std::string& name);
};

} // namespace engine
