// Pictures: the emoji catalogue and its renderer, bitmaps, and the shapes and
// UI art drawn by our own code.
#include "engine/core/Log.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/PictureCatalog.h"
#include "engine/gfx/ShapeRasterizer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "support/EnvGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <set>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::TempDir;

using testsupport::EnvGuard;

// Counts lines, not occurrences: a line that holds the text twice still adds one. The cast turns
// the signed count of std::count_if into the unsigned type the tests compare with.
std::size_t countContaining(const LogCapture& log, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                                  [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// ---- Catalogue ------------------------------------------------------------

TEST(PictureCatalog, NamesAreManyUniqueStableWordsInEveryCategory) {
    const auto& names = PictureCatalog::names();
    EXPECT_GE(names.size(), 120u);
    // The set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicate name";
    for (const auto& n : names) {
        EXPECT_FALSE(n.empty());
        // all_of is true for an empty string, which is why emptiness is checked separately.
        // Capitals, digits and hyphens are refused.
        EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; })) << n;
    }
    for (PictureCategory c : PictureCatalog::categories())
        EXPECT_FALSE(PictureCatalog::namesInCategory(c).empty()) << PictureCatalog::categoryName(c);

    const auto flags = PictureCatalog::namesInCategory("flags");
    // Comparing sets ignores the order in which the names are returned. The extra parentheses
    // around the expected set stop the macro from splitting its braces at the commas.
    EXPECT_EQ(std::set<std::string>(flags.begin(), flags.end()),
              (std::set<std::string>{"flag_china", "flag_spain", "flag_portugal"}));
    EXPECT_TRUE(PictureCatalog::namesInCategory("spaceships").empty());

    for (const char* n : {"dog", "cat", "apple", "banana", "car", "bus", "ball", "sun"}) EXPECT_TRUE(PictureCatalog::contains(n)) << n;
    const PictureInfo* dog = PictureCatalog::find("dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->category, PictureCategory::Animals);
    // These four bytes are the UTF-8 form of U+1F436, the dog face. The lookups after it show that
    // matching is case-sensitive and that a miss gives a null pointer.
    EXPECT_EQ(dog->emoji, "\xF0\x9F\x90\xB6");
    EXPECT_EQ(PictureCatalog::find("Dog"), nullptr);
    EXPECT_EQ(PictureCatalog::find(""), nullptr);
}

TEST(PictureCatalog, NamesNeverClashWithShapePictures) {
    // Catalogue names and shape names must stay disjoint, otherwise one name could mean either an
    // emoji or a drawn shape. A new entry on either side can break this.
    const auto shapes = ShapeRasterizer::pictureNames();
    const std::set<std::string> shapeNames(shapes.begin(), shapes.end());
    for (const auto& n : PictureCatalog::names()) EXPECT_EQ(shapeNames.count(n), 0u) << n;
}

// ---- Emoji renderer -------------------------------------------------------

TEST(EmojiRenderer, EveryCataloguePictureRendersFromTheFont) {
    EmojiRenderer renderer;
    if (!renderer.fontAvailable()) GTEST_SKIP() << "no colour emoji font here; the placeholder test covers this case";
    // The font probe above comes first, so the log checked at the end holds only what rendering
    // writes.
    LogCapture log;
    constexpr int size = 64;
    for (const PictureInfo& p : PictureCatalog::all()) {
        const RenderedPicture& r = renderer.render(p.name, size);
        ASSERT_EQ(r.bitmap.width, size) << p.name;
        ASSERT_EQ(r.bitmap.height, size) << p.name;
        EXPECT_FALSE(r.placeholder) << p.name;
        // Something substantial is drawn, and it is scaled to fill the square
        // along its longer side (so it touches two opposite edges).
        EXPECT_GT(r.bitmap.coverage(), size * size * 0.15) << p.name;
        int x0, y0, x1, y1;
        ASSERT_TRUE(r.bitmap.opaqueBounds(x0, y0, x1, y1, 0)) << p.name;
        // The bounds are inclusive: at 64 pixels, filling the width means x0 is at most 1 and x1
        // at least 62. One axis is enough, since a wide or tall picture leaves gaps along the
        // other.
        EXPECT_TRUE((x0 <= 1 && x1 >= size - 2) || (y0 <= 1 && y1 >= size - 2)) << p.name;
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(EmojiRenderer, CachesByNameAndSize) {
    EmojiRenderer renderer;
    const RenderedPicture& a = renderer.render("apple", 40);
    const RenderedPicture& b = renderer.render("apple", 40);
    const RenderedPicture& c = renderer.render("apple", 80);
    // Equal addresses show a cache hit; equal pixels would not, because a second rendering could
    // look the same.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_EQ(c.bitmap.width, 80);
    EXPECT_EQ(renderer.cacheSize(), 2u);
    // c is read before this call because the references point at cached entries; none of them is
    // used after the cache is emptied.
    renderer.clearCache();
    EXPECT_EQ(renderer.cacheSize(), 0u);
    EXPECT_EQ(renderer.render("apple", 0).bitmap.width, 1) << "sizes below one pixel are raised to one";
}

TEST(EmojiRenderer, MissingFontGivesPlaceholdersAndOneWarning) {
    TempDir empty;
    // The variable has to be set before the renderer looks for its font. The folder is empty, so
    // the search fails even on a machine that has the font installed.
    EnvGuard env("ZINTARO_FONT_DIR", empty.str());
    LogCapture log;
    EmojiRenderer renderer;
    EXPECT_EQ(renderer.fontPath(), "");
    const RenderedPicture& dog = renderer.render("dog", 48);
    EXPECT_TRUE(dog.placeholder);
    // A placeholder has the size that was asked for, so it can be compared with the rasterizer's
    // own 48-pixel one.
    EXPECT_EQ(dog.bitmap, ShapeRasterizer::placeholder(48));
    EXPECT_TRUE(renderer.render("flag_spain", 32).placeholder);
    EXPECT_TRUE(renderer.renderSequence("\U0001F431", 32).placeholder);
    EXPECT_FALSE(renderer.fontAvailable());
    // Three renders and a direct query all meet the missing font, yet a single line is logged. The
    // assertion also protects the index on the next lines.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not found"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(empty.str()), std::string::npos) << "the message names where it looked";
}

TEST(EmojiRenderer, FontDirsComeFromTheOverrideWhenSet) {
    TempDir dir;
    std::ofstream(dir.file("Some.ttf")) << "x";
    {
        // The list is split at colons. The empty entry between the two adjacent colons is dropped,
        // while a folder that does not exist stays in the list and is passed over during the
        // search.
        EnvGuard env("ZINTARO_FONT_DIR", "/nowhere:" + dir.str() + "::/else");
        EXPECT_EQ(EmojiRenderer::fontDirs(), (std::vector<std::string>{"/nowhere", dir.str(), "/else"}));
        // The file holds a single letter, so a match depends on its name and not on being a
        // readable font.
        EXPECT_EQ(EmojiRenderer::findFont("Some.ttf"), dir.file("Some.ttf").string());
        EXPECT_EQ(EmojiRenderer::findFont("Other.ttf"), "");
    }
    {
        EnvGuard env("ZINTARO_FONT_DIR", "");
        EXPECT_FALSE(EmojiRenderer::fontDirs().empty()) << "an empty override falls back to the built-in list";
    }
}

TEST(EmojiRenderer, UnknownNameGivesPlaceholderAndOneWarning) {
    EmojiRenderer renderer;
    renderer.fontAvailable(); // any font warning comes before the capture
    LogCapture log;
    // The warning is tied to the name, not to name and size: 32 and then 64 pixels are separate
    // requests but together log one line.
    EXPECT_TRUE(renderer.render("no_such_picture", 32).placeholder);
    EXPECT_TRUE(renderer.render("no_such_picture", 64).placeholder);
    EXPECT_EQ(renderer.render("no_such_picture", 64).bitmap, ShapeRasterizer::placeholder(64));
    EXPECT_EQ(countContaining(log, "no_such_picture"), 1u);
}

TEST(EmojiRenderer, GlyphsTheFontCannotDrawGivePlaceholders) {
    EmojiRenderer renderer;
    if (!renderer.fontAvailable()) GTEST_SKIP() << "no colour emoji font here";
    LogCapture log;
    // A letter has no glyph in the emoji font; two pictures side by side are
    // not one picture; the font's space has a glyph that draws nothing.
    for (const std::string seq : {"A", "\U0001F436\U0001F431", " "}) {
        const RenderedPicture r = renderer.renderSequence(seq, 32);
        EXPECT_TRUE(r.placeholder) << seq;
        EXPECT_EQ(r.bitmap, ShapeRasterizer::placeholder(32)) << seq;
    }
    // The messages arrive in the order of the sequences above, so each index belongs to one cause.
    // A wrong count has to stop the test before the lines are indexed.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("no glyph"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("one glyph"), std::string::npos) << log.lines()[1];
    EXPECT_NE(log.lines()[2].find("renders empty"), std::string::npos) << log.lines()[2];
    // This is also two code points, the regional indicators C and N, but the font joins them into
    // one glyph, unlike the dog and cat above.
    EXPECT_FALSE(renderer.renderSequence("\U0001F1E8\U0001F1F3", 32).placeholder) << "a flag pair joins into one picture";
}

// ---- Bitmap ---------------------------------------------------------------

TEST(Bitmap, ResizingKeepsEdgeColoursAndFitsCentred) {
    // A coloured square on transparency: whatever colour the transparent
    // pixels hold must not bleed into the edges, shrinking or enlarging.
    const Rgba ink{200, 30, 60};
    // Transparent black would darken the edges and transparent white would lighten them if a
    // resize averaged colours without weighting them by alpha. Either one alone could hide the
    // error for a similar ink.
    for (Rgba clear : {Rgba{0, 0, 0, 0}, Rgba{255, 255, 255, 0}}) {
        Bitmap src(40, 40, clear);
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x) src.set(x, y, ink);
        // Neither size scales the square onto whole pixels: its edge at 10 lands on 3.25 for 13
        // and on 24.25 for 97. Partly covered pixels must therefore appear in both directions.
        for (int target : {13, 97}) {
            SCOPED_TRACE(testing::Message() << "size " << target << ", clear " << int(clear.r));
            const Bitmap out = src.resized(target, target);
            ASSERT_EQ(out.width, target);
            bool sawSoftEdge = false;
            for (int y = 0; y < target; ++y)
                for (int x = 0; x < target; ++x) {
                    const Rgba c = out.get(x, y);
                    // A fully transparent pixel may hold whatever colour it likes, so only visible
                    // ones are compared.
                    if (c.a == 0) continue;
                    sawSoftEdge |= c.a < 255;
                    ASSERT_NEAR(c.r, ink.r, 3) << x << "," << y;
                    ASSERT_NEAR(c.g, ink.g, 3) << x << "," << y;
                    ASSERT_NEAR(c.b, ink.b, 3) << x << "," << y;
                }
            EXPECT_TRUE(sawSoftEdge);
            // The square covers 20 x 20 of 40 x 40, a quarter. At 97 that is about 2352 pixels
            // with 145.5 allowed either way; the allowance grows with the side because the error
            // lies along the edges.
            EXPECT_NEAR(out.coverage(), target * target / 4.0, target * 1.5);
        }
    }

    // A 2:1 opaque strip fitted into a square keeps its aspect, centred.
    const Bitmap wide = Bitmap(40, 20, {0, 0, 255, 255}).fittedSquare(20);
    int x0, y0, x1, y1;
    ASSERT_TRUE(wide.opaqueBounds(x0, y0, x1, y1, 127));
    // 40 x 20 shrinks to 20 x 10, which leaves 10 rows, 5 of them above. The inclusive bounds are
    // then columns 0 to 19 and rows 5 to 14. The threshold of 127 ignores faint edge pixels.
    EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(0, 5, 19, 14));
}

TEST(Bitmap, BlendAndDrawCompositeStraightAlpha) {
    Bitmap b(2, 1, {0, 0, 255, 255});
    // An alpha of 128 weighs the red by 128/255 and leaves 127/255 for the blue below, hence about
    // 128 and 127. The opaque destination keeps its full alpha.
    b.blend(0, 0, {255, 0, 0, 128});
    const Rgba mixed = b.get(0, 0);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(mixed.a, 255);
    // Over transparency the colour stays, only the alpha is partial.
    Bitmap clear(1, 1);
    // Weighing the colour by alpha as well would turn the red of 10 into about 4 and darken the
    // pixel.
    clear.blend(0, 0, {10, 200, 30, 100});
    EXPECT_EQ(clear.get(0, 0), (Rgba{10, 200, 30, 100}));
    // Drawing clips at the edges; reads outside give transparent black.
    Bitmap dst(3, 3);
    // At offset (2, -2) the source covers columns 2 to 4 and rows -2 to 0, so only its bottom left
    // pixel lands inside, at (2, 0).
    dst.draw(Bitmap(3, 3, {1, 2, 3, 255}), 2, -2);
    EXPECT_EQ(dst.countOpaque(), 1u);
    EXPECT_EQ(dst.get(2, 0), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(dst.get(-1, 0), Rgba{});
}

TEST(Bitmap, PngRoundTripAndUnreadableFile) {
    TempDir dir;
    Bitmap b(5, 3);
    b.set(0, 0, {255, 0, 0, 255});
    // The low colour values matter: multiplied by 77/255 and rounded, the red of 1 would become 0
    // and could not be recovered, so the file must keep straight alpha. Pixels in opposite corners
    // of an uneven 5 x 3 image also expose flipped or swapped axes.
    b.set(4, 2, {1, 2, 3, 77});
    b.set(2, 1, {9, 250, 9, 255});
    const std::string path = dir.file("b.png").string();
    ASSERT_TRUE(b.savePng(path));
    EXPECT_EQ(Bitmap::loadPng(path), b);

    LogCapture log;
    EXPECT_TRUE(Bitmap::loadPng(dir.file("missing.png").string()).empty());
    // An empty bitmap has nothing to encode, so saving reports failure. Together with the missing
    // file that makes exactly two log lines.
    EXPECT_FALSE(Bitmap().savePng(path));
    EXPECT_EQ(log.lines().size(), 2u);
}

// ---- Shapes -------------------------------------------------------------------

struct ShapeCase {
    const char* kind;
    // Both limits are inclusive and are compared with the summed alpha coverage, so soft edge
    // pixels count in part.
    double minFill, maxFill; // covered fraction of the square
    // The flags work both ways: false requires the figure to be uneven on that axis, so a shape
    // that becomes symmetric by accident fails too.
    bool mirrorLeftRight, mirrorTopBottom, centreFilled;
};

// Areas of each figure scaled to fill the square along its longer side;
// rounded corners and the one-pixel margin move them by a few percent.
const ShapeCase kShapeCases[] = {
    {"circle", 0.74, 0.78, true, true, true},          // pi / 4
    {"square", 0.72, 0.77, true, true, true},          // 0.88² with round corners
    {"triangle", 0.40, 0.50, true, false, true},       // equilateral: sqrt(3) / 4
    {"star", 0.38, 0.48, true, false, true},           // five points, inner radius 1/2
    {"heart", 0.45, 0.65, true, false, true},          //
    {"hexagon", 0.60, 0.68, true, true, true},         // 3·sqrt(3) / 8
    {"pentagon", 0.60, 0.68, true, false, true},       // 5/2·sin 72° / (2·sin 72°)²
    {"diamond", 0.38, 0.45, true, true, true},         // 0.8 wide, 1 high: 0.4
    {"oval", 0.50, 0.53, true, true, true},            // pi·0.68 / 4
    {"rectangle", 0.56, 0.59, true, true, true},       // 1.2 / 2
    {"crescent", 0.12, 0.35, false, true, false},      // a disc less a bite
    {"cross", 0.51, 0.56, true, true, true},           // two bars 0.68 wide
    {"octagon", 0.76, 0.84, true, true, true},         // 2·tan 22.5°
    {"arrow", 0.31, 0.37, false, true, true},          // shaft and head
    {"trapezoid", 0.45, 0.52, true, false, true},      // (2 + 1.16) / 2 · 1.24 / 4
    {"ring", 0.58, 0.62, true, true, false},           // pi·(1 − 0.44²) / 4
    {"semicircle", 0.36, 0.39, true, false, true},     // pi / 8
    {"parallelogram", 0.42, 0.48, false, false, true}, // 1.5 · 1.2 / 4
    // Figures of parts, measured: their areas have no short formula.
    {"star4", 0.27, 0.33, true, true, true},
    {"star6", 0.41, 0.47, true, true, true},
    {"burst", 0.56, 0.62, true, true, true},
    {"puff", 0.39, 0.45, true, false, true},
    {"drop", 0.31, 0.37, true, false, true},
    {"bolt", 0.29, 0.35, false, false, true},
    {"leaf", 0.20, 0.26, true, false, true},
    {"flower", 0.61, 0.67, true, false, true},
    {"hut", 0.47, 0.53, true, false, true},
    {"minnow", 0.32, 0.38, false, true, true},
    {"pine", 0.35, 0.41, true, false, true},
    {"toadstool", 0.41, 0.46, true, false, true},
    {"bone", 0.25, 0.31, true, true, true},
    {"pie", 0.57, 0.64, false, true, true},
    {"tee", 0.37, 0.43, true, false, true},
    {"horseshoe", 0.44, 0.50, true, false, false},
    {"chevron", 0.32, 0.38, true, false, true},
    {"hourglass", 0.39, 0.45, true, true, true},
    {"boat", 0.38, 0.44, true, false, true},
    {"pawn", 0.39, 0.45, true, false, true},
    {"kitty", 0.63, 0.69, true, false, true},
    {"frame", 0.64, 0.70, true, true, false},
    {"lolly", 0.30, 0.36, true, false, true},
};

TEST(ShapeRasterizer, EveryKindHasItsAreaSymmetryAndSmoothEdges) {
    std::set<std::string> covered;
    for (const ShapeCase& c : kShapeCases) covered.insert(c.kind);
    // Together with the hasKind check below, this keeps the table and the rasterizer in step: a
    // new kind needs a row here, and a row needs an existing kind.
    for (const auto& k : ShapeRasterizer::kinds()) EXPECT_EQ(covered.count(k), 1u) << "no case for kind " << k;
    EXPECT_GE(ShapeRasterizer::kinds().size(), 12u);

    constexpr int n = 128;
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(ShapeRasterizer::hasKind(c.kind));
        const Bitmap b = ShapeRasterizer::draw(c.kind, n, {200, 40, 90});
        ASSERT_EQ(b.width, n);
        ASSERT_EQ(b.height, n);
        const double fill = b.coverage() / (n * n);
        EXPECT_GE(fill, c.minFill);
        EXPECT_LE(fill, c.maxFill);

        int lr = 0, tb = 0, rot = 0, soft = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Only alpha is compared, as the silhouette is what has to match. Differences of
                // up to 2 levels pass, which absorbs rounding in the edge coverage.
                const int a = b.get(x, y).a;
                lr += std::abs(a - b.get(n - 1 - x, y).a) > 2;
                tb += std::abs(a - b.get(x, n - 1 - y).a) > 2;
                rot += std::abs(a - b.get(n - 1 - x, n - 1 - y).a) > 2;
                soft += a > 0 && a < 255;
                if (a > 0) {
                    // Edge pixels must carry the pure fill colour and express partial cover
                    // through alpha alone; a colour already mixed with black would show as a dark
                    // rim on a light background.
                    EXPECT_EQ(b.get(x, y).withAlpha(255), (Rgba{200, 40, 90})) << x << "," << y;
                }
            }
        EXPECT_EQ(lr == 0, c.mirrorLeftRight) << lr << " pixels differ left-right";
        EXPECT_EQ(tb == 0, c.mirrorTopBottom) << tb << " pixels differ top-bottom";
        // Two mirrors together amount to a half turn, so figures with both must have it. Figures
        // with neither, the bolt and the parallelogram, are built to have it as well. With just
        // one mirror a half turn is impossible, because it would imply the other.
        if (c.mirrorLeftRight == c.mirrorTopBottom) {
            EXPECT_EQ(rot, 0) << "half-turn symmetry";
        }
        // With an even side there is no middle pixel; (64, 64) is the one just right of and below
        // the true centre.
        EXPECT_EQ(b.get(n / 2, n / 2).a == 255, c.centreFilled);
        EXPECT_GT(soft, n) << "edges are anti-aliased";

        // The silhouette is whole (nothing touches the border), centred, and
        // large.
        int x0, y0, x1, y1;
        ASSERT_TRUE(b.opaqueBounds(x0, y0, x1, y1, 0));
        EXPECT_TRUE(x0 > 0 && y0 > 0 && x1 < n - 1 && y1 < n - 1);
        // First and last columns of a centred figure add up to 127, for example 5 and 122. The
        // allowance of 2 lets it sit one pixel off centre.
        EXPECT_NEAR(x0 + x1, n - 1, 2);
        EXPECT_NEAR(y0 + y1, n - 1, 2);
        // The integer product gives 108, so the longer side must span at least that many of the
        // 128 pixels.
        EXPECT_GE(std::max(x1 - x0, y1 - y0), n * 85 / 100);
    }
}

TEST(ShapeRasterizer, OutlineLiesInsideTheEdgeAndShadowFallsBelow) {
    constexpr int n = 100;
    const Rgba fill{255, 220, 0}, ink{20, 20, 120};
    const Bitmap plain = ShapeRasterizer::draw("circle", n, fill);
    const Bitmap outlined = ShapeRasterizer::draw("circle", n, fill, ink, 6.0f);
    // The outline replaces fill instead of adding to it, so the covered area stays equal to within
    // one pixel.
    EXPECT_NEAR(outlined.coverage(), plain.coverage(), 1.0) << "the outline does not grow the silhouette";
    EXPECT_EQ(outlined.get(n / 2, n / 2), fill);
    EXPECT_EQ(outlined.get(4, n / 2), ink);   // 3 px inside the left edge
    EXPECT_EQ(outlined.get(n / 2, 10), fill); // past the outline

    ShapeStyle style;
    style.fill = fill;
    EXPECT_FALSE(style.shadow) << "no shadow unless asked for";
    style.shadow = true;
    const Bitmap shaded = ShapeRasterizer::draw("square", n, style);
    // Straight below the face there is shadow (darker, partly transparent);
    // straight above it nothing.
    int top = 0, bottom = n - 1;
    while (top < n && shaded.get(n / 2, top) != fill) ++top;
    while (bottom > 0 && shaded.get(n / 2, bottom) != fill) --bottom;
    // Both scans run down the middle column looking for the exact fill colour. If the face is
    // never found, top ends at 100 and bottom at 0, and this stops the test before the offsets
    // below mean nothing.
    ASSERT_LT(top, bottom);
    // Three pixels clear the soft edge of the face, so neither sample picks up a blend of fill and
    // background.
    EXPECT_EQ(shaded.get(n / 2, top - 3).a, 0);
    const Rgba under = shaded.get(n / 2, bottom + 3);
    EXPECT_GT(under.a, 0);
    EXPECT_LT(under.a, 255);
    // The yellow fill has a red of 255, so a low red shows that this is the shadow and not a faded
    // edge of the face.
    EXPECT_LT(under.r, 100);
}

TEST(ShapeRasterizer, UnknownKindsAndNamesGivePlaceholderAndOneWarning) {
    LogCapture log;
    EXPECT_EQ(ShapeRasterizer::draw("blob", 40, {1, 2, 3}), ShapeRasterizer::placeholder(40));
    EXPECT_EQ(ShapeRasterizer::draw("blob", 20, {1, 2, 3}), ShapeRasterizer::placeholder(20));
    EXPECT_EQ(ShapeRasterizer::drawPicture("star_plaid", 30), ShapeRasterizer::placeholder(30));
    // A trailing underscore with no colour after it is an unknown name; it does not fall back to
    // the plain star. It accounts for the third line counted below.
    EXPECT_EQ(ShapeRasterizer::drawPicture("star_", 30), ShapeRasterizer::placeholder(30));
    EXPECT_EQ(countContaining(log, "'blob'"), 1u);
    EXPECT_EQ(countContaining(log, "'star_plaid'"), 1u);
    EXPECT_EQ(log.lines().size(), 3u);

    // The placeholder is loud: magenta, white and a dark mark.
    const Bitmap p = ShapeRasterizer::placeholder(64);
    bool magenta = false, white = false, dark = false;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgba c = p.get(x, y);
            // The placeholder must be opaque everywhere, corners included, so nothing behind it
            // shows through. The colour limits are loose enough for blended edges between its
            // parts.
            EXPECT_EQ(c.a, 255);
            magenta |= c.r > 200 && c.g < 40 && c.b > 200;
            white |= c.r > 240 && c.g > 240 && c.b > 240;
            dark |= c.r < 60 && c.g < 60 && c.b < 60;
        }
    EXPECT_TRUE(magenta && white && dark);
}

TEST(ShapeRasterizer, NamedShapePicturesUseThePalette) {
    const auto names = ShapeRasterizer::pictureNames();
    // A kind yields its bare name plus one name per palette colour, such as heart and heart_blue.
    // Adding a colour therefore adds as many pictures as there are kinds.
    EXPECT_EQ(names.size(), ShapeRasterizer::kinds().size() * (1 + ShapeRasterizer::palette().size()));
    EXPECT_GE(names.size(), 35u) << "the shapes game needs at least 35 different cards";
    for (const auto& n : names) EXPECT_TRUE(ShapeRasterizer::hasPicture(n)) << n;
    // A colour on its own is not a picture, and catalogue names are unknown here.
    EXPECT_FALSE(ShapeRasterizer::hasPicture("red"));
    EXPECT_FALSE(ShapeRasterizer::hasPicture("dog"));

    const auto& palette = ShapeRasterizer::palette();
    const auto blueEntry = std::find_if(palette.begin(), palette.end(), [](const NamedColor& c) { return c.name == "blue"; });
    // The entry is dereferenced next, so a palette without blue has to end the test here.
    ASSERT_NE(blueEntry, palette.end());
    const Rgba blue = blueEntry->color;
    const Bitmap b = ShapeRasterizer::drawPicture("heart_blue", 64);
    EXPECT_EQ(b.get(32, 32), blue);
    // The sample lies 2 pixels below the top edge, close enough to fall on the rim and not on the
    // fill.
    EXPECT_EQ(ShapeRasterizer::drawPicture("circle_blue", 64).get(32, 2), blueEntry->outline) << "a rim in the deeper shade";
    for (const auto& k : ShapeRasterizer::kinds())
        EXPECT_NE(ShapeRasterizer::drawPicture(k, 16), ShapeRasterizer::placeholder(16)) << k;
    EXPECT_NE(ShapeRasterizer::drawPicture("heart", 64).get(32, 32), blue) << "a kind has its own colour";
}

// ---- UI art -----------------------------------------------------------------

TEST(UiArt, RoundedPanelNineSlicesWithoutSeams) {
    const Rgba color{60, 160, 240};
    const NineSliceArt art = ShapeRasterizer::makeRoundedPanel(96, 80, 20.0f, color, 0.3f);
    const Bitmap& b = art.bitmap;
    ASSERT_EQ(b.width, 96);
    ASSERT_EQ(b.height, 80);
    // The side and top borders equal the corner radius of 20, so the curved parts stay in the
    // corners and are never stretched.
    EXPECT_EQ(art.left, 20);
    EXPECT_EQ(art.right, 20);
    EXPECT_EQ(art.top, 20);
    EXPECT_GT(art.bottom, art.top) << "the bottom border holds the shaded lip";
    // The borders must leave at least one row and one column between them, or there would be
    // nothing to stretch.
    EXPECT_LT(art.top + art.bottom, b.height);
    EXPECT_LT(art.left + art.right, b.width);

    // Rounded corners, opaque straight edges, a darker bottom lip.
    EXPECT_EQ(b.get(0, 0).a, 0);
    EXPECT_EQ(b.get(95, 79).a, 0);
    EXPECT_EQ(b.get(48, 0).a, 255);
    EXPECT_EQ(b.get(0, 40).a, 255);
    // The middle of the face keeps the requested colour exactly; the shading is confined to the
    // lip, sampled in the last row, 79.
    EXPECT_EQ(b.get(48, 40), color);
    const Rgba lip = b.get(48, 79);
    EXPECT_EQ(lip.a, 255);
    EXPECT_LT(lip.b, color.b);

    // Stretching repeats the middle rows and columns, so they must all be alike.
    for (int y = art.top; y < b.height - art.bottom; ++y)
        for (int x = 0; x < b.width; ++x) ASSERT_EQ(b.get(x, y), b.get(x, art.top)) << x << "," << y;
    // The same rule sideways: columns 20 to 75 must match column 20 in full height, including the
    // lip. A gradient or highlight running across the panel would break this and show as bands
    // once stretched.
    for (int y = 0; y < b.height; ++y)
        for (int x = art.left; x < b.width - art.right; ++x) ASSERT_EQ(b.get(x, y), b.get(art.left, y)) << x << "," << y;
}

TEST(UiArt, CircleRingAndParticles) {
    const Bitmap disc = ShapeRasterizer::circle(50, {255, 0, 0});
    // A diameter of 50 gives a radius of 25 and about 1963 pixels, so the disc reaches the edges
    // of its bitmap without a margin.
    EXPECT_NEAR(disc.coverage(), std::numbers::pi * 25 * 25, 15.0);
    const Bitmap ring = ShapeRasterizer::ring(50, 8.0f, {255, 0, 0});
    // The thickness of 8 is taken inwards from radius 25, leaving a hole of radius 17 and about
    // 1056 covered pixels.
    EXPECT_NEAR(ring.coverage(), std::numbers::pi * (25 * 25 - 17 * 17), 15.0);
    EXPECT_EQ(ring.get(25, 25).a, 0);
    // Row 4 is roughly 20.5 pixels from the centre, well between the two radii, so it must be
    // fully opaque.
    EXPECT_EQ(ring.get(25, 4).a, 255);

    // The dot fades from a solid core to nothing at its rim.
    const Bitmap dot = ShapeRasterizer::particleDot(32);
    EXPECT_EQ(dot.get(16, 16), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(dot.get(0, 0).a, 0);
    // Walking right from the centre, alpha may stay level or fall but must not rise, which rules
    // out a visible ring inside the glow.
    for (int x = 17; x < 32; ++x) EXPECT_LE(dot.get(x, 16).a, dot.get(x - 1, 16).a) << x;
    EXPECT_EQ(dot.get(31, 16).a, 0);

    const Bitmap star = ShapeRasterizer::particleStar(32, {255, 200, 0});
    EXPECT_EQ(star.get(16, 16), (Rgba{255, 200, 0, 255}));
    EXPECT_EQ(star.get(0, 0).a, 0);
    // Column x is paired with 31 - x, so the left half is enough to compare the whole width.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_NEAR(star.get(x, y).a, star.get(31 - x, y).a, 2) << x << "," << y;
}

// ---- Contact sheets ----------------------------------------------------------------

// Draws every picture and every shape onto two sheets for people to look at:
// into $ZINTARO_SHEET_DIR when set, else the build directory. Reading them
// back checks the PNG writer on real pictures.
TEST(ContactSheets, WritesEveryPictureAndShape) {
    std::string dir;
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* env = std::getenv("ZINTARO_SHEET_DIR"); env && *env) dir = env;
#ifdef ZINTARO_BUILD_DIR
    if (dir.empty()) dir = ZINTARO_BUILD_DIR;
#endif
    // Created even when it is not needed, so that its folder outlives the writes at the end;
    // declared inside the condition, it would be gone before them.
    TempDir fallback;
    if (dir.empty()) dir = fallback.str();

    constexpr int cell = 72, pic = 64, cols = 16;
    auto sheet = [&](int count) {
        // Rounds up so that a partly filled last row still gets space: 17 pictures need (17 + 15)
        // / 16 = 2 rows.
        const int rows = (count + cols - 1) / cols;
        return Bitmap(cols * cell, rows * cell, {250, 246, 236, 255});
    };
    auto place = [&](Bitmap& s, int i, const Bitmap& b) {
        // Pictures smaller than a cell are centred in it. Index 17 is column 1, row 1, and a
        // 64-pixel picture has a margin of 4, so it is drawn at (76, 76).
        s.draw(b, (i % cols) * cell + (cell - b.width) / 2, (i / cols) * cell + (cell - b.height) / 2);
    };

    EmojiRenderer renderer;
    const auto& all = PictureCatalog::all();
    Bitmap pictures = sheet(static_cast<int>(all.size()));
    // Without a font this draws placeholders and the test still passes; the other tests decide
    // whether the emoji are right.
    for (std::size_t i = 0; i < all.size(); ++i) place(pictures, static_cast<int>(i), renderer.render(all[i].name, pic).bitmap);

    // The shapes are collected first because the sheet's height depends on how many there are.
    std::vector<Bitmap> art;
    for (const auto& k : ShapeRasterizer::kinds()) art.push_back(ShapeRasterizer::drawPicture(k, pic));
    // A second pass over the kinds uses white fill with outline and shadow, which the pictures
    // above leave to the named colours.
    for (const auto& k : ShapeRasterizer::kinds()) {
        ShapeStyle s;
        s.fill = {255, 255, 255};
        s.outline = {40, 40, 40};
        s.outlineWidth = 2.5f;
        s.shadow = true;
        art.push_back(ShapeRasterizer::draw(k, pic, s));
    }
    for (const auto& c : ShapeRasterizer::palette()) art.push_back(ShapeRasterizer::drawPicture("star_" + c.name, pic));
    // The short form takes one size for both sides; the next call gives width and height
    // separately.
    art.push_back(ShapeRasterizer::makeRoundedPanel(pic, 16.0f, {255, 140, 40}).bitmap);
    art.push_back(ShapeRasterizer::makeRoundedPanel(pic, 40, 12.0f, {90, 190, 90}).bitmap);
    art.push_back(ShapeRasterizer::roundedRect(pic, 40, 10.0f, {120, 90, 200}));
    art.push_back(ShapeRasterizer::circle(pic, {30, 150, 240}));
    art.push_back(ShapeRasterizer::ring(pic, 8.0f, {240, 60, 120}));
    art.push_back(ShapeRasterizer::particleDot(40, {255, 90, 90}));
    art.push_back(ShapeRasterizer::particleStar(48, {255, 200, 0}));
    art.push_back(ShapeRasterizer::placeholder(pic));
    Bitmap shapes = sheet(static_cast<int>(art.size()));
    for (std::size_t i = 0; i < art.size(); ++i) place(shapes, static_cast<int>(i), art[i]);

    // The pairs hold pointers, so neither sheet is copied. Both file names decay to plain
    // character pointers, which gives the pairs one common type as the list requires.
    for (const auto& [file, bitmap] : {std::pair{"pictures_sheet.png", &pictures}, std::pair{"shapes_sheet.png", &shapes}}) {
        const std::string path = (fs::path(dir) / file).string();
        ASSERT_TRUE(bitmap->savePng(path)) << path;
        // A failed load gives an empty bitmap, which differs from a sheet, so this comparison
        // catches read errors as well as changed pixels.
        EXPECT_EQ(Bitmap::loadPng(path), *bitmap) << path;
    }
}

} // namespace
} // namespace engine
