#pragma once
// Draws catalogue pictures from the colour emoji font into bitmaps and keeps
// them by (name, size). The font is a bitmap font with one strike, so it is
// opened at that strike's size and the picture is scaled to the size asked
// for. A missing font, an unknown name or a glyph the font cannot draw is
// logged once and drawn as ShapeRasterizer::placeholder(): never a crash.
#include "engine/gfx/Bitmap.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct RenderedPicture {
    Bitmap bitmap;            // size × size, the picture centred on transparency
    bool placeholder = false; // true when the picture could not be drawn
};

class EmojiRenderer {
public:
    static constexpr int kNativeSize = 109; // the font's only strike, in pixels per em
    static constexpr const char* kFontFile = "NotoColorEmoji.ttf";

    // Looks for the font (engine/gfx/FontLookup.h) when it is first needed.
    EmojiRenderer();
    // Uses this font file (a missing file behaves like a missing font).
    explicit EmojiRenderer(std::string fontPath);
    ~EmojiRenderer();
    EmojiRenderer(const EmojiRenderer&) = delete;
    EmojiRenderer& operator=(const EmojiRenderer&) = delete;

    // The process-wide renderer. It is never destroyed; call releaseFont()
    // before TTF_Quit at shutdown.
    static EmojiRenderer& shared();

    // The picture `name` of the catalogue, size × size pixels (size is at
    // least 1). The reference stays valid until clearCache() or destruction.
    const RenderedPicture& render(const std::string& name, int size);
    // Any emoji sequence (UTF-8), not cached.
    RenderedPicture renderSequence(const std::string& utf8, int size);

    // Opens the font if needed; false when it cannot be found or opened. It only answers:
    // the warning comes when a picture is drawn without the font.
    bool fontAvailable();
    // The font file in use or searched for ("" when none was found).
    std::string fontPath();

    void clearCache();
    std::size_t cacheSize() const;
    // Closes the font (it is reopened on the next render).
    void releaseFont();

    // The folders fonts are looked for in by file name (FontLookup::folders()): the ones in
    // ZINTARO_FONT_DIR (colon-separated) when it is set and not empty, otherwise the ones the
    // program was built with, where fontconfig does not know the font.
    static std::vector<std::string> fontDirs();
    // The first dir/fileName that exists among fontDirs(); "" when none.
    static std::string findFont(const std::string& fileName);

private:
    struct Font;
    bool openFont(bool quiet = false);
    RenderedPicture draw(const std::string& label, const std::string& utf8, int size);
    void warnOnce(const std::string& key, const std::string& line);

    mutable std::mutex mutex_;
    std::string fontPath_;
    bool searched_ = false;
    bool openFailed_ = false;
    std::string failure_; // why it could not be opened
    std::unique_ptr<Font> font_;
    std::map<std::pair<std::string, int>, RenderedPicture> cache_;
    std::set<std::string> warned_;
};

} // namespace engine
