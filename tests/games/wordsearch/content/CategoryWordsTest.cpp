/*
 * Feeds word files and filter lists, given as string literals, to CategoryWords and compares what
 * comes back. check returns the usable words together with its warnings, so both lists are
 * compared whole, order included. readList returns just the lines it keeps and adds its warnings
 * to a vector the caller passes in.
 */
#include <gtest/gtest.h>

#include "games/wordsearch/content/CategoryWords.h"

namespace zintaro::wordsearch {
namespace {

// The rejected entry follows this prefix directly, so a blank line gives the prefix alone. The
// category in it has to match the one passed to check below.
const std::string kInvalid = "[WordSearchController] A category word is invalid and will not be used. Category: Animales, Word: ";

struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> words;
    std::vector<std::string> warnings;
};

TEST(CategoryWordsTest, FilesAreSplitAndCheckedEntryByEntry) {
    // A \x escape takes in every hex digit that follows it, so the text right after one must not
    // begin with 0-9 or a-f.
    const std::vector<Case> cases{
        {"trailing line feed leaves an empty entry", "gato\nperro\n", {"gato", "perro"}, {kInvalid}},
        {"carriage returns go", "gato\r\nperro\r\n", {"gato", "perro"}, {kInvalid}},
        {"byte-order mark is skipped", "\xEF\xBB\xBFgato\nperro", {"gato", "perro"}, {}},
        {"earlier duplicate goes", "gato\nperro\ngato", {"perro", "gato"}, {kInvalid + "gato"}},
        {"blank lines", "gato\n\n\nperro", {"gato", "perro"}, {kInvalid, kInvalid}},
        {"too short and too long", "oso\npez\nño\ncocodrilo\nelefante", {"oso", "pez", "elefante"},
         {kInvalid + "ño", kInvalid + "cocodrilo"}},
        {"spaces, tabs and non-breaking spaces", "oso polar\nleón\tmarino\nvaca\xC2\xA0marina\nvaca",
         {"vaca"}, {kInvalid + "oso polar", kInvalid + "león\tmarino", kInvalid + "vaca\xC2\xA0marina"}},
        {"a character outside 16 bits", "gato\xF0\x9F\x90\xB1\ngato", {"gato"}, {kInvalid + "gato\xF0\x9F\x90\xB1"}},
        {"filter word inside", "disputa\nmaleta", {"maleta"},
         {"[WordSearchController] A category word contains a filter word, it cannot be placed on a board. "
          "Category: Animales, Word: disputa, Filter Word: puta"}},
        {"filter word backwards", "otnot\nmaleta", {"maleta"},
         {"[WordSearchController] A category word contains a filter word read backwards, it cannot be placed on a "
          "board. Category: Animales, Word: otnot, Filter Word: tonto"}},
        {"invalid UTF-8", "gato\nca\xC3\nperro\xFF", {"gato"},
         {"[WordSearchController] A category word is not valid UTF-8 and will not be used. Category: Animales, "
          "Line: 2, Word: ca\xEF\xBF\xBD",
          "[WordSearchController] A category word is not valid UTF-8 and will not be used. Category: Animales, "
          "Line: 3, Word: perro\xEF\xBF\xBD"}},
        {"empty file", "", {}, {kInvalid}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a limit of 8, "elefante" (8 letters) stays and "cocodrilo" (9) goes. "ño" takes
        // three bytes but is two letters, so it is too short where "oso" passes.
        const auto result = CategoryWords::check(c.file, "Animales", 8, {"puta", "", "tonto"});
        EXPECT_EQ(result.words, c.words);
        EXPECT_EQ(result.warnings, c.warnings);
    }
}

TEST(CategoryWordsTest, ChineseWordsCountOneCellPerCharacter) {
    // The limit is 3 here: the first word has 3 characters (9 bytes) and fits, the second has 2
    // and is too short, the third has 4 and is too long.
    const auto result = CategoryWords::check("长颈鹿\n熊猫\n七星瓢虫", "动物", 3, {});
    EXPECT_EQ(result.words, (std::vector<std::string>{"长颈鹿"}));
    EXPECT_EQ(result.warnings.size(), 2u);
}

TEST(CategoryWordsTest, ListFilesDropBlankAndBrokenLines) {
    std::vector<std::string> warnings;
    // Unlike check, readList drops blank lines without a warning, so the one warning expected
    // comes from the line with the cut-off UTF-8 sequence.
    EXPECT_EQ(CategoryWords::readList("puta\r\n\nmi\xC3\nculo\n", "filter/es.txt", &warnings),
              (std::vector<std::string>{"puta", "culo"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("filter/es.txt"), std::string::npos);
}

} // namespace
} // namespace zintaro::wordsearch
