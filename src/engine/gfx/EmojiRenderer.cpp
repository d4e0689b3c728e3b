/*
 * Turns an emoji sequence into a square bitmap. render() tries the cache and then the catalogue,
 * renderSequence() skips both, and each hands the text to draw(). That opens the font through
 * openFont(), checks that the text comes out as a single picture, then renders, trims and scales
 * it, giving a placeholder when a step fails. The public instance methods take mutex_, which is
 * not recursive, so openFont(), draw() and warnOnce() need it held already and must not call back
 * into them.
 */
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/SurfaceBitmap.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/gfx/FontLookup.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/gfx/ShapeRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine {

struct EmojiRenderer::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        // Closing after TTF_Quit would touch a freed library.
        if (font && TTF_WasInit() > 0) TTF_CloseFont(font);
    }
};

namespace {

constexpr FontWanted kEmojiFont{"Noto Color Emoji", false, EmojiRenderer::kFontFile};

// Joiners and presentation selectors have no picture of their own.
bool isModifierOnly(char32_t cp) { return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3; }

// Colour glyphs come back with premultiplied alpha; our bitmaps are straight alpha, so undo
// it, or every picture gets a dark fringe where its edge is half transparent.
Bitmap fromGlyphSurface(SDL_Surface* surface) {
    Bitmap out = bitmapFromSurface(surface);
    // Dividing by alpha restores the straight colour, with a / 2 added to round to nearest: a
    // stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps a channel larger than
    // its alpha from wrapping in eight bits.
    for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        const unsigned a = out.pixels[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            out.pixels[i + c] = static_cast<uint8_t>(std::min(255u, (out.pixels[i + c] * 255u + a / 2) / a));
    }
    return out;
}

} // namespace

EmojiRenderer::EmojiRenderer() = default;

EmojiRenderer::EmojiRenderer(std::string fontPath) : fontPath_(std::move(fontPath)), searched_(true) {}

// Defined here, where Font is complete: unique_ptr cannot delete a type the header only declares.
EmojiRenderer::~EmojiRenderer() = default;

EmojiRenderer& EmojiRenderer::shared() {
    static EmojiRenderer* instance = new EmojiRenderer();
    return *instance;
}

std::vector<std::string> EmojiRenderer::fontDirs() { return FontLookup::folders(); }

std::string EmojiRenderer::findFont(const std::string& fileName) { return FontLookup::inFolders(fileName); }

void EmojiRenderer::warnOnce(const std::string& key, const std::string& line) {
    if (warned_.insert(key).second) Log::warning(line);
}

bool EmojiRenderer::openFont(bool quiet) {
    if (font_) return true;
    // A failure sticks, so later pictures do not repeat the search; releaseFont() clears it.
    if (openFailed_) {
        // Told once, when a picture is drawn without it: a question (fontAvailable) leaves
        // the telling to whoever asked.
        if (!quiet) warnOnce("font", failure_);
        return false;
    }
    auto fail = [&](std::string why) {
        openFailed_ = true;
        failure_ = Log::cat("EmojiRenderer: ", why, "; pictures are drawn as placeholders");
        if (!quiet) warnOnce("font", failure_);
        return false;
    };
    if (!searched_) {
        fontPath_ = FontLookup::find(kEmojiFont);
        searched_ = true;
    }
    if (fontPath_.empty()) return fail(Log::cat("colour emoji font not found (", FontLookup::searched(kEmojiFont), ")"));
    // TTF_Init counts its calls, so it is called only when the library is not running yet.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return fail(Log::cat("cannot start the font library: ", TTF_GetError()));
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), kNativeSize);
    if (!f) return fail(Log::cat("cannot open ", fontPath_, ": ", TTF_GetError()));
    font_ = std::make_unique<Font>();
    font_->font = f;
    return true;
}

RenderedPicture EmojiRenderer::draw(const std::string& label, const std::string& utf8, int size) {
    auto placeholder = [&] { return RenderedPicture{ShapeRasterizer::placeholder(size), true}; };
    if (!openFont()) return placeholder();
    TTF_Font* f = font_->font;

    for (char32_t cp : decodeUtf8(utf8)) {
        if (isModifierOnly(cp)) continue;
        if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) == 0) {
            warnOnce("glyph:" + label, Log::cat("EmojiRenderer: the font has no glyph for picture '", label,
                                                "', drawn as a placeholder"));
            return placeholder();
        }
    }
    // A sequence the font does not join into one picture comes out as a row
    // of pictures (two letters instead of a flag, say).
    int w = 0, h = 0;
    // The width is that of the whole text. With a font height of 128 the limit is 192: one picture
    // 128 wide passes, two side by side make 256 and are refused.
    if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0 || w > TTF_FontHeight(f) * 3 / 2) {
        warnOnce("glyph:" + label, Log::cat("EmojiRenderer: picture '", label,
                                            "' does not render as one glyph, drawn as a placeholder"));
        return placeholder();
    }

    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    Bitmap glyph;
    if (surface) {
        glyph = fromGlyphSurface(surface);
        SDL_FreeSurface(surface);
    }
    int x0, y0, x1, y1;
    if (glyph.empty() || !glyph.opaqueBounds(x0, y0, x1, y1, 8)) {
        warnOnce("glyph:" + label, Log::cat("EmojiRenderer: picture '", label, "' renders empty, drawn as a placeholder"));
        return placeholder();
    }
    // The check above ignores alpha up to 8, so a glyph of faint specks counts as empty; these
    // bounds take in every pixel above 0, so the crop keeps soft edges. Both corners are
    // inclusive, hence the + 1.
    glyph.opaqueBounds(x0, y0, x1, y1, 0);
    return {glyph.cropped(x0, y0, x1 - x0 + 1, y1 - y0 + 1).fittedSquare(size), false};
}

const RenderedPicture& EmojiRenderer::render(const std::string& name, int size) {
    size = std::max(1, size);
    std::lock_guard lock(mutex_);
    const auto key = std::make_pair(name, size);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    RenderedPicture picture;
    if (const PictureInfo* info = PictureCatalog::find(name)) {
        picture = draw(name, info->emoji, size);
    } else {
        warnOnce("name:" + name, Log::cat("EmojiRenderer: unknown picture '", name, "', drawn as a placeholder"));
        picture = {ShapeRasterizer::placeholder(size), true};
    }
    // Placeholders are cached too and stay until clearCache(), even if the font opens later. Map
    // entries do not move on insertion, which keeps references returned earlier valid.
    return cache_.emplace(key, std::move(picture)).first->second;
}

RenderedPicture EmojiRenderer::renderSequence(const std::string& utf8, int size) {
    std::lock_guard lock(mutex_);
    // The sequence serves as its own label, so a failing one is warned about once, whatever the
    // size.
    return draw(utf8, utf8, std::max(1, size));
}

bool EmojiRenderer::fontAvailable() {
    std::lock_guard lock(mutex_);
    return openFont(/*quiet=*/true);
}

// Searches without opening, so a path returned here does not mean that the font loads.
std::string EmojiRenderer::fontPath() {
    std::lock_guard lock(mutex_);
    if (!searched_) {
        fontPath_ = FontLookup::find(kEmojiFont);
        searched_ = true;
    }
    return fontPath_;
}

void EmojiRenderer::clearCache() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

std::size_t EmojiRenderer::cacheSize() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

// fontPath_ and searched_ stay, so the next draw reopens the same file without a new search.
// Clearing openFailed_ allows another try; warned_ is kept, so a failure already logged is not
// logged again.
void EmojiRenderer::releaseFont() {
    std::lock_guard lock(mutex_);
    font_.reset();
    openFailed_ = false;
}

} // namespace engine
