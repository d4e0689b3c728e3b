#include <gtest/gtest.h>

#include "games/wordsearch/content/SaveFile.h"

namespace zintaro::wordsearch {
namespace {

// A 2 × 3 board: "sol" along row 0, "oso" along row 1 read right to left.
Board smallBoard() {
    Board b = Board::blank(2, 3);
    b.boardCharacters = {{u's', u'o', u'l'}, {u'o', u's', u'o'}};
    b.usedWords = {"sol", "oso"};
    b.wordPlacements = {{"sol", {0, 0}, 0, 1}, {"oso", {1, 2}, 0, -1}};
    return b;
}

SaveData PlayingData() {
    SaveData d;
    d.selectedModeIndex = 2;
    d.selectedDifficultyIndex = 1;
    d.activeModeIndex = 2;
    d.activeDifficultyIndex = 1;
    d.activeCategoryIndex = 7;
    d.activeBoardState = 2;
    d.activeSeqIndex = 1;
    d.timeLeft = 12.5f;
    d.foundWords = {"sol"};
    d.activeBoard = smallBoard();
    return d;
}

TEST(SaveFileTest, WritesTheExactCompactFormat) {
    EXPECT_EQ(SaveFile::write(PlayingData()),
              R"({"SelectedModeIndex":2,"SelectedDifficultyIndex":1,"ActiveModeIndex":2,"ActiveDifficultyIndex":1,)"
              R"("ActiveCategoryIndex":7,"ActiveBoardState":2,"ActiveSeqIndex":1,"TimeLeft":12.5,"FoundWords":["sol"],)"
              R"("ActiveBoard":{"rowSize":2,"columnSize":3,"usedWords":["sol","oso"],)"
              R"("boardCharacters":[[115,111,108],[111,115,111]],"wordPlacements":[)"
              R"({"word":"sol","startingPosition":"0-0","verticalDirection":0,"horizontalDirection":1},)"
              R"({"word":"oso","startingPosition":"1-2","verticalDirection":0,"horizontalDirection":-1}]}})");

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
    d.activeBoard->boardCharacters[1][1] = u'熊';
    d.timeLeft = -3.1415927f;
    const auto back = SaveFile::read(SaveFile::write(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(SaveFile::write(*back), SaveFile::write(d));
    EXPECT_NEAR(back->timeLeft, d.timeLeft, 1e-6); // seven significant digits
    ASSERT_TRUE(back->activeBoard);
    EXPECT_EQ(back->activeBoard->boardCharacters, d.activeBoard->boardCharacters);
    EXPECT_EQ(back->activeBoard->wordPlacements[1].startingPosition.col, 2);
    EXPECT_EQ(back->activeBoard->wordPlacements[1].horizontalDirection, -1);

    const auto noBoard = SaveFile::read(R"({"ActiveBoardState":1,"FoundWords":["a"],"ActiveBoard":"null"})");
    ASSERT_TRUE(noBoard);
    EXPECT_FALSE(noBoard->activeBoard);
    EXPECT_EQ(noBoard->activeBoardState, 1);
    EXPECT_EQ(noBoard->foundWords, std::vector<std::string>{"a"});
    EXPECT_EQ(noBoard->activeModeIndex, 0); // missing numbers read as 0
}

TEST(SaveFileTest, RefusesDamagedDocuments) {
    const std::string good = SaveFile::write(PlayingData());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"board missing", R"({"ActiveBoardState":2})"},
        {"board is null, not \"null\"", R"({"ActiveBoard":null})"},
        {"rows do not match", replaced("\"rowSize\":2", "\"rowSize\":3")},
        {"columns do not match", replaced("[115,111,108]", "[115,111]")},
        {"zero size", replaced("\"rowSize\":2,\"columnSize\":3", "\"rowSize\":0,\"columnSize\":0")},
        {"huge size", replaced("\"rowSize\":2", "\"rowSize\":100000")},
        {"cell not a code", replaced("[115,111,108]", "[115,\"o\",108]")},
        {"cell out of range", replaced("[115,111,108]", "[115,70000,108]")},
        {"position malformed", replaced("\"0-0\"", "\"0:0\"")},
        {"position off the board", replaced("\"1-2\"", "\"1-7\"")},
        {"word runs off the board", replaced("\"horizontalDirection\":-1", "\"horizontalDirection\":1")},
        {"no direction", replaced("\"verticalDirection\":0,\"horizontalDirection\":1", "\"verticalDirection\":0,\"horizontalDirection\":0")},
        {"words and placements differ", replaced("[\"sol\",\"oso\"]", "[\"sol\"]")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(SaveFile::read(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace zintaro::wordsearch
