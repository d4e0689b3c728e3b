#pragma once
// Catalogue pictures drawn from vector art: one SVG file per picture name in a folder of the
// assets ("pictures/dog.svg"), rendered with librsvg at any size. Each picture is framed as
// the emoji font's bitmaps are: the box of its opaque pixels fitted and centred in the square,
// so one name fills its square the same way whichever source drew it.
//
// Safe to use from several threads; librsvg draws one picture at a time.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/gfx/Bitmap.h"

namespace engine {

class VectorArt {
public:
    static constexpr const char* kAssetFolder = "pictures";

    // Art in this folder (a missing folder means no art).
    explicit VectorArt(std::string folder);

    // The art shipped with the program: the "pictures" folder of the assets folder in use.
    static VectorArt& shared();

    // True when the folder holds art. Looked at once; a missing folder is logged once.
    bool available();
    // True when there is a file for this picture.
    bool has(const std::string& name);
    // The picture, size × size pixels (size at least 1); nothing when it has no readable art.
    // In a folder that holds art, a file that is missing or cannot be read or drawn is logged
    // once per picture.
    std::optional<Bitmap> render(const std::string& name, int size);
    const std::string& folder() const { return folder_; }

private:
    // Where a picture's opaque pixels lie, as fractions of the document's width and height.
    struct Frame {
        double left = 0, top = 0, right = 1, bottom = 1;
    };
    struct Art {
        std::string svg;
        double width = 0, height = 0; // the document's size in its own units
        Frame frame;
    };
    std::shared_ptr<const Art> art(const std::string& name);
    std::shared_ptr<const Art> loadArt(const std::string& name);
    void warnOnce(const std::string& key, const std::string& line);

    std::string folder_;
    std::mutex mutex_;
    std::optional<bool> available_;
    std::map<std::string, std::shared_ptr<const Art>> arts_; // null: unreadable
    std::set<std::string> warned_;
};

} // namespace engine
