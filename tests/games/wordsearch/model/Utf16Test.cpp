#include <gtest/gtest.h>

#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {
namespace {

TEST(Utf16, RoundTripsTheGameLanguages) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"gato", u"gato"},
        {"niño", u"ni\u00f1o"},
        {"árbol", u"\u00e1rbol"},
        {"coração", u"cora\u00e7\u00e3o"},
        {"长颈鹿", u"\u957f\u9888\u9e7f"},
        {"😀a", u"\xD83D\xDE00" u"a"}, // outside the 16-bit range: a surrogate pair
        {"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
        EXPECT_EQ(utf16Length(c.utf8), c.utf16.size()) << c.utf8;
    }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(toUtf16("a\xFF" "b"), u"a\uFFFDb");            // stray byte
    EXPECT_EQ(toUtf16("a\xC3"), u"a\uFFFD");                 // cut-off sequence
    EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD");               // overlong form
    EXPECT_EQ(toUtf16("\xE4\xB8" "a"), u"\uFFFDa");          // sequence broken by an ASCII byte
    EXPECT_EQ(toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD"); // unpaired surrogate
    EXPECT_EQ(utf16Length("a\xFF" "b"), 3u);
    EXPECT_EQ(toUtf16("\xED\xA0\x80" "\xF4\x90\x80\x80"), u"\uFFFD\uFFFD"); // surrogate, beyond U+10FFFF
}

} // namespace
} // namespace zintaro::wordsearch
