#pragma once
// Measures and draws UTF-8 text (Chinese, Spanish, Portuguese) with the app's font into
// bitmaps. Sizes are given in "units" and drawn at a number of pixels per unit, so the same
// layout can be measured once and drawn crisply at any window size: line breaks are always
// decided at one pixel per unit, whatever the drawing scale.
//
// Wrapping: Chinese text may break between any two characters (but never before closing
// punctuation such as "，" or "。"), other text at spaces and after a hyphen; a word wider than the line is cut
// between letters (best fit counts that as not fitting). A Chinese paragraph of several lines
// is balanced (the narrowest width that needs no more lines), so it never ends on a lone
// character. "\n" always starts a new line.
//
// A missing font is logged once; texts are then measured with an estimate and drawn as
// outlined boxes, one per character: never a crash. No SDL here.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Bitmap.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };

struct TextStyle {
    float size = 32;          // font size (em) in units
    bool bold = false;
    float wrapWidth = 0;      // units; 0 or less: no wrapping
    TextHAlign align = TextHAlign::Left; // of the lines within the block
    float lineSpacing = 1.0f; // multiple of the font's line height
    Rgba color{255, 255, 255};
    Rgba outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;   // units; drawn when above 0 and the colour is not transparent
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths; // units
    float width = 0, height = 0;   // the block, in units
    float lineHeight = 0;          // distance between baselines, units
    bool wordCut = false;          // a word wider than the line was cut between letters
};

// A text drawn into a bitmap. The block (width × height units) sits `padding` pixels inside
// the bitmap's edges, which leaves room for the outline and for smooth filtering.
struct RenderedText {
    std::shared_ptr<const Bitmap> bitmap; // null for an empty text
    float scale = 1;                      // pixels per unit it was drawn at
    int padding = 0;                      // pixels around the block
    float width = 0, height = 0;          // the block, units
    bool placeholder = false;             // drawn without the font
};

class TextRaster {
public:
    static constexpr const char* kRegularFile = "NotoSansCJK-Regular.ttc";
    static constexpr const char* kBoldFile = "NotoSansCJK-Bold.ttc";

    // The process-wide text renderer (never destroyed; releaseFonts() before TTF_Quit).
    static TextRaster& shared();

    TextRaster();
    // Uses these font files instead of searching the font directories ("" = missing).
    TextRaster(std::string regularPath, std::string boldPath);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    TextLayout layout(const std::string& utf8, const TextStyle& style);
    // The block's size in units (width 0 for an empty text; height one line at least).
    float measureWidth(const std::string& utf8, const TextStyle& style);
    float measureHeight(const std::string& utf8, const TextStyle& style);
    // The largest size from style.size down to minSize (in steps of one unit) at which the
    // text fits the box with no word cut; minSize when none does.
    float fitSize(const std::string& utf8, const TextStyle& style, float boxWidth, float boxHeight, float minSize);

    // Draws at `scale` pixels per unit. Cached: the same text and style give the same bitmap
    // until it is pushed out by newer ones.
    RenderedText render(const std::string& utf8, const TextStyle& style, float scale = 1);

    bool fontAvailable();
    // True when the font draws every character of the text (spaces and line breaks aside).
    bool covers(const std::string& utf8, bool bold = false);
    void releaseFonts();
    void clearCache();
    std::size_t cachedBitmaps() const;
    std::size_t cachedBytes() const;
    // Bounds of the bitmap cache (the oldest entries go first).
    void setCacheLimits(std::size_t maxEntries, std::size_t maxBytes);

    // Characters between which a line may break with no space (Chinese, Japanese, Korean).
    static bool breaksAnywhere(char32_t cp);

private:
    struct Impl;
    RenderedText renderCached(const std::string& utf8, const TextStyle& style, float scale);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
