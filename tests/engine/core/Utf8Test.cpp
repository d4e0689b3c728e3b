/*
 * Runs a table of byte strings through the decoder, the validator and a decode-encode round trip,
 * so the three must agree on what is malformed. A second test feeds the encoder code points that
 * have no legal UTF-8 form.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kBad = kReplacementCharacter;

// Every kind of malformed sequence, each replaced by one U+FFFD, next to the valid values at
// the edges of the ranges it must keep.
TEST(Utf8, EachMalformedSequenceBecomesOneReplacementCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    // A lead byte from 0xC0 to 0xF5 takes its continuation bytes with it, so an overlong,
    // surrogate or cut-off form gives one replacement; 0xF8 starts no sequence, so its five bytes
    // give five. A byte that breaks a sequence is decoded afresh: C3 C3 B1 gives U+FFFD, then ñ.
    // Literals are split after some escapes because a following a or b would be read as another
    // hex digit.
    const Case cases[] = {
        {"a continuation byte as lead", "a\x80" "b", {U'a', kBad, U'b'}},
        {"two stray continuation bytes", "\xBF\x80", {kBad, kBad}},
        {"lead byte 0xF8", "\xF8\x88\x80\x80\x80", {kBad, kBad, kBad, kBad, kBad}},
        {"lead byte 0xFF", "a\xFF", {U'a', kBad}},
        {"two-byte form cut off", "a\xC3", {U'a', kBad}},
        {"three-byte form cut off", "\xE4\xB8", {kBad}},
        {"four-byte form cut off", "\xF0\x9F\x98", {kBad}},
        {"broken by an ASCII byte", "\xE4\xB8" "a", {kBad, U'a'}},
        {"broken by a new lead byte", "\xC3\xC3\xB1", {kBad, U'ñ'}},
        {"overlong slash in two bytes", "\xC0\xAF", {kBad}},
        {"overlong in two bytes, the largest", "\xC1\xBF", {kBad}},
        {"overlong slash in three bytes", "\xE0\x80\xAF", {kBad}},
        {"overlong slash in four bytes", "\xF0\x80\x80\xAF", {kBad}},
        {"the first surrogate", "\xED\xA0\x80", {kBad}},
        {"the last surrogate", "\xED\xBF\xBF", {kBad}},
        {"just above U+10FFFF", "\xF4\x90\x80\x80", {kBad}},
        {"lead byte 0xF5", "\xF5\x80\x80\x80", {kBad}},
        {"the largest two-byte lead's last value", "\xDF\xBF", {U'\u07FF'}},
        {"just below the surrogates", "\xED\x9F\xBF", {U'\uD7FF'}},
        {"just above the surrogates", "\xEE\x80\x80", {U'\uE000'}},
        {"U+FFFD itself", "\xEF\xBF\xBD", {kBad}},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
        {"the three languages and an emoji", "ñ熊ç😀", {U'ñ', U'熊', U'ç', U'😀'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.bytes), c.decoded);
        // A replacement in the expected text means bad input, except where the input itself
        // encodes U+FFFD.
        const bool valid = c.decoded.find(kBad) == std::u32string::npos || c.bytes == "\xEF\xBF\xBD";
        EXPECT_EQ(isValidUtf8(c.bytes), valid);
        // Valid text comes back byte for byte; bad bytes come back as U+FFFD.
        EXPECT_EQ(encodeUtf8(decodeUtf8(c.bytes)) == c.bytes, valid);
    }
}

TEST(Utf8, EncodingWritesNoSurrogateOrValueBeyondUnicode) {
    EXPECT_EQ(encodeUtf8(U"a\U0001F600"), "a\xF0\x9F\x98\x80");
    std::string out;
    // The first surrogate and the first value past U+10FFFF each become EF BF BD.
    appendUtf8(out, 0xD800);
    appendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace engine
