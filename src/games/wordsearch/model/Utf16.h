#pragma once
// Conversion between the UTF-8 text of word lists and the 16-bit code units of
// the letter grid, through the engine's UTF-8 decoder: each bad sequence becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace zintaro::wordsearch {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Capitals for the Latin letters (a-z and the accented ones of Spanish and Portuguese);
// every other character as it is.
char16_t toUpperLetter(char16_t c);
std::string toUpperText(std::string_view utf8);

// Number of 16-bit code units toUtf16 would produce, without building the string.
std::size_t utf16Length(std::string_view utf8);

} // namespace zintaro::wordsearch
