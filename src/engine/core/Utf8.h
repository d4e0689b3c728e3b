#pragma once
// UTF-8 decoding and encoding: the one decoder every text of the program goes through, so a
// bad byte reads the same in a word list, a label and an emoji. Decoding never fails: each
// malformed sequence becomes one U+FFFD. Malformed are a byte that cannot begin a sequence
// (a continuation byte, 0xF8-0xFF), a sequence cut short or broken by a byte that is not a
// continuation byte (decoding goes on at that byte), and a whole sequence that spells an
// overlong form, a surrogate (U+D800-U+DFFF) or a value above U+10FFFF.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at text[i] (i below text.size()); moves i past the bytes it read.
char32_t decodeUtf8At(std::string_view text, std::size_t& i);
// Every code point of the text.
std::u32string decodeUtf8(std::string_view text);
// True when the text holds no malformed sequence.
bool isValidUtf8(std::string_view text);

// Appends the code point as UTF-8; a surrogate or a value above U+10FFFF as U+FFFD.
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(std::u32string_view cps);

} // namespace engine
