#pragma once
// Reading a category's word file: one word per line, checked so that every word kept can lie
// on a board. Plain logic; the problems come back as log lines for the caller to write.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zintaro::wordsearch {

struct CategoryWordCheck {
    std::vector<std::string> words;    // the usable words, in file order
    std::vector<std::string> warnings; // one log line per dropped entry
};

class CategoryWords {
public:
    static constexpr std::int32_t kMinWordLength = 3;

    // Splits the file at line feeds (carriage returns are removed) and drops, each with a
    // warning: an entry that occurs again later (the last copy stays), one shorter than 3 or
    // longer than maxWordLength grid cells, one with a space or another blank or control
    // character, one that is not valid UTF-8 or needs two grid cells for one character, and
    // one that contains a filter word, forwards or backwards. A byte-order mark at the start is skipped.
    static CategoryWordCheck check(std::string_view fileText, const std::string& categoryName,
                                   std::int32_t maxWordLength, const std::vector<std::string>& filterWords);

    // The lines of a plain list file (filter words): carriage returns removed, blank lines and
    // lines that are not valid UTF-8 dropped (the latter with a warning naming the file).
    static std::vector<std::string> readList(std::string_view fileText, const std::string& fileName,
                                             std::vector<std::string>* warnings);

private:
    static std::vector<std::string> splitLines(std::string_view text);
};

} // namespace zintaro::wordsearch
