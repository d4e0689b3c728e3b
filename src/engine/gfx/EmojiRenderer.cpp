#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/SurfaceBitmap.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/gfx/ShapeRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifndef ZINTARO_FONT_DIRS
#define ZINTARO_FONT_DIRS "/usr/share/fonts/truetype/noto:/usr/share/fonts/opentype/noto:/usr/share/fonts/noto"
#endif

namespace engine {

struct EmojiRenderer::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        // Closing after TTF_Quit would touch a freed library.
        if (font && TTF_WasInit() > 0) TTF_CloseFont(font);
    }
};

namespace {

std::vector<std::string> splitDirs(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string joinDirs(const std::vector<std::string>& dirs) {
    std::string out;
    for (const auto& d : dirs) out += (out.empty() ? "" : ":") + d;
    return out;
}

// Joiners and presentation selectors have no picture of their own.
bool isModifierOnly(char32_t cp) { return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3; }

// Colour glyphs come back with premultiplied alpha; our bitmaps are straight alpha, so undo
// it, or every picture gets a dark fringe where its edge is half transparent.
Bitmap fromGlyphSurface(SDL_Surface* surface) {
    Bitmap out = bitmapFromSurface(surface);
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

EmojiRenderer::~EmojiRenderer() = default;

EmojiRenderer& EmojiRenderer::shared() {
    static EmojiRenderer* instance = new EmojiRenderer();
    return *instance;
}

std::vector<std::string> EmojiRenderer::fontDirs() {
    if (const char* env = std::getenv("ZINTARO_FONT_DIR"); env && *env) return splitDirs(env);
    return splitDirs(ZINTARO_FONT_DIRS);
}

std::string EmojiRenderer::findFont(const std::string& fileName) {
    std::error_code ec;
    for (const std::string& dir : fontDirs()) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

void EmojiRenderer::warnOnce(const std::string& key, const std::string& line) {
    if (warned_.insert(key).second) Log::warning(line);
}

bool EmojiRenderer::openFont() {
    if (font_) return true;
    if (openFailed_) return false;
    if (!searched_) {
        fontPath_ = findFont(kFontFile);
        searched_ = true;
    }
    if (fontPath_.empty()) {
        openFailed_ = true;
        warnOnce("font", Log::cat("EmojiRenderer: colour emoji font ", kFontFile, " not found in ", joinDirs(fontDirs()),
                                  "; pictures are drawn as placeholders"));
        return false;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        openFailed_ = true;
        warnOnce("font", Log::cat("EmojiRenderer: cannot start the font library: ", TTF_GetError(),
                                  "; pictures are drawn as placeholders"));
        return false;
    }
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), kNativeSize);
    if (!f) {
        openFailed_ = true;
        warnOnce("font", Log::cat("EmojiRenderer: cannot open ", fontPath_, ": ", TTF_GetError(),
                                  "; pictures are drawn as placeholders"));
        return false;
    }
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
    return cache_.emplace(key, std::move(picture)).first->second;
}

RenderedPicture EmojiRenderer::renderSequence(const std::string& utf8, int size) {
    std::lock_guard lock(mutex_);
    return draw(utf8, utf8, std::max(1, size));
}

bool EmojiRenderer::fontAvailable() {
    std::lock_guard lock(mutex_);
    return openFont();
}

std::string EmojiRenderer::fontPath() {
    std::lock_guard lock(mutex_);
    if (!searched_) {
        fontPath_ = findFont(kFontFile);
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

void EmojiRenderer::releaseFont() {
    std::lock_guard lock(mutex_);
    font_.reset();
    openFailed_ = false;
}

} // namespace engine
