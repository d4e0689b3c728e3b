// The fillers of a board follow the category's own letters.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/wordsearch/content/FillerLetters.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {
namespace {

// Counts in UTF-16, where "ñ" or a Chinese character used here is one unit; in UTF-8 each takes
// several bytes.
int countOf(const std::string& filler, char16_t c) {
    const std::u16string f = toUtf16(filler);
    return static_cast<int>(std::count(f.begin(), f.end(), c));
}

TEST(FillerLetters, LettersComeAsOftenAsInTheWordsAndPlainOnesAlways) {
    const std::string set = "abcdefghijklmnñopqrstuvwxyzáéíóúü";
    // 23 letters, o 5, n 3, ñ 2 and ó 1 of them: their shares of 120 entries.
    const std::string filler = FillerLetters::forCategory(set, {"niño", "año", "sol", "ratón", "cielo", "uno"}, false);
    struct Case { char16_t letter; int count; };
    // Shares are rounded to nearest: o gives 5 * 120 / 23 = 26.09, so 26, and n gives 3 * 120 / 23
    // = 15.65, so 16. Plain letters missing from the words still get one entry, accented ones
    // none.
    for (const Case& k : {Case{u'o', 26}, Case{u'ñ', 10}, Case{u'ó', 5}, Case{u'n', 16}, Case{u'k', 1}, Case{u'z', 1},
                          Case{u'á', 0}, Case{u'ü', 0}}) {
        SCOPED_TRACE(toUtf8(std::u16string(1, k.letter)));
        EXPECT_EQ(countOf(filler, k.letter), k.count);
    }
}

TEST(FillerLetters, ChineseTakesTheWordsCharactersBesideTheCommonOnes) {
    const std::string filler = FillerLetters::forCategory("大小人口", {"长颈鹿", "大熊猫"}, true);
    for (char16_t c : toUtf16("大小人口长颈鹿熊猫")) EXPECT_EQ(countOf(filler, c), 1) << toUtf8(std::u16string(1, c));
    // Four set characters plus five new ones from the words make 9, since 大 is in both. With each
    // counted once above, this leaves no room for others.
    EXPECT_EQ(toUtf16(filler).size(), 9u);
}

TEST(FillerLetters, WithoutWordsTheSetIsUsedAsItIs) {
    EXPECT_EQ(FillerLetters::forCategory("abcñ", {}, false), "abcñ");
    EXPECT_EQ(FillerLetters::forCategory("大小", {}, true), "大小");
}

} // namespace
} // namespace zintaro::wordsearch
