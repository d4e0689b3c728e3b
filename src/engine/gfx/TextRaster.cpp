#include "engine/gfx/TextRaster.h"
#include "engine/gfx/PixelBudget.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <list>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/FontLookup.h"

namespace engine {
namespace {

// The texts' face: the collection also holds the Japanese, Korean and traditional faces, and
// TextRaster picks the simplified Chinese one out of it.
constexpr FontWanted kRegularFont{"Noto Sans CJK SC", false, TextRaster::kRegularFile};
constexpr FontWanted kBoldFont{"Noto Sans CJK SC", true, TextRaster::kBoldFile};
// Limits the layout map and the fitted-size map separately; each is emptied completely when it
// reaches this count, with no ordering by age.
constexpr std::size_t kMaxLayouts = 4096;      // measured texts kept
constexpr int kMaxPixelSize = 400;             // larger texts are drawn at this size and scaled up

// Estimated metrics when there is no font, in em.
constexpr float kEstimateLineSkip = 1.3f;
// Same value as the line skip, so estimated lines at spacing 1 stack without a gap.
constexpr float kEstimateHeight = 1.3f;

// Line feeds are not included because doLayout splits on them first. A no-break space (U+00A0) is
// not included either, so it neither offers a break nor gets trimmed.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Punctuation that must not begin a line (it stays with the character before it).
bool noLineStart(char32_t c) {
    // Tested before the space rule in canBreakBefore, so even a space does not allow a break ahead
    // of one of these.
    static constexpr std::u32string_view set = U",.!?;:)]}%、。，．！？；：）」』》〉】〕”’…—·～";
    return set.find(c) != std::u32string_view::npos;
}
// Punctuation that must not end a line (it stays with what follows).
bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view set = U"([{¿¡（「『《〈【〔“‘";
    return set.find(c) != std::u32string_view::npos;
}

// Writes the shortest decimal text that reads back as the same float, so different sizes cannot
// share a cache key; the bar keeps neighbouring numbers apart. 24 gives "24|" and 0.1f gives
// "0.1|".
void appendNumber(std::string& key, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    key.append(buf, ec == std::errc{} ? end : buf);
    key += '|';
}

// Size 30 at scale 2.5 gives 75 pixels, 300 at scale 2 is held at 400, and a size of 0 becomes 1.
// Callers divide the result by style.size to learn the scale they really got.
int pixelSize(float units, float scale) {
    return std::clamp(static_cast<int>(std::lround(units * scale)), 1, kMaxPixelSize);
}

// Estimated advance of one character, in em.
float estimateAdvance(char32_t c) {
    // Must come before the breaksAnywhere test only for the narrow spaces; the ideographic space
    // is a full em either way. "Hi" plus a space and one Han character adds up to 0.58 + 0.58 +
    // 0.3 + 1.0 = 2.46 em.
    if (isSpace(c)) return c == 0x3000 ? 1.0f : 0.3f;
    if (TextRaster::breaksAnywhere(c)) return 1.0f;
    return 0.58f;
}

} // namespace

// The shared raster's bitmaps are under the pictures' common budget.
struct TextRaster::Impl : PixelBudget::Holder {
    // One open face per weight, whatever sizes the texts ask for: it is set to the size and
    // outline of each use (a face of the large CJK collection costs megabytes of memory).
    struct Face {
        TTF_Font* font = nullptr;
        // The size and outline last applied to the open face; font() compares against them to skip
        // needless changes.
        int px = 0;
        int outline = 0;
    };
    struct CachedBitmap {
        std::string key;
        RenderedText text;
        std::size_t bytes;
        unsigned long long lastUse = 0;
    };

    mutable std::mutex mutex;
    std::string paths[2];      // regular, bold
    int faces[2] = {-1, -1};   // face index within each collection (-1: not chosen yet)
    bool searched = false;
    bool warned = false;
    bool quiet = false;  // asking whether there is a font: the warning waits for a text
    std::string failure; // why there is none
    bool failed[2] = {false, false};
    Face faceOf[2]; // regular, bold

    std::unordered_map<std::string, TextLayout> layouts;
    std::unordered_map<std::string, float> fits;

    std::list<CachedBitmap> lru; // newest first
    std::unordered_map<std::string, std::list<CachedBitmap>::iterator> byKey;
    std::size_t bytes = 0;
    std::size_t maxEntries = 768;
    // No bound of its own in bytes: the shared raster's texts are under the common budget with
    // the other pictures (another raster's are bounded by setCacheLimits).
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();

    ~Impl() override { closeFonts(); }

    std::size_t heldBytes() const override {
        std::lock_guard lock(mutex);
        return bytes;
    }
    unsigned long long oldestUse() const override {
        std::lock_guard lock(mutex);
        return lru.size() > 1 ? lru.back().lastUse : 0;
    }
    void dropOldest() override {
        std::lock_guard lock(mutex);
        if (lru.size() > 1) dropLast();
    }
    void dropLast() {
        bytes -= lru.back().bytes;
        byKey.erase(lru.back().key);
        lru.pop_back();
    }

    void closeFonts() {
        // Closing after TTF_Quit would touch a freed library.
        for (Face& f : faceOf) {
            if (f.font && TTF_WasInit() > 0) TTF_CloseFont(f.font);
            // Reset even when the library has already shut down, so no dangling handle remains and
            // the next font() call opens the face afresh.
            f = {};
        }
    }

    void warnOnce(const std::string& line) {
        if (warned || quiet) return;
        warned = true;
        Log::warning(line);
    }

    TTF_Font* fail(bool both, int w, std::string why) {
        failed[w] = true;
        if (both) failed[1 - w] = true;
        failure = Log::cat("TextRaster: ", why, "; texts are drawn as boxes");
        warnOnce(failure);
        return nullptr;
    }

    void search() {
        if (searched) return;
        searched = true;
        paths[0] = FontLookup::find(kRegularFont);
        paths[1] = FontLookup::find(kBoldFont);
        if (paths[1].empty()) paths[1] = paths[0]; // a missing bold face falls back to the regular one
    }

    // The face of the collection that draws Chinese as it is written in mainland China, open at
    // px pixels per em; its index goes to `index`. Opening a face costs milliseconds, so the
    // one the collections hold it at is tried first, and the face found stays open.
    static TTF_Font* openChineseFace(const std::string& path, int px, int& index) {
        constexpr int kUsualFace = 2; // JP, KR, SC, TC, HK
        const auto chinese = [](TTF_Font* f) {
            const char* family = TTF_FontFaceFamilyName(f);
            return family && std::string_view(family).ends_with(" SC");
        };
        long count = 1; // faces in the file, known once one is open
        const auto attempt = [&](long i) -> TTF_Font* {
            // An index beyond the file's faces fails to open and counts as no match, as for index
            // 2 in a single-face file.
            TTF_Font* f = TTF_OpenFontIndex(path.c_str(), px, i);
            if (!f) return nullptr;
            // The loop below reads this count through the capture, so its bound can grow while it
            // runs: if index 2 failed, the count is still 1, and opening face 0 then reveals how
            // many more there are.
            count = std::max(count, TTF_FontFaces(f));
            if (chinese(f)) return f;
            TTF_CloseFont(f);
            return nullptr;
        };
        if (TTF_Font* f = attempt(kUsualFace)) {
            index = kUsualFace;
            return f;
        }
        for (long i = 0; i < count; ++i)
            if (i != kUsualFace)
                if (TTF_Font* f = attempt(i)) {
                    index = static_cast<int>(i);
                    return f;
                }
        // No face has a matching family name, as in an ordinary single font, so face 0 is used. It
        // is opened again because attempt() closed it.
        index = 0;
        return TTF_OpenFontIndex(path.c_str(), px, 0);
    }

    // The face of a weight at px pixels per em with an outline of that many pixels; it stays so
    // until the next call.
    TTF_Font* font(bool bold, int px, int outline = 0) {
        search();
        const int w = bold ? 1 : 0;
        Face& face = faceOf[w];
        if (face.font) {
            if (face.px != px && TTF_SetFontSize(face.font, px) == 0) face.px = px;
            if (face.outline != outline) {
                TTF_SetFontOutline(face.font, outline);
                face.outline = outline;
            }
            return face.font;
        }
        if (failed[w]) {
            warnOnce(failure);
            return nullptr;
        }
        if (paths[w].empty()) return fail(true, w, Log::cat("text font not found (", FontLookup::searched(kRegularFont), ")"));
        if (TTF_WasInit() == 0 && TTF_Init() != 0)
            return fail(true, w, Log::cat("cannot start the font library: ", TTF_GetError()));
        TTF_Font* f = faces[w] < 0 ? openChineseFace(paths[w], px, faces[w])
                                   : TTF_OpenFontIndex(paths[w].c_str(), px, faces[w]);
        if (!f) return fail(false, w, Log::cat("cannot open ", paths[w], ": ", TTF_GetError()));
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(f, 1);
        if (outline > 0) TTF_SetFontOutline(f, outline);
        face = {f, px, outline};
        return f;
    }

    bool available() {
        quiet = true;
        const bool found = font(false, 16) != nullptr;
        quiet = false;
        return found;
    }

    // Width in pixels of a run of code points at px pixels per em.
    float width(TTF_Font* f, std::u32string_view cps, int px) {
        if (cps.empty()) return 0;
        if (!f) {
            float w = 0;
            for (char32_t c : cps) w += estimateAdvance(c);
            return w * static_cast<float>(px);
        }
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, encodeUtf8(cps).c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    }

    // Greedy line breaking of one paragraph at maxWidth pixels (<= 0: none). wordCut is set when
    // a word wider than the line had to be cut between its letters.
    void breakParagraph(TTF_Font* f, int px, std::u32string_view para, float maxWidth,
                        std::vector<std::u32string>& out, bool& wordCut) {
        auto trimEnd = [](std::u32string_view s) {
            while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
            return s;
        };
        if (maxWidth <= 0) {
            out.emplace_back(trimEnd(para));
            return;
        }
        auto canBreakBefore = [&](std::size_t k) {
            if (k == 0 || k >= para.size()) return false;
            const char32_t prev = para[k - 1], next = para[k];
            if (isSpace(next)) return false;          // break after the spaces, not before them
            if (noLineStart(next) || noLineEnd(prev)) return false;
            if (isSpace(prev)) return true;
            if (prev == U'-' && k >= 2 && !isSpace(para[k - 2])) return true; // "Quebra-" / "cabeça"
            return breaksAnywhere(prev) || breaksAnywhere(next);
        };
        const std::size_t n = para.size();
        const std::size_t before = out.size();
        if (width(f, trimEnd(para), px) <= maxWidth + 0.01f) {
            out.emplace_back(trimEnd(para));
        } else {
            // Greedy: as much on each line as fits; returns where each line begins.
            auto greedy = [&](float lineWidth, bool& cutWord) {
                std::vector<std::size_t> starts;
                std::size_t start = 0;
                while (true) {
                    if (start > 0)
                        while (start < n && isSpace(para[start])) ++start; // spaces at a break vanish
                    if (start >= n) break;
                    starts.push_back(start);
                    std::size_t lastBreak = 0, cut = n;
                    for (std::size_t end = start + 1; end <= n; ++end) {
                        if (end - start > 1 && width(f, trimEnd(para.substr(start, end - start)), px) > lineWidth + 0.01f) {
                            if (lastBreak > start) {
                                cut = lastBreak;
                            } else { // a word longer than the line is cut
                                cut = end - 1;
                                cutWord = true;
                            }
                            break;
                        }
                        if (end < n && canBreakBefore(end)) lastBreak = end;
                    }
                    if (cut >= n) break;
                    start = cut;
                }
                return starts;
            };
            std::vector<std::size_t> starts = greedy(maxWidth, wordCut);
            // Chinese lines are balanced: the narrowest width that needs no more lines, so a
            // paragraph never ends on a lone "来!".
            if (starts.size() >= 2 && breaksAnywhere(para[starts.back()])) {
                float lo = maxWidth / static_cast<float>(starts.size()), hi = maxWidth;
                for (int step = 0; step < 12 && hi - lo > 1; ++step) {
                    const float mid = (lo + hi) / 2;
                    bool cut = false;
                    if (greedy(mid, cut).size() == starts.size() && !cut) hi = mid;
                    else lo = mid;
                }
                bool cut = false;
                starts = greedy(hi, cut);
            }
            for (std::size_t i = 0; i < starts.size(); ++i) {
                const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : n;
                out.emplace_back(trimEnd(para.substr(starts[i], end - starts[i])));
            }
        }
        if (out.size() == before) out.emplace_back();
    }

    TextLayout doLayout(const std::string& utf8, const TextStyle& style, float scale) {
        const int px = pixelSize(style.size, scale);
        // Pixels per unit actually drawn: font sizes are whole pixels.
        const float unit = static_cast<float>(px) / std::max(style.size, 1e-3f);
        TTF_Font* f = font(style.bold, px);
        const std::u32string cps = decodeUtf8(utf8);
        std::vector<std::u32string> lines;
        std::u32string_view all(cps);
        std::size_t start = 0;
        const float maxWidth = style.wrapWidth > 0 ? style.wrapWidth * unit : 0;
        TextLayout out;
        while (true) {
            const std::size_t nl = all.find(U'\n', start);
            std::u32string_view para = all.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start);
            if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
            breakParagraph(f, px, para, maxWidth, lines, out.wordCut);
            if (nl == std::u32string_view::npos) break;
            start = nl + 1;
        }

        const float skip = f ? static_cast<float>(TTF_FontLineSkip(f)) : kEstimateLineSkip * static_cast<float>(px);
        const float height = f ? static_cast<float>(TTF_FontHeight(f)) : kEstimateHeight * static_cast<float>(px);
        out.lineHeight = skip * style.lineSpacing / unit;
        for (const auto& l : lines) {
            out.lines.push_back(encodeUtf8(l));
            const float w = width(f, l, px) / unit;
            out.lineWidths.push_back(w);
            out.width = std::max(out.width, w);
        }
        out.height = (height + static_cast<float>(lines.size() - 1) * skip * style.lineSpacing) / unit;
        return out;
    }

    // Colour, alignment and outline are left out because doLayout does not read them; anything it
    // starts to read must be added here, or stale layouts will be returned.
    std::string layoutKey(const std::string& utf8, const TextStyle& s, float scale) {
        std::string key = utf8;
        key += '\x1f';
        appendNumber(key, s.size);
        // All wrap widths of zero or less mean no wrapping, so they share one entry.
        appendNumber(key, s.wrapWidth > 0 ? s.wrapWidth : 0);
        appendNumber(key, s.lineSpacing);
        appendNumber(key, scale);
        key += s.bold ? 'b' : 'r';
        return key;
    }

    const TextLayout& cachedLayout(const std::string& utf8, const TextStyle& style, float scale = 1) {
        std::string key = layoutKey(utf8, style, scale);
        if (auto it = layouts.find(key); it != layouts.end()) return it->second;
        // Clearing invalidates references returned earlier, so a caller must be done with one
        // layout before it asks for another. Plain insertions do not disturb them.
        if (layouts.size() >= kMaxLayouts) layouts.clear();
        return layouts.emplace(std::move(key), doLayout(utf8, style, scale)).first->second;
    }

    // Surface alpha (the glyphs' coverage) at a pixel of a 32-bit surface.
    static Uint8 coverageAt(const SDL_Surface* s, int x, int y) {
        // Valid only for four-byte pixels. Rows are reached through pitch, which is in bytes and
        // may be larger than the width times four.
        const Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return a;
    }

    // Lays one rendered line's coverage onto the bitmap in a colour.
    static void stamp(Bitmap& out, SDL_Surface* surface, int x0, int y0, Rgba color, bool over) {
        // Takes ownership of the surface and frees it at the end. A null one, from a failed
        // render, draws nothing.
        if (!surface) return;
        SDL_Surface* s = surface;
        if (surface->format->BytesPerPixel != 4) s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (s) {
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    const Uint8 c = coverageAt(s, x, y);
                    if (c == 0) continue;
                    // Scales coverage by the colour's own alpha, rounding to nearest: coverage 90
                    // with alpha 200 gives (18000 + 127) / 255 = 71.
                    const Rgba px = color.withAlpha(static_cast<uint8_t>((c * color.a + 127) / 255));
                    // Letters are blended onto the outline already there, while the outline pass
                    // replaces pixels, so overlapping outlines of neighbouring lines do not add
                    // up.
                    if (over) out.blend(x0 + x, y0 + y, px);
                    else out.set(x0 + x, y0 + y, px);
                }
            SDL_UnlockSurface(s);
            if (s != surface) SDL_FreeSurface(s);
        }
        SDL_FreeSurface(surface);
    }

    // Outlined boxes, one per character: what a text looks like without its font.
    static void drawBoxes(Bitmap& out, const std::u32string& line, int x0, int y0, int px, Rgba color) {
        float x = static_cast<float>(x0);
        const int stroke = std::max(1, px / 14);
        for (char32_t c : line) {
            const float adv = estimateAdvance(c) * static_cast<float>(px);
            if (!isSpace(c)) {
                // At 40 pixels a Latin letter advances 23.2, so its box runs from column 2 to 20
                // with a stroke of 2; the tenth left free on each side separates the boxes.
                const int bx0 = static_cast<int>(x + adv * 0.1f), bx1 = static_cast<int>(x + adv * 0.9f);
                const int by0 = y0 + static_cast<int>(px * 0.25f), by1 = y0 + static_cast<int>(px * 1.1f);
                for (int y = by0; y < by1; ++y)
                    for (int xx = bx0; xx < bx1; ++xx)
                        if (y < by0 + stroke || y >= by1 - stroke || xx < bx0 + stroke || xx >= bx1 - stroke)
                            out.set(xx, y, color);
            }
            x += adv;
        }
    }

    RenderedText doRender(const std::string& utf8, const TextStyle& style, float scale) {
        RenderedText result;
        result.scale = scale;
        // Break lines at one pixel per unit, so the layout is the same at every scale.
        const TextLayout& units = cachedLayout(utf8, style, 1);
        const bool empty = std::all_of(units.lines.begin(), units.lines.end(), [](const std::string& l) { return l.empty(); });
        if (empty) {
            result.width = 0;
            result.height = units.height;
            return result;
        }
        const int px = pixelSize(style.size, scale);
        // Sizes beyond the largest we draw are drawn smaller and scaled up by the renderer.
        const float drawScale = static_cast<float>(px) / std::max(style.size, 1e-3f);
        result.scale = drawScale;
        TTF_Font* f = font(style.bold, px);
        const bool outlined = style.outlineWidth > 0 && style.outlineColor.a > 0 && f;
        const int outline = outlined ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * drawScale))) : 0;

        const float skip = f ? static_cast<float>(TTF_FontLineSkip(f)) : kEstimateLineSkip * static_cast<float>(px);
        const float height = f ? static_cast<float>(TTF_FontHeight(f)) : kEstimateHeight * static_cast<float>(px);
        std::vector<std::u32string> lines;
        std::vector<int> widths;
        int blockW = 0;
        for (const std::string& l : units.lines) {
            lines.push_back(decodeUtf8(l));
            widths.push_back(static_cast<int>(std::ceil(width(f, lines.back(), px))));
            blockW = std::max(blockW, widths.back());
        }
        const float step = skip * style.lineSpacing;
        const int blockH = static_cast<int>(std::ceil(height + static_cast<float>(lines.size() - 1) * step));
        const int pad = outline + 2;
        auto bitmap = std::make_shared<Bitmap>(blockW + 2 * pad, blockH + 2 * pad);
        bitmap->handOff = true; // for the screen only: drawn anew from the cache every frame

        // Every line's outline first, then the letters over them, so no outline covers a letter.
        const SDL_Color white{255, 255, 255, 255};
        for (const bool outlinePass : {true, false}) {
            if (outlinePass && !outlined) continue;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].empty()) continue;
                const int slack = blockW - widths[i];
                const int x = pad + (style.align == TextHAlign::Left ? 0 : style.align == TextHAlign::Center ? slack / 2 : slack);
                const int y = pad + static_cast<int>(std::lround(static_cast<float>(i) * step));
                if (!f) {
                    drawBoxes(*bitmap, lines[i], x, y, px, style.color);
                    continue;
                }
                const std::string text = encodeUtf8(lines[i]);
                if (outlinePass)
                    stamp(*bitmap, TTF_RenderUTF8_Blended(font(style.bold, px, outline), text.c_str(), white), x - outline,
                          y - outline, style.outlineColor, false);
                else
                    stamp(*bitmap, TTF_RenderUTF8_Blended(font(style.bold, px), text.c_str(), white), x, y, style.color, true);
            }
        }
        result.bitmap = std::move(bitmap);
        result.padding = pad;
        result.width = static_cast<float>(blockW) / drawScale;
        result.height = static_cast<float>(blockH) / drawScale;
        result.placeholder = f == nullptr;
        return result;
    }

    void trim() {
        while (!lru.empty() && (lru.size() > maxEntries || bytes > maxBytes)) dropLast();
    }
};

TextRaster& TextRaster::shared() {
    static TextRaster* instance = [] {
        auto* t = new TextRaster();
        PixelBudget::shared().add(*t->impl_);
        return t;
    }();
    return *instance;
}

TextRaster::TextRaster() : impl_(std::make_unique<Impl>()) {}

TextRaster::TextRaster(std::string regularPath, std::string boldPath) : impl_(std::make_unique<Impl>()) {
    impl_->paths[0] = std::move(regularPath);
    // Copies from paths[0] because regularPath has already been moved from.
    impl_->paths[1] = boldPath.empty() ? impl_->paths[0] : std::move(boldPath);
    impl_->searched = true;
}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
TextRaster::~TextRaster() = default;

TextLayout TextRaster::layout(const std::string& utf8, const TextStyle& style) {
    std::lock_guard lock(impl_->mutex);
    return impl_->cachedLayout(utf8, style);
}

float TextRaster::measureWidth(const std::string& utf8, const TextStyle& style) {
    std::lock_guard lock(impl_->mutex);
    return impl_->cachedLayout(utf8, style).width;
}

float TextRaster::measureHeight(const std::string& utf8, const TextStyle& style) {
    std::lock_guard lock(impl_->mutex);
    return impl_->cachedLayout(utf8, style).height;
}

float TextRaster::fitSize(const std::string& utf8, const TextStyle& style, float boxWidth, float boxHeight, float minSize) {
    std::lock_guard lock(impl_->mutex);
    std::string key = impl_->layoutKey(utf8, style, 1);
    appendNumber(key, boxWidth);
    appendNumber(key, boxHeight);
    appendNumber(key, minSize);
    if (auto it = impl_->fits.find(key); it != impl_->fits.end()) return it->second;

    auto fits = [&](float size) {
        TextStyle s = style;
        s.size = size;
        const TextLayout& l = impl_->cachedLayout(utf8, s);
        return l.width <= boxWidth + 0.5f && l.height <= boxHeight + 0.5f && !l.wordCut;
    };
    const float top = std::max(style.size, minSize);
    float result = minSize;
    if (fits(top)) {
        result = top;
    } else {
        // Largest whole size in [minSize, top) that fits; a text fits less as it grows.
        int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::ceil(top)) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(static_cast<float>(mid))) {
                result = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        result = std::max(result, minSize);
    }
    if (impl_->fits.size() >= kMaxLayouts) impl_->fits.clear();
    impl_->fits.emplace(std::move(key), result);
    return result;
}

RenderedText TextRaster::render(const std::string& utf8, const TextStyle& style, float scale) {
    RenderedText text = renderCached(utf8, style, scale);
    if (this == &shared()) PixelBudget::shared().trim(); // outside the cache's lock
    return text;
}

RenderedText TextRaster::renderCached(const std::string& utf8, const TextStyle& style, float scale) {
    scale = std::max(scale, 1e-3f);
    std::lock_guard lock(impl_->mutex);
    std::string key = impl_->layoutKey(utf8, style, scale);
    key += style.align == TextHAlign::Left ? 'L' : style.align == TextHAlign::Center ? 'C' : 'R';
    for (Rgba c : {style.color, style.outlineColor}) {
        key += static_cast<char>(c.r);
        key += static_cast<char>(c.g);
        key += static_cast<char>(c.b);
        key += static_cast<char>(c.a);
    }
    appendNumber(key, style.outlineWidth);
    if (auto it = impl_->byKey.find(key); it != impl_->byKey.end()) {
        impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second);
        it->second->lastUse = PixelBudget::stamp();
        return it->second->text;
    }
    RenderedText text = impl_->doRender(utf8, style, scale);
    const std::size_t bytes = text.bitmap ? text.bitmap->bytes() : 0; // also once its pixels went to a texture
    impl_->lru.push_front({key, text, bytes, PixelBudget::stamp()});
    impl_->byKey[std::move(key)] = impl_->lru.begin();
    impl_->bytes += bytes;
    impl_->trim();
    return text;
}

bool TextRaster::fontAvailable() {
    std::lock_guard lock(impl_->mutex);
    return impl_->available();
}

bool TextRaster::covers(const std::string& utf8, bool bold) {
    std::lock_guard lock(impl_->mutex);
    TTF_Font* f = impl_->font(bold, 16);
    if (!f) return false;
    for (char32_t c : decodeUtf8(utf8)) {
        if (isSpace(c) || c == U'\n' || c == U'\r') continue;
        if (c == kReplacementCharacter || TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) == 0) return false;
    }
    return true;
}

// Closes the faces but keeps cached layouts and bitmaps; the next text that needs a font opens one
// again.
void TextRaster::releaseFonts() {
    std::lock_guard lock(impl_->mutex);
    impl_->closeFonts();
}

// Leaves fonts open and failure flags as they are. Bitmaps that callers still hold survive through
// their shared pointers.
void TextRaster::clearCache() {
    std::lock_guard lock(impl_->mutex);
    impl_->lru.clear();
    impl_->byKey.clear();
    impl_->bytes = 0;
    impl_->layouts.clear();
    impl_->fits.clear();
}

std::size_t TextRaster::cachedBitmaps() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lru.size();
}

std::size_t TextRaster::cachedBytes() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->bytes;
}

void TextRaster::setCacheLimits(std::size_t maxEntries, std::size_t maxBytes) {
    std::lock_guard lock(impl_->mutex);
    // At least one entry is allowed by count, but a small byte limit can still empty the cache.
    impl_->maxEntries = std::max<std::size_t>(1, maxEntries);
    impl_->maxBytes = maxBytes;
    impl_->trim();
}

// Ranges of Han, kana and full-width forms, where a line may break between any two characters.
// Hangul syllables lie outside them, so Korean breaks at spaces.
bool TextRaster::breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

} // namespace engine
