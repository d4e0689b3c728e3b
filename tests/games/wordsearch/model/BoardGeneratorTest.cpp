/*
 * Tests the board generator directly, without threads or scenes. Each case fills a BoardConfig,
 * seeds a generator and checks the board, the number of attempts or the logged lines, with
 * expectSoundBoard covering the general rules of a finished board. Where attempts matter, a
 * counting stopwatch replaces real time, so a budget of 9 means nine attempts on any machine.
 * generate() sorts the config's words in place, so tests that need the list as it was given copy
 * the config first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "games/wordsearch/model/BoardGenerator.h"
#include "games/wordsearch/model/BoardInvariants.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {
namespace {

using testing::countingStopwatch;
using testing::expectSoundBoard;

// Both messages are compared whole with the captured log, so their wording has to follow the
// generator's exactly.
constexpr const char* kEmptyWordWarning = "[WordSearch] One of the words what an empty string.";
constexpr const char* kNoFillerError =
    "[WordSearch] A random character could not be placed because all letters in the randomCharacters list create a "
    "word in filterWords.";

// One set of test data per language. fillers is a plain string in which each letter is one choice
// for a free cell, and filters are the words that must not appear on a board.
struct Language {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> filters;
    std::string fillers;
};

const std::vector<Language>& Languages() {
    // Built on the first call and kept for the whole run, so references to its entries stay valid
    // in the tests. Some words contain a filter word of their own language, such as zebra with z
    // or coração with ã, and so cannot be placed while the filters are set.
    static const std::vector<Language> languages{
        {"english",
         {"cat", "dog", "horse", "zebra", "monkey", "giraffe", "elephant", "rabbit", "tiger", "lion", "panda",
          "koala", "crocodile", "owl", "butterfly"},
         {"bad", "ugly", "z"},
         "abcdefghijklmnopqrstuvwxyz"},
        {"spanish",
         {"niño", "año", "pingüino", "ñandú", "árbol", "camión", "corazón", "mariposa", "jirafa", "ratón", "león",
          "búho", "tiburón", "caracol", "pájaro"},
         {"feo", "mal", "ñu"},
         "abcdefghijklmnñopqrstuvwxyzáéíóú"},
        {"portuguese",
         {"coração", "ação", "maçã", "pão", "leão", "avião", "cão", "girafa", "macaco", "tubarão", "baleia",
          "borboleta", "pêssego", "limão", "mamão"},
         {"mau", "feia", "ã"},
         "abcdefghijklmnopqrstuvwxyzçãõâêôáéíóú"},
        {"chinese",
         {"熊猫", "长颈鹿", "大象", "老虎", "狮子", "兔子", "猴子", "斑马", "企鹅", "海豚", "蝴蝶", "小猫咪",
          "大熊猫宝宝", "鳄鱼", "猫头鹰"},
         {"笨蛋", "坏"},
         "的一是不了人我在有他这中大来上个国和们到说时要就出也会对能坏猫"},
    };
    return languages;
}

TEST(BoardGenerator, RandomBoardsKeepEveryInvariant) {
    // A fixed seed makes the 400 configs repeatable, and the run number also seeds the generator,
    // so the run printed in a failure identifies its board.
    std::mt19937 pick(12345);
    int fullyPlaced = 0;
    for (int run = 0; run < 400; ++run) {
        // The remainder cycles through the four languages, which gives each of them 100 runs.
        const Language& lang = Languages()[run % Languages().size()];
        BoardConfig config;
        config.rowSize = std::uniform_int_distribution<int>(5, 14)(pick);
        config.columnSize = std::uniform_int_distribution<int>(5, 14)(pick);
        // Words are drawn with repetition and the count may be 0, so empty lists and lists with
        // the same word twice are covered too.
        const int count = std::uniform_int_distribution<int>(0, 15)(pick);
        for (int i = 0; i < count; ++i)
            config.words.push_back(lang.words[std::uniform_int_distribution<size_t>(0, lang.words.size() - 1)(pick)]);
        config.filterWords = lang.filters;
        config.randomCharacters = lang.fillers;
        config.algoTimeoutInMilliseconds = 20;
        const BoardConfig original = config;

        BoardGenerator generator(run);
        // Together with the budget of 20 this limits a board to 20 attempts however slow the
        // machine is.
        generator.setStopwatch(countingStopwatch());
        const std::optional<Board> board = generator.generate(config);
        ASSERT_TRUE(board.has_value()) << lang.name << " run " << run;
        SCOPED_TRACE(std::string(lang.name) + " run " + std::to_string(run));
        expectSoundBoard(*board, original);
        // Every placed word came from the list, at most as often as it was listed.
        std::multiset<std::string> listed(original.words.begin(), original.words.end());
        for (const auto& w : board->usedWords) {
            auto it = listed.find(w);
            ASSERT_NE(it, listed.end()) << w;
            // Erasing by iterator removes a single copy. A word listed twice can be matched twice,
            // and a third use would fail the assertion above; erasing by value would drop both
            // copies at once.
            listed.erase(it);
        }
        fullyPlaced += board->usedWords.size() == original.words.size();
    }
    // Well below 400 on purpose: a list with a word that its own filters block cannot be fully
    // placed, and that is common with the Portuguese words containing ã.
    EXPECT_GT(fullyPlaced, 200); // most of these boards take all their words
}

TEST(BoardGenerator, PlacesAndReadsBackWordsOfEveryLanguage) {
    for (const Language& lang : Languages()) {
        BoardConfig config;
        config.rowSize = config.columnSize = 12;
        // No filter words are set here, so words such as coração can be placed, and on a 12 by 12
        // board all eight are expected.
        config.words.assign(lang.words.begin(), lang.words.begin() + 8);
        config.randomCharacters = lang.fillers;
        const BoardConfig original = config;
        BoardGenerator generator(7);
        const std::optional<Board> board = generator.generate(config);
        ASSERT_TRUE(board.has_value()) << lang.name;
        EXPECT_EQ(board->usedWords.size(), 8u) << lang.name;
        expectSoundBoard(*board, original);
    }
}

TEST(BoardGenerator, EmptyWordListGivesABoardOfFillerLettersInOneAttempt) {
    BoardConfig config;
    config.rowSize = 4;
    config.columnSize = 6;
    config.randomCharacters = "xyz";
    BoardGenerator generator(1);
    const std::optional<Board> board = generator.generate(config);
    ASSERT_TRUE(board.has_value());
    // With no words, nothing is missing after the first attempt, so the generator has no reason to
    // go on.
    EXPECT_EQ(generator.attempts(), 1);
    EXPECT_TRUE(board->usedWords.empty());
    EXPECT_TRUE(board->wordPlacements.empty());
    expectSoundBoard(*board, config);
}

// Places one word per board over 300 seeds and records its directions. A straight word needs its
// length in columns or in rows, a diagonal one needs it in both: eight letters on 3 rows and 8
// columns can only lie horizontally, and seven letters on 5 by 6 fit nowhere.
TEST(BoardGenerator, WordLengthDecidesWhichDirectionsFit) {
    struct Case {
        int rows, cols;
        std::string word;
        bool placed, horizontal, vertical, diagonal; // which kinds may occur
        bool allEight = false;                       // every direction is seen over the seeds
    };
    const Case cases[] = {
        {3, 8, "abcdefgh", true, true, false, false},
        {8, 3, "abcdefgh", true, false, true, false},
        {5, 8, "abcdef", true, true, true, false},
        {6, 6, "abcdef", true, true, true, true},
        {6, 6, "abc", true, true, true, true, true},
        {5, 6, "abcdefg", false, false, false, false},
    };
    for (const Case& c : cases) {
        std::set<std::pair<int, int>> seen;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            BoardConfig config;
            config.rowSize = c.rows;
            config.columnSize = c.cols;
            config.words = {c.word};
            config.algoTimeoutInMilliseconds = 3;
            BoardGenerator generator(seed);
            generator.setStopwatch(countingStopwatch());
            const auto board = generator.generate(config);
            ASSERT_TRUE(board.has_value());
            ASSERT_EQ(board->usedWords.size(), c.placed ? 1u : 0u) << c.rows << "x" << c.cols << " " << c.word;
            // A board without the word has no placement, so reading element 0 below would be out
            // of range.
            if (!c.placed) continue;
            const auto& p = board->wordPlacements[0];
            // A direction is a pair of steps. No vertical step means the word lies in a row, no
            // horizontal step means it lies in a column, and anything else is diagonal.
            const bool h = p.verticalDirection == 0, v = p.horizontalDirection == 0;
            EXPECT_TRUE(h ? c.horizontal : v ? c.vertical : c.diagonal) << c.rows << "x" << c.cols;
            seen.insert({p.verticalDirection, p.horizontalDirection});
        }
        // Backwards and upwards readings are drawn like the others.
        if (c.horizontal && !c.vertical) {
            // Both senses must turn up, left to right as {0, 1} and right to left as {0, -1}, and
            // nothing else.
            EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 1}, {0, -1}}));
        }
        if (c.allEight) {
            // With 300 seeds each of the eight directions comes up about 37 times if they are
            // equally likely, so a missing one points to a direction that is not drawn.
            EXPECT_EQ(seen.size(), 8u);
        }
    }
}

TEST(BoardGenerator, WordsMayShareOrLieInsideAgreeingLetters) {
    const std::vector<std::vector<std::string>> cases = {
        {"abcde", "bcd"}, // inside, same sense
        {"abcde", "dcb"}, // inside, against the sense
        {"abcde", "abcde"},
    };
    for (const auto& words : cases) {
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            // The board is a single row of five cells and the longest word goes first, so abcde
            // takes the whole row. The second word can be placed only on letters that are already
            // there, forwards or backwards.
            BoardConfig config;
            config.rowSize = 1;
            config.columnSize = 5;
            config.words = words;
            config.randomCharacters = "";
            BoardGenerator generator(seed);
            const auto board = generator.generate(config);
            ASSERT_TRUE(board.has_value()); // no free cell is left, so no filler is needed
            EXPECT_EQ(board->usedWords.size(), 2u);
            expectSoundBoard(*board, config);
        }
    }
}

// A word is refused if it contains a filter word in either reading direction, and the attempt
// count shows the cost: a refused word is tried again until the budget is gone.
TEST(BoardGenerator, FilterWordsBlockWordsThatContainThem) {
    struct Case {
        std::string word, filter;
        bool placed;
    };
    const Case cases[] = {
        {"xbadx", "bad", false},
        {"xdabx", "bad", false}, // backwards inside the word
        {"bad", "bad", false},
        {"cat", "CAT", true},    // case-sensitive
        {"cat", "", true},       // an empty filter word never matches
        {"cat", "dog", true},
    };
    for (const Case& c : cases) {
        BoardConfig config;
        config.rowSize = config.columnSize = 8;
        config.words = {c.word};
        config.filterWords = {c.filter};
        config.algoTimeoutInMilliseconds = 4;
        BoardGenerator generator(3);
        generator.setStopwatch(countingStopwatch());
        const auto board = generator.generate(config);
        ASSERT_TRUE(board.has_value());
        EXPECT_EQ(board->usedWords.size(), c.placed ? 1u : 0u) << c.word << " / " << c.filter;
        // The budget is 4 and each attempt costs 1 on the counting stopwatch, so a blocked word
        // takes four attempts, while a placed one ends the search after the first.
        EXPECT_EQ(generator.attempts(), c.placed ? 1 : 4);
        expectSoundBoard(*board, config);
    }
}

TEST(BoardGenerator, OneLetterFilterWordIsNeverAFillerLetter) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        BoardConfig config;
        config.rowSize = config.columnSize = 5;
        config.randomCharacters = "ab";
        config.filterWords = {"a"};
        BoardGenerator generator(seed);
        const auto board = generator.generate(config);
        ASSERT_TRUE(board.has_value());
        // Checks all 25 cells: with a filtered, only b is left as a filler.
        for (const auto& row : board->boardCharacters)
            for (char16_t ch : row) EXPECT_EQ(ch, u'b');
    }
}

TEST(BoardGenerator, CellWithoutAFittingFillerFailsTheBoard) {
    // fails tells whether filling the free cells must get stuck. In the last case it cannot: cc is
    // not a filter word, so c fits next to any letter, while with only a and b the third cell of
    // the 2 by 2 board touches one of each.
    struct Case {
        int rows, cols;
        std::vector<std::string> words;
        std::string fillers;
        std::vector<std::string> filters;
        bool fails;
    };
    const Case cases[] = {
        {3, 3, {}, "a", {"a"}, true},
        {3, 3, {}, "", {}, true},                     // no filler letters at all
        {1, 2, {}, "ab", {"aa", "ab", "ba", "bb"}, true}, // the second cell completes a filter word
        {1, 3, {"abc"}, "", {}, false},               // no free cell: no filler needed
        {2, 2, {}, "ab", {"aa", "bb"}, true},   // three cells touch each other; two letters cannot alternate
        {2, 2, {}, "abc", {"aa", "bb"}, false},
    };
    for (const Case& c : cases) {
        BoardConfig config;
        config.rowSize = c.rows;
        config.columnSize = c.cols;
        config.words = c.words;
        config.randomCharacters = c.fillers;
        config.filterWords = c.filters;
        // Created for each case and before generate(), so it holds the lines of that case only.
        engine::LogCapture log;
        BoardGenerator generator(5);
        const auto board = generator.generate(config);
        if (c.fails) {
            EXPECT_FALSE(board.has_value()) << c.rows << "x" << c.cols << " '" << c.fillers << "'";
            // Exactly one line is expected, so a board that cannot be filled must report the error
            // once and not once per cell or attempt.
            EXPECT_EQ(log.lines(), std::vector<std::string>{kNoFillerError});
        } else {
            ASSERT_TRUE(board.has_value());
            EXPECT_TRUE(log.lines().empty());
            expectSoundBoard(*board, config);
        }
    }
}

TEST(BoardGenerator, BudgetOfZeroOrLessMakesNoAttempt) {
    // The word would fit easily on this board, so the missing result comes from the budget alone.
    // A negative budget must behave like zero and not like an unlimited one.
    for (const std::int64_t budget : {std::int64_t{0}, std::int64_t{-5}}) {
        BoardConfig config;
        config.rowSize = config.columnSize = 8;
        config.words = {"cat"};
        config.algoTimeoutInMilliseconds = budget;
        BoardGenerator generator(1);
        EXPECT_FALSE(generator.generate(config).has_value());
        EXPECT_EQ(generator.attempts(), 0);
    }
}

// Links three numbers for each word list: attempts made, words placed and warnings logged. One
// word that cannot be placed is enough to use up the budget of 9, yet the board with the other
// word is still returned.
TEST(BoardGenerator, AttemptsStopOnceEveryWordIsPlacedElseUseTheWholeBudget) {
    struct Case {
        std::vector<std::string> words;
        int attempts;
        size_t placed;
        int warnings;
    };
    const Case cases[] = {
        {{"cat", "dog", "owl"}, 1, 3, 0},
        {{"cat", "abcdefghijk"}, 9, 1, 0}, // one word never fits
        {{"cat", ""}, 9, 1, 9},            // an empty entry is never placed, and warns in every attempt
    };
    for (const Case& c : cases) {
        BoardConfig config;
        config.rowSize = config.columnSize = 6;
        config.words = c.words;
        config.algoTimeoutInMilliseconds = 9;
        engine::LogCapture log;
        BoardGenerator generator(2);
        generator.setStopwatch(countingStopwatch());
        const auto board = generator.generate(config);
        ASSERT_TRUE(board.has_value());
        EXPECT_EQ(generator.attempts(), c.attempts);
        EXPECT_EQ(board->usedWords.size(), c.placed);
        // Builds a list of that many identical warnings, so both the number and the text of the
        // logged lines are checked, and 0 means an empty log.
        EXPECT_EQ(log.lines(), std::vector<std::string>(c.warnings, kEmptyWordWarning));
    }
}

TEST(BoardGenerator, SortsTheWordsInPlaceByLetterCount) {
    // "ñññ" has three letters but six bytes: letters decide, not bytes.
    std::vector<std::string> words = {"ab", "ñññ", "abcd", "熊猫宝宝宝", "a"};
    // Ordering by bytes would put ñññ with its six bytes before abcd with four, so the expected
    // list tells the two ways of counting apart.
    BoardGenerator::sortLongestFirst(words);
    EXPECT_EQ(words, (std::vector<std::string>{"熊猫宝宝宝", "abcd", "ñññ", "ab", "a"}));

    BoardConfig config;
    config.rowSize = config.columnSize = 8;
    config.words = {"ox", "horse", "cat"};
    BoardGenerator generator(4);
    ASSERT_TRUE(generator.generate(config).has_value());
    // Shows that generate() itself reorders the caller's config: after the call the words stand
    // longest first, not as they were entered.
    EXPECT_EQ(config.words, (std::vector<std::string>{"horse", "cat", "ox"}));
}

TEST(BoardGenerator, StopRequestEndsWithoutABoard) {
    BoardConfig config;
    config.rowSize = config.columnSize = 8;
    config.words = {"cat"};
    BoardGenerator generator(1);
    // The stop function answers true from the start, and no attempt is counted, so it has to be
    // asked before the first attempt and not only between attempts.
    EXPECT_FALSE(generator.generate(config, [] { return true; }).has_value());
    EXPECT_EQ(generator.attempts(), 0);
}

} // namespace
} // namespace zintaro::wordsearch
