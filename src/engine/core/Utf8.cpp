/*
 * Converts between UTF-8 bytes and code points, one sequence at a time. decodeUtf8At does all the
 * reading and moves the caller's index by at least one byte, so the loops in decodeUtf8 and
 * isValidUtf8 end on any input. appendUtf8 does all the writing, and encodeUtf8 repeats it for
 * each code point.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

bool isScalarValue(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

} // namespace

char32_t decodeUtf8At(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length, its low bits the top of the value. minimum is the
    // smallest value that needs this length: C0 80 decodes to 0, below 0x80, so it is refused as
    // overlong.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacementCharacter;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        // The length test comes first, so byte(k) is never read past the end. E2 82 41 gives one
        // U+FFFD, then 41 is read as 'A'.
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
            i = k; // resynchronise on the byte that broke the sequence
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    // i has already passed the whole sequence, so ED A0 80 (U+D800) gives one U+FFFD, not three.
    if (cp < minimum || !isScalarValue(cp)) return kReplacementCharacter;
    return cp;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(decodeUtf8At(text, i));
    return out;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        // U+FFFD itself is valid; a malformed sequence gives it without its own three bytes.
        if (decodeUtf8At(text, i) == kReplacementCharacter && text.substr(from, i - from) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (!isScalarValue(cp)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (const char32_t cp : cps) appendUtf8(out, cp);
    return out;
}

} // namespace engine
