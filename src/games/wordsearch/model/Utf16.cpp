/*
 * Converts between UTF-8 and 16-bit code units and raises Latin letters to capitals. A character
 * from U+10000 up takes two units, a surrogate pair, and utf16Length counts by the same rule, so
 * it agrees with toUtf16. toUpperText converts there and back so that toUpperLetter can work on
 * single units.
 */
#include "games/wordsearch/model/Utf16.h"

#include "engine/core/Utf8.h"

namespace zintaro::wordsearch {

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = engine::decodeUtf8At(utf8, i);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten, 0x200,
            // give 0xDE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            engine::appendUtf8(out, cp);
            // The low surrogate is already used up, so the loop must step over it too.
            ++i;
        } else {
            engine::appendUtf8(out, u); // an unpaired surrogate becomes U+FFFD
        }
    }
    return out;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) n += engine::decodeUtf8At(utf8, i) < 0x10000 ? 1 : 2;
    return n;
}

char16_t toUpperLetter(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20); // à-þ, not ÷
    // The capital lies outside Latin-1, so subtracting 0x20 would not reach it.
    if (c == 0xFF) return 0x178;                                                       // ÿ
    return c;
}

std::string toUpperText(std::string_view utf8) {
    std::u16string w = toUtf16(utf8);
    for (char16_t& c : w) c = toUpperLetter(c);
    return toUtf8(w);
}

} // namespace zintaro::wordsearch
