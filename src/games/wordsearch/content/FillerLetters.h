#pragma once
// The filler letters of one board, so the hidden words' letters are never the only ones of
// their kind on it. The generator draws every entry of the filler text alike, so a letter's
// share of the filler is how often it is repeated here.
#include <string>
#include <string_view>
#include <vector>

namespace zintaro::wordsearch {

class FillerLetters {
public:
    // About this many entries for a letter-weighted filler (Spanish, Portuguese).
    static constexpr int kWeightedLength = 120;

    // The filler for a board of a category, from the language's own set (randomCharacters):
    // - chinese: the set's common characters, each once, and every character of the
    //   category's words, so a word's characters also turn up among the fillers;
    // - otherwise: every letter of the set about as often as it is in the category's words;
    //   plain a–z at least once, so any letter may show, accented ones only as often as the
    //   words use them (a "ñ" in the filler as rare as in the words, none when no word has one).
    // With no words the set is used as it is.
    static std::string forCategory(std::string_view set, const std::vector<std::string>& words, bool chinese);
};

} // namespace zintaro::wordsearch
