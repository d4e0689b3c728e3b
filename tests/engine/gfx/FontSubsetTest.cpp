// The browser's text font is cut down to our texts' characters: every character of every source
// file (the texts are its string literals) and of every text file of the assets (the word lists)
// that the whole font draws, the cut-down font draws too, in both weights. A new text whose
// character the subset lacks fails here.
#include "engine/core/Assets.h"
#include "engine/gfx/FontLookup.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace engine {
namespace {

// The code points of a UTF-8 text; a malformed byte is skipped.
void addCodePoints(const std::string& text, std::set<uint32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.insert(cp);
        i += length;
    }
}

std::set<uint32_t> textCharacters() {
    namespace fs = std::filesystem;
    const fs::path assets = Assets::sourceFolder();
    std::set<uint32_t> out;
    const auto read = [&](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        addCodePoints(std::string(std::istreambuf_iterator<char>(in), {}), out);
    };
    for (const auto& entry : fs::recursive_directory_iterator(assets.parent_path() / "src"))
        if (entry.is_regular_file()) read(entry.path());
    for (const auto& entry : fs::recursive_directory_iterator(assets))
        if (entry.is_regular_file() && entry.path().extension() != ".svg") read(entry.path());
    return out;
}

// The face of a collection whose family ends in " SC" (the one the program draws with).
TTF_Font* chineseFace(const std::string& path) {
    for (long i = 0;; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, i);
        if (!f) return nullptr;
        const std::string family = TTF_FontFaceFamilyName(f) ? TTF_FontFaceFamilyName(f) : "";
        if (family.ends_with(" SC")) return f;
        TTF_CloseFont(f);
    }
}

TEST(FontSubset, HoldsEveryCharacterOfEveryTextThatTheWholeFontHas) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::set<uint32_t> characters = textCharacters();
    ASSERT_GT(characters.size(), 500u) << "the sources and word lists were not found";
    for (const auto& [family, bold, file] : {FontWanted{"Noto Sans CJK SC", false, "NotoSansCJK-Regular.ttc"},
                                             FontWanted{"Noto Sans CJK SC", true, "NotoSansCJK-Bold.ttc"}}) {
        SCOPED_TRACE(file);
        TTF_Font* whole = chineseFace(FontLookup::find({family, bold, file}));
        TTF_Font* subset = chineseFace((std::filesystem::path(ZINTARO_FONT_SUBSET_DIR) / file).string());
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(subset, nullptr) << "no subset in " << ZINTARO_FONT_SUBSET_DIR;
        int drawn = 0;
        for (const uint32_t cp : characters) {
            if (!TTF_GlyphIsProvided32(whole, cp)) continue; // emoji and controls: not the text font's
            ++drawn;
            EXPECT_TRUE(TTF_GlyphIsProvided32(subset, cp)) << "U+" << std::hex << std::uppercase << cp;
        }
        EXPECT_GT(drawn, 500);
        TTF_CloseFont(whole);
        TTF_CloseFont(subset);
    }
    TTF_Quit();
}

} // namespace
} // namespace engine
