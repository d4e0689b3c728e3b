// Text: measuring, wrapping and drawing UTF-8 in Chinese, Spanish and Portuguese with the
// app's font, the preferred sizes of UI texts, and what happens without the font.
#include <gtest/gtest.h>

#include "support/EnvGuard.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/TextRaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::EnvGuard;

// Checks how text is measured, broken into lines, fitted to a box and drawn to bitmaps, first
// through a TextRaster directly and then through a Text component on a GameObject. The raster
// tests share one fixture, which skips them when the font is absent, while a separate test points
// the font folder at an empty directory to exercise the estimates and boxes used instead. Wrap
// widths are mostly multiples of a measured character or word, so the expected breaks do not
// depend on exact font metrics. Layout results are checked by joining the lines back into the
// text, and drawn results by counting or locating pixels.
TextStyle style(float size, float wrap = 0) {
    TextStyle s;
    s.size = size;
    s.wrapWidth = wrap;
    return s;
}

// Puts the separator before every line but the first, so {"uno", "dos"} with " " gives "uno dos".
// An empty layout gives an empty string.
std::string joined(const TextLayout& l, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < l.lines.size(); ++i) out += (i ? sep : "") + l.lines[i];
    return out;
}

// Left and right ends of a bitmap's ink in a band of rows.
std::pair<int, int> inkSpan(const Bitmap& b, int y0, int y1) {
    // The starting values are inverted on purpose: a band without ink returns {width, -1}, with
    // the left end beyond the right. Row y1 is not included, and pixels of alpha 64 or less are
    // ignored so that faint smoothed edges do not widen the span.
    int lo = b.width, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.get(x, y).a > 64) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

class TextRasterTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests below can assume the
    // font is there.
    void SetUp() override {
        if (!raster.fontAvailable()) GTEST_SKIP() << "Noto Sans CJK is not installed; MissingFont covers this case";
    }
    // GoogleTest builds a new fixture for each test, so the cache limits one test sets on this
    // object are not carried into the next.
    TextRaster raster;
};

TEST_F(TextRasterTest, FontCoversTheThreeLanguagesAndDrawsThem) {
    EXPECT_TRUE(raster.covers("ñ ã ç ¿ ¡ á é í ó ú õ ê 汉字 你好，小朋友！"));
    EXPECT_TRUE(raster.covers("Ñ Ã Ç", true));
    for (const std::string text : {"你好，小朋友！汉字", "¿Jugamos mañana? ¡Sí, niño!", "Olá! Coração, maçã, não"}) {
        const RenderedText r = raster.render(text, style(32));
        ASSERT_TRUE(r.bitmap) << text;
        EXPECT_FALSE(r.placeholder);
        EXPECT_GT(r.bitmap->countOpaque(128), 300u) << text;
        // At scale 1 a bitmap is the text's width plus padding on both sides. One pixel of slack
        // covers rounding to whole pixels.
        EXPECT_NEAR(static_cast<float>(r.bitmap->width), r.width + 2 * r.padding, 1.0f);
    }
}

TEST_F(TextRasterTest, WrapsChineseBetweenCharactersAndLatinAtSpaces) {
    const float charWidth = raster.measureWidth("字", style(30));
    struct Case {
        std::string text;
        float wrapChars; // wrap width in widths of one Chinese character
        std::string sep; // what joins the lines back into the text
    };
    const Case cases[] = {
        {"我们一起来认汉字吧", 4.2f, ""},
        {"¡Hola niño! ¿Jugamos mañana al fútbol?", 6.0f, " "},
        {"Olá! Coração, maçã e pão não faltam", 5.0f, " "},
    };
    for (const Case& c : cases) {
        const float width = charWidth * c.wrapChars;
        const TextLayout l = raster.layout(c.text, style(30, width));
        EXPECT_GT(l.lines.size(), 1u) << c.text;
        // A break between Chinese characters removes nothing, so "" restores the text. A break
        // between Latin words swallows one space, so " " does. This holds only while no Latin word
        // in the cases is wider than its line, since a cut word would come back with a space
        // inside it.
        EXPECT_EQ(joined(l, c.sep), c.text) << "every character kept, broken only where allowed";
        for (std::size_t i = 0; i < l.lines.size(); ++i) {
            EXPECT_LE(l.lineWidths[i], width + 0.5f) << c.text << " line " << i;
            EXPECT_FALSE(l.lines[i].starts_with(" ") || l.lines[i].ends_with(" ")) << "spaces vanish at a break";
        }
    }
    // Chinese lines are balanced: nine characters that need three lines of 4.2 widths take
    // three each, not four, four and a lone one.
    EXPECT_EQ(raster.layout("我们一起来认汉字吧", style(30, charWidth * 4.2f)).lines,
              (std::vector<std::string>{"我们一", "起来认", "汉字吧"}));
    const TextLayout help = raster.layout("记住亮起来的方块,然后把它们找出来!", style(30, charWidth * 15));
    // Must stop the test on failure, because the next check reads the second line.
    ASSERT_EQ(help.lines.size(), 2u);
    // size() counts bytes, and a Chinese character takes three in UTF-8, so 3 * 6 asks for about
    // six characters.
    EXPECT_GE(help.lines[1].size(), 3 * 6u) << "the second line holds more than a lone \"来!\": " << help.lines[1];
}

TEST_F(TextRasterTest, LineBreaksRespectPunctuationForcedBreaksAndLongWords) {
    const float charWidth = raster.measureWidth("字", style(30));
    // "，" never starts a line: the character before it goes down with it.
    const TextLayout comma = raster.layout("你好小朋友，我们", style(30, charWidth * 5.5f));
    // Five characters fit in 5.5 widths and the comma would be the sixth, so filling the first
    // line to the full would leave the comma at the start of the second.
    for (const auto& line : comma.lines) EXPECT_FALSE(line.starts_with("，")) << line;
    EXPECT_EQ(joined(comma, ""), "你好小朋友，我们");

    // A word wider than the line is cut between letters; "\n" always breaks.
    const TextLayout longWord = raster.layout("Anticonstitucionalmente", style(30, charWidth * 3));
    EXPECT_GT(longWord.lines.size(), 2u);
    // Joining with "" shows that a cut drops no letter and adds no hyphen.
    EXPECT_EQ(joined(longWord, ""), "Anticonstitucionalmente");
    EXPECT_TRUE(longWord.wordCut);
    EXPECT_FALSE(raster.layout("¡Hola niño! ¿Jugamos?", style(30, charWidth * 6)).wordCut);
    // A hyphen is a place to break; best fit shrinks a word rather than cut it.
    const TextLayout hyphen = raster.layout("Quebra-cabeça", style(30, raster.measureWidth("Quebra-cabe", style(30))));
    // The wrap width has room for "Quebra-cabe", yet the line ends at the hyphen, which stays on
    // the first line. Filling the line would have cut "cabeça".
    EXPECT_EQ(hyphen.lines, (std::vector<std::string>{"Quebra-", "cabeça"}));
    EXPECT_FALSE(hyphen.wordCut);
    const float box = raster.measureWidth("Buscaminas", style(20));
    // The word is exactly as wide as the box at size 20, so a start at 30 has to come down to
    // about 20. The height of 200 leaves room for several lines, so it is the refusal to cut the
    // word that forces the smaller size.
    const float fitted = raster.fitSize("Buscaminas", style(30, box), box, 200, 10);
    EXPECT_LE(fitted, 20.5f);
    EXPECT_FALSE(raster.layout("Buscaminas", style(fitted, box)).wordCut);
    const TextLayout forced = raster.layout("uno\ndos\n\ntres", style(30));
    // Two line breaks in a row leave an empty line between them, which is kept as a line of its
    // own.
    EXPECT_EQ(forced.lines, (std::vector<std::string>{"uno", "dos", "", "tres"}));
    EXPECT_EQ(raster.layout("uno dos tres", style(30)).lines.size(), 1u) << "no wrap width: one line";
}

// The literals are split before each "b" because a hex escape takes in every hex digit that
// follows, and "b" is one. Written together, the letter would become part of the escape.
TEST_F(TextRasterTest, MalformedBytesReadAsTheEngineDecoderReadsThem) {
    // One U+FFFD for the broken sequence, one for the overlong form, as everywhere else.
    EXPECT_EQ(raster.layout("a\xE4\xB8" "b\xC0\xAF", style(30)).lines,
              std::vector<std::string>{"a\xEF\xBF\xBD" "b\xEF\xBF\xBD"});
}

TEST_F(TextRasterTest, HeightGrowsWithLinesAndSpacing) {
    const TextLayout one = raster.layout("Olá", style(30));
    const TextLayout three = raster.layout("a\nb\nc", style(30));
    // Three lines have two steps between them, hence one line's height plus two line heights. The
    // single line has an accent and the three do not, so this also needs the height to be
    // independent of the letters used.
    EXPECT_NEAR(three.height, one.height + 2 * three.lineHeight, 0.5f);
    TextStyle spaced = style(30);
    spaced.lineSpacing = 1.5f;
    // Spacing scales only the steps between lines, not the first line: 2 * 1.5 adds three unspaced
    // line heights.
    EXPECT_NEAR(raster.layout("a\nb\nc", spaced).height, one.height + 2 * 1.5f * three.lineHeight, 0.5f);
    EXPECT_GT(raster.measureHeight("", style(30)), 0) << "an empty text is one line high";
    EXPECT_EQ(raster.measureWidth("", style(30)), 0);
    EXPECT_NEAR(raster.measureWidth("mañana", style(60)), 2 * raster.measureWidth("mañana", style(30)), 3.0f);
}

TEST_F(TextRasterTest, DrawsAtAnyScaleWithTheSameLineBreaks) {
    const std::string text = "¡Hola niño! ¿Jugamos mañana al fútbol?";
    const TextStyle s = style(24, 160);
    const RenderedText one = raster.render(text, s, 1);
    const RenderedText two = raster.render(text, s, 2);
    ASSERT_TRUE(one.bitmap && two.bitmap);
    // Width and height are reported in text units whatever the scale; only the bitmap grows with
    // it. A different line break at scale 2 would show up here as a changed block size.
    EXPECT_NEAR(two.width, one.width, 0.05f * one.width) << "the block is the same size in units";
    EXPECT_NEAR(two.height, one.height, 0.05f * one.height);
    EXPECT_NEAR(static_cast<float>(two.bitmap->height), 2.0f * static_cast<float>(one.bitmap->height), 8.0f);
    EXPECT_FLOAT_EQ(two.scale, 2);
}

TEST_F(TextRasterTest, AlignsLinesWithinTheBlock) {
    // The short second line sits left, centred or right under the long first one.
    auto secondLine = [&](TextHAlign align) {
        TextStyle s = style(30);
        s.align = align;
        const RenderedText r = raster.render("mañana temprano\nsí", s);
        const int mid = r.bitmap->height / 2;
        // With two lines of equal height, the lower half of the bitmap holds only the second line,
        // so the long first line does not affect the span.
        return inkSpan(*r.bitmap, mid, r.bitmap->height);
    };
    const auto left = secondLine(TextHAlign::Left), centre = secondLine(TextHAlign::Center),
               right = secondLine(TextHAlign::Right);
    EXPECT_LT(left.first, centre.first);
    EXPECT_LT(centre.first, right.first);
    const RenderedText full = raster.render("mañana temprano\nsí", style(30));
    // The same word is drawn each time, so its left end moves by equal steps: from left to centre
    // as far as from centre to right.
    EXPECT_NEAR(centre.first - left.first, right.first - centre.first, 2) << "centred halfway";
    // The ink should end at the block's right edge, which is the bitmap's width less its padding.
    // The 4 pixels allow for the glyph's own side space and soft edge.
    EXPECT_GE(right.second, full.bitmap->width - full.padding - 4);
}

TEST_F(TextRasterTest, OutlineSurroundsTheGlyphs) {
    TextStyle s = style(40);
    s.color = {255, 255, 255};
    s.outlineColor = {0, 0, 120};
    s.outlineWidth = 3;
    const RenderedText plain = raster.render("Sí", style(40));
    const RenderedText outlined = raster.render("Sí", s);
    ASSERT_TRUE(plain.bitmap && outlined.bitmap);
    EXPECT_GE(outlined.bitmap->width, plain.bitmap->width + 4) << "room for the outline";
    std::size_t white = 0, blue = 0;
    for (int y = 0; y < outlined.bitmap->height; ++y)
        for (int x = 0; x < outlined.bitmap->width; ++x) {
            const Rgba c = outlined.bitmap->get(x, y);
            // Smoothed outer edges are left out, so only nearly opaque pixels are counted. Blends
            // where the fill meets the outline may match neither of the colour tests below.
            if (c.a < 250) continue;
            if (c.r > 240 && c.b > 240) ++white;
            if (c.r < 30 && c.b > 100) ++blue;
        }
    EXPECT_GT(white, 50u);
    EXPECT_GT(blue, white / 3) << "an outline all round the white fill";
}

TEST_F(TextRasterTest, EverySizeComesFromOneFaceAndDrawsAsItsOwn) {
    // The face is set to each size it is asked for: a size drawn after many others, with and
    // without an outline, is the same as when it came first.
    const std::string text = "猫 mañana";
    TextStyle outlined = style(24);
    outlined.outlineColor = {0, 0, 120};
    outlined.outlineWidth = 2;
    const float width = raster.measureWidth(text, style(24));
    const RenderedText first = raster.render(text, outlined, 1.5f);
    ASSERT_TRUE(first.bitmap);
    // Copied now, to be compared byte for byte with the drawing made after the other sizes.
    const std::vector<uint8_t> pixels = first.bitmap->pixels;
    // Draws at 8, 12, up to 120 and measures at 9, 13, up to 121, so the face is last left at a
    // size other than 24.
    for (int size = 8; size <= 120; size += 4) {
        raster.render(text, style(static_cast<float>(size)));
        raster.measureWidth(text, style(static_cast<float>(size) + 1, 50));
    }
    // Without this, the second render could return the cached bitmap and prove nothing about
    // drawing again.
    raster.clearCache();
    EXPECT_FLOAT_EQ(raster.measureWidth(text, style(24)), width);
    const RenderedText again = raster.render(text, outlined, 1.5f);
    ASSERT_TRUE(again.bitmap);
    EXPECT_NE(again.bitmap, first.bitmap) << "drawn anew";
    EXPECT_EQ(again.bitmap->pixels, pixels);
}

TEST_F(TextRasterTest, FitSizeShrinksUntilTheTextFits) {
    const std::string text = "¡Hola niño! ¿Jugamos mañana?";
    const float fitted = raster.fitSize(text, style(60, 200), 200, 80, 10);
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 10);
    const TextLayout l = raster.layout(text, style(fitted, 200));
    EXPECT_LE(l.height, 80.5f);
    // One unit larger already overflows the height of 80, so the search may not stop more than a
    // unit short of the best size.
    EXPECT_GT(raster.layout(text, style(fitted + 1, 200)).height, 80.0f) << "the largest size that fits";
    // No text fits a height of 5, so the minimum comes back even though it overflows. Callers
    // cannot take the result as proof of a fit.
    EXPECT_EQ(raster.fitSize(text, style(60, 200), 200, 5, 12), 12) << "never below the minimum";
    EXPECT_EQ(raster.fitSize("sí", style(30), 500, 500, 10), 30) << "never above the font size";
}

TEST_F(TextRasterTest, CachesBitmapsWithinItsLimits) {
    const RenderedText a = raster.render("uno", style(30));
    EXPECT_EQ(raster.render("uno", style(30)).bitmap, a.bitmap) << "the same text gives the same bitmap";
    TextStyle red = style(30);
    red.color = {255, 0, 0};
    EXPECT_NE(raster.render("uno", red).bitmap, a.bitmap) << "another colour is another bitmap";
    // Keeps two bitmaps at most; the second limit is set so high that it plays no part. After
    // "dos" and "tres" are drawn, both bitmaps of "uno" have been pushed out.
    raster.setCacheLimits(2, 1u << 30);
    raster.render("dos", style(30));
    raster.render("tres", style(30));
    EXPECT_EQ(raster.cachedBitmaps(), 2u);
    EXPECT_NE(raster.render("uno", style(30)).bitmap, a.bitmap) << "the oldest went first";
    // Empty text gives no bitmap at all, so the pointer must be checked before use.
    EXPECT_FALSE(raster.render("", style(30)).bitmap) << "nothing to draw";
}

TEST(MissingFont, TextsAreEstimatedAndDrawnAsBoxesWithOneWarning) {
    const fs::path empty = fs::temp_directory_path() / "zintaro-no-fonts";
    fs::create_directories(empty);
    EnvGuard dirs("ZINTARO_FONT_DIR", empty.string());
    // Capturing starts before the raster is built, so a warning given during construction is
    // counted too.
    LogCapture log;
    TextRaster raster; // looks in ZINTARO_FONT_DIR
    EXPECT_FALSE(raster.fontAvailable());
    const float w = raster.measureWidth("¡Hola, niño!", style(30));
    // Twelve characters at size 30 must come to more than 120, a loose bound because the widths
    // are only estimates.
    EXPECT_GT(w, 30 * 4);
    EXPECT_GT(raster.measureWidth("汉字汉字", style(30)), raster.measureWidth("汉字", style(30)));
    EXPECT_GT(raster.layout("汉字汉字汉字", style(30, 70)).lines.size(), 1u) << "still wraps";
    const RenderedText r = raster.render("¡Hola!", style(30));
    ASSERT_TRUE(r.bitmap);
    EXPECT_TRUE(r.placeholder);
    EXPECT_GT(r.bitmap->countOpaque(), 50u) << "visible boxes";
    // A second text at another size gives the raster another chance to warn; the count below must
    // still be one.
    raster.render("otra", style(20));
    int warnings = 0;
    // The comparison adds 1 for a line that contains the words and 0 otherwise.
    for (const auto& line : log.lines()) warnings += line.find("not found") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    fs::remove_all(empty);
}

TEST(UiText, PreferredSizesFollowTheTextAndTheRectangle) {
    Runtime rt;
    GameObject* o = GameObject::create("Label");
    auto* rect = o->addComponent<RectTransform>();
    rect->setSize({200, 50});
    auto* text = o->addComponent<Text>();
    text->fontSize = 30;
    text->text = "¡Hola niño! ¿Jugamos mañana al fútbol?";
    if (!TextRaster::shared().fontAvailable()) GTEST_SKIP() << "no font";

    const float oneLine = text->preferredWidth();
    EXPECT_GT(oneLine, 200) << "preferred width is the text on one line";
    const float wrapped = text->preferredHeight();
    rect->setSize({400, 50});
    EXPECT_LT(text->preferredHeight(), wrapped) << "a wider rectangle needs fewer lines";
    // The preferred width ignores the rectangle, unlike the height, which is worked out from the
    // rectangle's width while wrapping is on.
    EXPECT_EQ(text->preferredWidth(), oneLine);
    text->wrap = false;
    EXPECT_LT(text->preferredHeight(), wrapped);

    text->wrap = true;
    EXPECT_EQ(text->resolvedFontSize(), 30) << "no best fit";
    // The rectangle is still 400 by 50 from above. At size 30 the text does not fit it, so best
    // fit has to go lower, but not below minSize.
    text->bestFit = true;
    text->minSize = 8;
    const float fitted = text->resolvedFontSize();
    EXPECT_LT(fitted, 30);
    EXPECT_GE(fitted, 8);
}

} // namespace
} // namespace engine
