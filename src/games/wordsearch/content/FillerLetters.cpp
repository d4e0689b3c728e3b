/*
 * Counts the letters of a category's words and builds from them the text that filler letters are
 * drawn from, either as a plain union of characters or with each letter repeated by its share.
 */
#include "games/wordsearch/content/FillerLetters.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {

std::string FillerLetters::forCategory(std::string_view set, const std::vector<std::string>& words, bool chinese) {
    const std::u16string own = toUtf16(set);
    std::u16string letters; // the set's letters, each once, in their order
    for (char16_t c : own)
        if (letters.find(c) == std::u16string::npos) letters += c;

    std::map<char16_t, int> counts;
    int total = 0;
    for (const std::string& word : words)
        for (char16_t c : toUtf16(word)) {
            ++counts[c];
            ++total;
        }
    // Also keeps the division by total below from dividing by zero.
    if (total == 0) return std::string(set);

    std::u16string filler;
    if (chinese) {
        filler = letters;
        // The map runs in order of character code, so the same words give the same filler text.
        for (const auto& [c, n] : counts)
            if (filler.find(c) == std::u16string::npos) filler += c;
        return toUtf8(filler);
    }
    for (char16_t c : letters) {
        const auto found = counts.find(c);
        const int n = found == counts.end() ? 0 : found->second;
        // With 300 letters in all, one seen 30 times gets 30 * 120 / 300 = 12 entries. One seen
        // once gets 0.4, rounded to 0, which the next line lifts to 1.
        int weight = static_cast<int>(std::lround(static_cast<double>(n) * kWeightedLength / total));
        if (n > 0 || (c >= u'a' && c <= u'z')) weight = std::max(weight, 1);
        filler.append(static_cast<std::size_t>(weight), c);
    }
    return toUtf8(filler);
}

} // namespace zintaro::wordsearch
