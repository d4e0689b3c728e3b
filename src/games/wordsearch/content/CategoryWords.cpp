/*
 * Cuts the raw text of a word or filter list into lines and keeps the usable ones, with a log line
 * giving the reason for a dropped entry. Both public methods use the same splitter, so the line
 * numbers in their warnings count from 1 over the whole text, blank lines included. The category
 * check runs its tests in a fixed order and an entry gets one warning, from the first test it
 * fails. UTF-8 validity comes first because the later tests work on the 16-bit form of the word.
 * No state is kept between calls.
 */
#include "games/wordsearch/content/CategoryWords.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Utf8.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {
namespace {

// U+FEFF as its three UTF-8 bytes; left in place they would become part of the first word.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Spaces, tabs and other control or blank characters never belong in a grid cell, and a
// character outside the 16-bit range would need two cells.
bool hasUnfitCharacter(std::u16string_view letters) {
    // The loop sees 16-bit units, so a character beyond that range shows up as two surrogates
    // (0xD800 to 0xDFFF), and either one is enough to refuse the word. The no-break space 0xA0,
    // the wide space 0x3000 and a byte-order mark in mid-text (0xFEFF) are caught here too.
    for (const char16_t c : letters) {
        if (c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x3000 || c == 0xFEFF) return true;
        if (c >= 0xD800 && c <= 0xDFFF) return true;
    }
    return false;
}

// Returns a pointer into filterWords, good only while that vector is unchanged, or null when
// nothing matches. Empty filters are skipped because an empty string is found in every word and
// would drop them all. Bytes are compared exactly, so case matters.
const std::string* containedFilterWord(const std::string& word, const std::vector<std::string>& filterWords) {
    for (const auto& filter : filterWords)
        if (!filter.empty() && word.find(filter) != std::string::npos) return &filter;
    return nullptr;
}

std::string invalidLine(const std::string& category, const std::string& word) {
    return "[WordSearchController] A category word is invalid and will not be used. Category: " + category +
           ", Word: " + word;
}

} // namespace

// Gives at least one line: an empty text yields one empty string, and "AB\r\nCD\n" yields "AB",
// "CD" and a last empty one.
std::vector<std::string> CategoryWords::splitLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t lf = text.find('\n', from);
        std::string line(text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        if (lf == std::string_view::npos) break;
        from = lf + 1;
    }
    return lines;
}

CategoryWordCheck CategoryWords::check(std::string_view fileText, const std::string& categoryName,
                                       std::int32_t maxWordLength, const std::vector<std::string>& filterWords) {
    CategoryWordCheck result;
    const std::vector<std::string> entries = splitLines(fileText);
    std::unordered_map<std::string, std::size_t> lastIndex;
    // Later copies overwrite earlier ones, so the map ends with each entry's last index. For the
    // lines CAT, DOG, CAT it holds 2 for CAT, and the loop below drops the CAT at index 0.
    for (std::size_t i = 0; i < entries.size(); ++i) lastIndex[entries[i]] = i;

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (!engine::isValidUtf8(entry)) {
            result.warnings.push_back("[WordSearchController] A category word is not valid UTF-8 and will not be used. "
                                      "Category: " + categoryName + ", Line: " + std::to_string(i + 1) +
                                      ", Word: " + toUtf8(toUtf16(entry)));
            continue;
        }
        const std::u16string letters = toUtf16(entry);
        const auto length = static_cast<std::int64_t>(letters.size());
        // A blank line has length 0 and falls under the minimum, so it is dropped with a warning
        // like a short word.
        if (lastIndex[entry] != i || length < kMinWordLength || length > maxWordLength || hasUnfitCharacter(letters)) {
            result.warnings.push_back(invalidLine(categoryName, entry));
            continue;
        }
        if (const std::string* filter = containedFilterWord(entry, filterWords)) {
            result.warnings.push_back("[WordSearchController] A category word contains a filter word, it cannot be "
                                      "placed on a board. Category: " + categoryName + ", Word: " + entry +
                                      ", Filter Word: " + *filter);
            continue;
        }
        // The board is read in every direction, so a word whose letters spell a filter word
        // backwards can never be placed either.
        std::u16string reversed = letters;
        // Reversing unit by unit is correct because surrogates were refused above; otherwise the
        // halves of a pair would change places. With the filter TAB, the word BATH is dropped
        // here, since it reads HTAB backwards.
        std::reverse(reversed.begin(), reversed.end());
        if (const std::string* filter = containedFilterWord(toUtf8(reversed), filterWords)) {
            result.warnings.push_back("[WordSearchController] A category word contains a filter word read backwards, "
                                      "it cannot be placed on a board. Category: " + categoryName + ", Word: " +
                                      entry + ", Filter Word: " + *filter);
            continue;
        }
        result.words.push_back(entry);
    }
    return result;
}

std::vector<std::string> CategoryWords::readList(std::string_view fileText, const std::string& fileName,
                                                 std::vector<std::string>* warnings) {
    std::vector<std::string> out;
    const std::vector<std::string> lines = splitLines(fileText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Blank lines go without a warning, unlike in check, and repeated lines are kept.
        if (lines[i].empty()) continue;
        if (!engine::isValidUtf8(lines[i])) {
            // The caller may pass null for the warnings; the line is dropped all the same.
            if (warnings)
                warnings->push_back("[WordSearchController] A line of " + fileName + " is not valid UTF-8 and will "
                                    "not be used. Line: " + std::to_string(i + 1));
            continue;
        }
        out.push_back(lines[i]);
    }
    return out;
}

} // namespace zintaro::wordsearch
