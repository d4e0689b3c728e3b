/*
 * Checks that a saved game is written in one exact text form and is either read back faithfully or
 * refused with a reason. PlayingData and smallBoard build a sound save that the tests share as
 * their starting point. Its text is compared literally, read back, damaged in one chosen way per
 * case, and finally edited at random. Reads go through kLimits, which bounds the mode, difficulty
 * and category indices, so the sound save has to stay within those limits for the refusals to mean
 * anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "games/wordsearch/content/SaveFile.h"

namespace zintaro::wordsearch {
namespace {

// A 2 × 3 board: "sol" along row 0, "oso" along row 1 read right to left.
Board smallBoard() {
    Board b = Board::blank(2, 3);
    // The letters must spell the placed words, because read checks placements against the grid. A
    // change to a word here has to be made in the cells, usedWords and wordPlacements together.
    b.boardCharacters = {{u's', u'o', u'l'}, {u'o', u's', u'o'}};
    b.usedWords = {"sol", "oso"};
    // A placement holds the word, its start as row and column, then the vertical and horizontal
    // step. "oso" starts at column 2 and steps by -1, covering columns 2, 1 and 0.
    b.wordPlacements = {{"sol", {0, 0}, 0, 1}, {"oso", {1, 2}, 0, -1}};
    return b;
}

// The lists of the controller the saves come from: 3 modes, 2 difficulties, 8 categories.
const SaveLimits kLimits{3, 2, 8};

SaveData PlayingData() {
    SaveData d;
    // Mode 2, difficulty 1 and category 7 are the last valid indices under kLimits, so one more is
    // already out of range; the damage cases use this with mode 3 and category 8.
    d.selectedModeIndex = 2;
    d.selectedDifficultyIndex = 1;
    d.activeModeIndex = 2;
    d.activeDifficultyIndex = 1;
    d.activeCategoryIndex = 7;
    // State 2 needs a board: the same data with activeBoard reset is among the refused cases
    // below.
    d.activeBoardState = 2;
    d.activeSeqIndex = 1;
    // 12.5 has an exact binary form, so the written text can be compared literally without
    // rounding.
    d.timeLeft = 12.5f;
    d.foundWords = {"sol"};
    d.activeBoard = smallBoard();
    return d;
}

TEST(SaveFileTest, WritesTheExactCompactFormat) {
    // Cells are written as UTF-16 code numbers, such as 115 for 's', and a start position as the
    // text "row-column". The comparison is on raw text, so member order and the lack of spaces
    // count too.
    EXPECT_EQ(SaveFile::write(PlayingData()),
              R"({"SelectedModeIndex":2,"SelectedDifficultyIndex":1,"ActiveModeIndex":2,"ActiveDifficultyIndex":1,)"
              R"("ActiveCategoryIndex":7,"ActiveBoardState":2,"ActiveSeqIndex":1,"TimeLeft":12.5,"FoundWords":["sol"],)"
              R"("ActiveBoard":{"rowSize":2,"columnSize":3,"usedWords":["sol","oso"],)"
              R"("boardCharacters":[[115,111,108],[111,115,111]],"wordPlacements":[)"
              R"({"word":"sol","startingPosition":"0-0","verticalDirection":0,"horizontalDirection":1},)"
              R"({"word":"oso","startingPosition":"1-2","verticalDirection":0,"horizontalDirection":-1}]}})");

    // Covers the defaults: the selected indices start at 0 and the active ones at -1. An absent
    // board is written as the text "null", not as a JSON null, and read refuses the latter.
    // Accented letters stay as UTF-8 while quotes are escaped.
    SaveData none;
    none.timeLeft = -0.25f;
    none.foundWords = {"coração", "say \"hi\""};
    EXPECT_EQ(SaveFile::write(none),
              R"({"SelectedModeIndex":0,"SelectedDifficultyIndex":0,"ActiveModeIndex":-1,"ActiveDifficultyIndex":-1,)"
              R"("ActiveCategoryIndex":-1,"ActiveBoardState":0,"ActiveSeqIndex":0,"TimeLeft":-0.25,)"
              R"("FoundWords":["coração","say \"hi\""],"ActiveBoard":"null"})");
}

TEST(SaveFileTest, ReadsBackWhatItWrote) {
    SaveData d = PlayingData();
    // Puts a character beyond the Latin range into the middle of row 1. The used word and its
    // placement change with it in the next line, or the grid would no longer spell the word and
    // read would refuse the save.
    d.activeBoard->boardCharacters[1][1] = u'熊';
    d.activeBoard->usedWords[1] = d.activeBoard->wordPlacements[1].word = "o熊o";
    d.timeLeft = -3.1415927f;
    const auto back = SaveFile::read(SaveFile::write(d), kLimits);
    ASSERT_TRUE(back);
    // Comparing the two texts covers each member that write puts out, without needing an equality
    // operator on SaveData.
    EXPECT_EQ(SaveFile::write(*back), SaveFile::write(d));
    EXPECT_NEAR(back->timeLeft, d.timeLeft, 1e-6); // seven significant digits
    // Stops the test here if the board is missing, since the lines below dereference it.
    ASSERT_TRUE(back->activeBoard);
    EXPECT_EQ(back->activeBoard->boardCharacters, d.activeBoard->boardCharacters);
    EXPECT_EQ(back->activeBoard->wordPlacements[1].startingPosition.col, 2);
    EXPECT_EQ(back->activeBoard->wordPlacements[1].horizontalDirection, -1);

    // State 1 is valid without a board, and the active indices keep their default of -1, which
    // read accepts as well.
    SaveData generating;
    generating.activeBoardState = 1;
    generating.foundWords = {"a"};
    const auto noBoard = SaveFile::read(SaveFile::write(generating), kLimits);
    ASSERT_TRUE(noBoard);
    EXPECT_FALSE(noBoard->activeBoard);
    EXPECT_EQ(noBoard->activeBoardState, 1);
    EXPECT_EQ(noBoard->foundWords, std::vector<std::string>{"a"}); // found words come back without a board too
}

TEST(SaveFileTest, RefusesDamagedDocuments) {
    const std::string good = SaveFile::write(PlayingData());
    // Edits a fresh copy of the sound save, at the first match only. If the pattern is not found,
    // replace throws std::out_of_range and the test fails, so a change in the format cannot
    // silently turn a case into an unedited save.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Patterns are chosen so that their first match is the intended place: "oso" followed by a
    // bracket matches the used words, not the placement. The renamed word case edits twice, and
    // the offset taken from the sound save still holds because "ojo" is as long as "oso"; the 13
    // characters replaced are the placement's opening up to the end of its word.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"a member missing", replaced(R"("ActiveSeqIndex":1,)", "")},
        {"a member it does not know", replaced(R"("TimeLeft")", R"("Extra":1,"TimeLeft")")},
        {"board is null, not \"null\"", replaced(R"("ActiveBoard":{)", R"("ActiveBoard":null,"x":{)")},
        {"the game in play without its board", SaveFile::write([] { SaveData d = PlayingData(); d.activeBoard.reset(); return d; }())},
        {"state as a text", replaced(R"("ActiveBoardState":2)", R"("ActiveBoardState":"2")")},
        {"state unknown", replaced(R"("ActiveBoardState":2)", R"("ActiveBoardState":5)")},
        {"mode as a list", replaced(R"("SelectedModeIndex":2)", R"("SelectedModeIndex":[2])")},
        {"mode as null", replaced(R"("ActiveModeIndex":2)", R"("ActiveModeIndex":null)")},
        {"mode past the list", replaced(R"("ActiveModeIndex":2)", R"("ActiveModeIndex":3)")},
        {"difficulty below -1", replaced(R"("ActiveDifficultyIndex":1)", R"("ActiveDifficultyIndex":-2)")},
        {"category past the list", replaced(R"("ActiveCategoryIndex":7)", R"("ActiveCategoryIndex":8)")},
        {"a fraction for an index", replaced(R"("ActiveSeqIndex":1)", R"("ActiveSeqIndex":1.5)")},
        {"sequence past the words", replaced(R"("ActiveSeqIndex":1)", R"("ActiveSeqIndex":3)")},
        {"countdown as a text", replaced(R"("TimeLeft":12.5)", R"("TimeLeft":"12.5")")},
        {"countdown beyond any game", replaced(R"("TimeLeft":12.5)", R"("TimeLeft":1e300)")},
        {"found words as a text", replaced(R"(["sol"])", R"("sol")")},
        {"a found word not a text", replaced(R"(["sol"])", R"(["sol",3])")},
        {"a found word not on the board", replaced(R"(["sol"])", R"(["sol","qqqq"])")},
        {"a word found twice", replaced(R"(["sol"])", R"(["sol","sol"])")},
        {"rows do not match", replaced("\"rowSize\":2", "\"rowSize\":3")},
        {"columns do not match", replaced("[115,111,108]", "[115,111]")},
        {"zero size", replaced("\"rowSize\":2,\"columnSize\":3", "\"rowSize\":0,\"columnSize\":0")},
        {"huge size", replaced("\"rowSize\":2", "\"rowSize\":100000")},
        {"cell not a code", replaced("[115,111,108]", "[115,\"o\",108]")},
        {"cell a fraction", replaced("[115,111,108]", "[115,111.5,108]")},
        {"cell out of range", replaced("[115,111,108]", "[115,70000,108]")},
        {"position malformed", replaced("\"0-0\"", "\"0:0\"")},
        {"position off the board", replaced("\"1-2\"", "\"1-7\"")},
        {"word runs off the board", replaced("\"horizontalDirection\":-1", "\"horizontalDirection\":1")},
        {"no direction", replaced("\"verticalDirection\":0,\"horizontalDirection\":1", "\"verticalDirection\":0,\"horizontalDirection\":0")},
        {"a placement the grid does not read", replaced("\"verticalDirection\":0,\"horizontalDirection\":-1", "\"verticalDirection\":-1,\"horizontalDirection\":-1")},
        {"a placement's word differs from the used word", replaced("{\"word\":\"oso\"", "{\"word\":\"osa\"")},
        {"a used word renamed with its placement", replaced("\"oso\"]", "\"ojo\"]").replace(good.find("{\"word\":\"oso\""), 13, "{\"word\":\"ojo\"")},
        {"words and placements differ", replaced("[\"sol\",\"oso\"]", "[\"sol\"]")},
        {"a used word with no placement", replaced("[\"sol\",\"oso\"]", "[\"sol\",\"sol\"]")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(SaveFile::read(text, kLimits, &error));
        // A refusal has to explain itself, so an empty error text counts as a failure too.
        EXPECT_FALSE(error.empty());
    }
    // The control for the cases above: if the sound save were refused, they would pass for a
    // reason unrelated to their damage.
    EXPECT_TRUE(SaveFile::read(good, kLimits)) << "the unchanged save reads";
}

// A read either gives back exactly what the file says (written again, it is the same JSON, the
// countdown to a float's precision) or refuses with a reason: nothing is dropped or changed.
void expectResumedExactlyOrRefused(const std::string& text) {
    std::string error;
    const auto data = SaveFile::read(text, kLimits, &error);
    if (!data) {
        EXPECT_FALSE(error.empty()) << text;
        return;
    }
    // Parsed separately from read, so text that read accepts but the JSON library rejects throws
    // here and fails the test.
    nlohmann::json given = nlohmann::json::parse(text);
    nlohmann::json again = nlohmann::json::parse(SaveFile::write(*data));
    const double t = given["TimeLeft"].get<double>();
    // The tolerance is relative above 1 and absolute below it: 12.5 may differ by 0.0000125, while
    // 0.25 may differ by 0.000001.
    EXPECT_LE(std::fabs(again["TimeLeft"].get<double>() - t), 1e-6 * std::max(1.0, std::fabs(t))) << text;
    // The countdown was compared above with a tolerance, and its rounding would break the exact
    // comparison below.
    given.erase("TimeLeft");
    again.erase("TimeLeft");
    // JSON equality ignores member order and compares numbers by value, so an index given as 2.0
    // and written back as 2 still matches.
    EXPECT_EQ(given, again) << text;
}

// Random edits of a sound save, from a fixed seed: single characters changed, dropped or added
// anywhere, and values in the tree swapped for ones of other types and ranges, members dropped
// and added. None crashes; each is resumed exactly or refused.
TEST(SaveFileTest, RandomEditsAreResumedExactlyOrRefused) {
    const std::string good = SaveFile::write(PlayingData());
    // The fixed seed repeats the same edits on each run, so a failure can be reproduced and the
    // totals checked at the end stay stable.
    engine::RandomGenerator random(20240601);
    // Holds digits, JSON punctuation and the letters of null, true and false, so that edits can
    // disturb numbers and structure as well as words.
    const std::string kChars = "0123456789-+.eE\",:[]{}ntrufalsq x\\";
    // Both counters run over the two loops together, 3000 documents in total.
    int refused = 0, resumed = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string text = good;
        const int edits = 1 + random.range(3);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            // Drawn again for each edit because the length changes with every erase and insert.
            // Using the result as an index relies on range staying below its argument.
            const auto at = static_cast<std::size_t>(random.range(static_cast<std::int32_t>(text.size())));
            const char c = kChars[static_cast<std::size_t>(random.range(static_cast<std::int32_t>(kChars.size())))];
            switch (random.range(3)) {
            case 0: text[at] = c; break;
            case 1: text.erase(at, 1); break;
            default: text.insert(at, 1, c); break;
            }
        }
        SCOPED_TRACE(text);
        // The helper does the checking and returns nothing, so the text is read a second time
        // below just to count the outcome.
        expectResumedExactlyOrRefused(text);
        (SaveFile::read(text, kLimits) ? resumed : refused)++;
    }

    // Mixes types with values around known edges: 3 and 8 are the first mode and category past
    // kLimits, 65535 and 65536 lie on either side of the largest UTF-16 unit, and 2147483648 is
    // one more than a 32-bit signed integer holds.
    const std::vector<nlohmann::json> values = {0, 1, 2, -1, 3, 7, 8, 99, -2, 1.5, 2.0, 1e300, "2", "null", "", "sol",
                                                nullptr, true, nlohmann::json::array(), nlohmann::json::array({"sol"}),
                                                nlohmann::json::object(), 2147483648LL, 65535, 65536};
    // Every value's place in the document, as a JSON pointer.
    std::vector<nlohmann::json::json_pointer> places;
    // A std::function rather than a plain lambda, because the body has to call itself by name.
    const std::function<void(const nlohmann::json&, const nlohmann::json::json_pointer&)> walk =
        [&](const nlohmann::json& node, const nlohmann::json::json_pointer& at) {
            // A node is recorded before its children, which puts the root first in the list; the
            // edit loop depends on that.
            places.push_back(at);
            if (node.is_object())
                for (auto& [key, child] : node.items()) walk(child, at / key);
            if (node.is_array())
                for (std::size_t k = 0; k < node.size(); ++k) walk(node[k], at / k);
        };
    const nlohmann::json tree = nlohmann::json::parse(good);
    walk(tree, nlohmann::json::json_pointer());
    for (int i = 0; i < 1500; ++i) {
        // Each round edits a new copy, so the places collected from the untouched tree still exist
        // in it.
        nlohmann::json doc = tree;
        // Starts at 1 to skip the root, which has no parent to erase it from.
        const auto& at = places[static_cast<std::size_t>(random.range(1, static_cast<int>(places.size())))];
        const nlohmann::json& value = values[static_cast<std::size_t>(random.range(static_cast<int>(values.size())))];
        switch (random.range(3)) {
        case 0: doc[at] = value; break;
        // An object erases by key and an array by index, so the pointer's last token, a text, is
        // converted for arrays. The casts to void give both branches one type, as the two erase
        // calls return different ones. Dropping /ActiveBoard/boardCharacters/0/1, for example,
        // leaves two cells in a row where columnSize says 3.
        case 1: doc[at.parent_pointer()].is_object() ? void(doc[at.parent_pointer()].erase(at.back()))
                                                     : void(doc[at.parent_pointer()].erase(std::stoul(at.back())));
                break;
        default:
            // Objects gain an unknown member and arrays one more element; a plain value has
            // nothing to add to, so it is replaced as in case 0.
            if (doc[at].is_object()) doc[at]["extra"] = value;
            else if (doc[at].is_array()) doc[at].push_back(value);
            else doc[at] = value;
            break;
        }
        // dump writes members sorted by name, unlike SaveFile::write, so this loop also tries
        // documents whose members come in a different order.
        const std::string text = doc.dump();
        SCOPED_TRACE(text);
        expectResumedExactlyOrRefused(text);
        (SaveFile::read(text, kLimits) ? resumed : refused)++;
    }
    // Both ways are taken: the edits reach the checks, and harmless ones still read.
    EXPECT_GT(refused, 1000);
    // Without a minimum here, a read that refused nearly everything would still satisfy the
    // helper's checks.
    EXPECT_GT(resumed, 50);
}

} // namespace
} // namespace zintaro::wordsearch
