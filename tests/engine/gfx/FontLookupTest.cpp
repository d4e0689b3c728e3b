// Fonts are found by family through fontconfig, by file name in the build's folders only when
// fontconfig has no such family, and only in ZINTARO_FONT_DIR's folders when that is set.
#include "engine/gfx/FontLookup.h"
#include "support/EnvGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::FontLookup::find;
using engine::FontLookup::searched;

// What fontconfig itself lists for the family, to compare with (the test machine has the fonts).
bool fontconfigKnows(const char* family) {
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    // FcFontList returns just the fonts that match the pattern, where FcFontMatch would put the
    // nearest font in place of an unknown family; so an empty set means the family is not
    // installed. The caller owns the set and destroys it below.
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool known = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return known;
}

TEST(FontLookup, FindsTheFamilyThroughFontconfigWhateverTheFileIsCalled) {
    testsupport::EnvGuard env("ZINTARO_FONT_DIR", "");
    ASSERT_TRUE(fontconfigKnows("Noto Color Emoji"));
    // The file name exists nowhere, so a path can come from the family alone.
    const std::string emoji = find({"Noto Color Emoji", false, "NoSuchFile.ttf"});
    EXPECT_TRUE(std::filesystem::is_regular_file(emoji)) << emoji;
    const std::string regular = find({"Noto Sans CJK SC", false, "NoSuchFile.ttc"});
    const std::string bold = find({"Noto Sans CJK SC", true, "NoSuchFile.ttc"});
    EXPECT_FALSE(regular.empty());
    EXPECT_FALSE(bold.empty());
    EXPECT_NE(regular, bold) << "the bold face is its own file";
    EXPECT_NE(searched({"Noto Color Emoji", false, "X.ttf"}).find("\"Noto Color Emoji\" (fontconfig)"), std::string::npos);
}

TEST(FontLookup, FallsBackToTheBuildFoldersByFileName) {
    testsupport::EnvGuard env("ZINTARO_FONT_DIR", "");
    // Were this family installed, the lookups below would be answered by fontconfig and never
    // reach the folders.
    ASSERT_FALSE(fontconfigKnows("Zintaro No Such Family"));
    const std::string file = engine::FontLookup::inFolders("NotoColorEmoji.ttf");
    ASSERT_FALSE(file.empty()) << "the build's folders hold the emoji font on this machine";
    EXPECT_EQ(find({"Zintaro No Such Family", false, "NotoColorEmoji.ttf"}), file);
    // With neither family nor file found, the result is an empty string.
    EXPECT_EQ(find({"Zintaro No Such Family", false, "NoSuchFile.ttf"}), "");
}

TEST(FontLookup, TheOverrideFoldersAreTheOnlyPlaceLookedIn) {
    testsupport::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // lookups. Its one byte is no font: a match goes by name, not content.
    std::ofstream(dir.file("Mine.ttf")) << "x";
    testsupport::EnvGuard env("ZINTARO_FONT_DIR", dir.str());
    // Family and file name both exist outside the override, so a lookup that strayed there would
    // return a path.
    EXPECT_EQ(find({"Noto Color Emoji", false, "NotoColorEmoji.ttf"}), "") << "fontconfig is not asked";
    EXPECT_EQ(find({"Noto Color Emoji", false, "Mine.ttf"}), dir.file("Mine.ttf").string());
    const std::string where = searched({"Noto Color Emoji", false, "Mine.ttf"});
    // Compared whole, so any mention of fontconfig or another folder fails.
    EXPECT_EQ(where, "Mine.ttf in " + dir.str());
}

} // namespace
