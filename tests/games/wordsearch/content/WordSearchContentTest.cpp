// The shipped word lists: every file loads cleanly in every language, and every category has
// enough words of the right lengths for every difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Storage.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/content/CategoryWords.h"
#include "games/wordsearch/content/FillerLetters.h"
#include "games/wordsearch/content/WordChoice.h"
#include "games/wordsearch/content/WordSearchContent.h"
#include "games/wordsearch/model/BoardGenerator.h"
#include "games/wordsearch/model/BoardInvariants.h"
#include "games/wordsearch/model/Utf16.h"
#include "support/TempDir.h"

namespace zintaro::wordsearch {
namespace {

// Language 1 is the one whose words must be Chinese characters; the tests below give it its own
// rules for letters, fillers and word lengths.
constexpr int kLanguages[] = {1, 2, 3};
// Every difficulty leaves this many words more than a board takes, so boards vary.
constexpr std::size_t kSpareWords = 3;


// The largest word length that any default difficulty accepts. The word lists are checked against
// this one limit, and the tests then narrow the words down for each difficulty.
std::int32_t longestAllowed() {
    std::int32_t longest = 0;
    for (const auto& d : WordSearchContent::defaultDifficulties()) longest = std::max(longest, d.maxWordLength);
    return longest;
}

// The checked words of a category, with no warning at all.
std::vector<std::string> cleanWords(const CategoryInfo& c, int language, const std::vector<std::string>& filters) {
    // ASSERT macros cannot be used in a function that returns a value, so a missing file is
    // recorded with EXPECT_TRUE and the explicit return keeps the empty result from being
    // dereferenced.
    const auto text = engine::Assets::read(c.wordsFileFor(language));
    EXPECT_TRUE(text) << c.wordsFileFor(language);
    if (!text) return {};
    const auto checked = CategoryWords::check(*text, c.nameFor(language), longestAllowed(), filters);
    // Each warning becomes a failure of the calling test, but the words are still returned, so one
    // run reports the problems of a list together.
    for (const auto& w : checked.warnings) ADD_FAILURE() << w;
    return checked.words;
}

TEST(WordSearchContentTest, FilterWordsAndFillerLettersForEveryLanguage) {
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        // The capture has to exist before the filter words are loaded, or lines logged during the
        // load would be missed.
        engine::LogCapture log;
        const auto filters = WordSearchContent::filterWordsFor(language);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_GE(filters.size(), 10u);
        // Converted to UTF-16 so that size() counts letters; in UTF-8 an accented letter would
        // count as two or more.
        const std::u16string filler = toUtf16(WordSearchContent::randomCharactersFor(language));
        EXPECT_GE(filler.size(), 26u);
        for (const auto& f : filters) {
            EXPECT_GE(utf16Length(f), 2u) << f; // a one-letter filter word would shut letters out of the fill
            // at least one filler letter does not continue a filter word, so no cell is ever stuck.
            EXPECT_LT(toUtf16(f).size(), filler.size());
        }
    }
}

// On the shipped lists, every character of a category's words is among that category's
// fillers, and an accented letter is no more common among the fillers than among the words'
// letters (give or take one entry).
TEST(WordSearchContentTest, FillersHideTheWordsLettersAmongTheirOwnKind) {
    for (int language : kLanguages) {
        const auto filters = WordSearchContent::filterWordsFor(language);
        for (const auto& category : WordSearchContent::defaultCategories()) {
            SCOPED_TRACE(category.wordsFileFor(language));
            const auto words = cleanWords(category, language, filters);
            const std::u16string filler = toUtf16(
                FillerLetters::forCategory(WordSearchContent::randomCharactersFor(language), words, language == 1));
            // Counts how often each character occurs across the category's words, with total as
            // the number of letters overall. This is the share that the fillers are measured
            // against.
            std::map<char16_t, int> inWords;
            int total = 0;
            for (const auto& w : words)
                for (char16_t c : toUtf16(w)) ++inWords[c], ++total;
            for (const auto& [c, n] : inWords) {
                const auto inFiller = static_cast<double>(std::count(filler.begin(), filler.end(), c));
                EXPECT_GE(inFiller, 1) << toUtf8(std::u16string(1, c));
                // Characters above z are the accented letters here. Plain letters are left out of
                // the upper limit and only have to be present among the fillers.
                if (language != 1 && c > u'z') {
                    // With 100 filler entries and a letter that makes up 2 of 50 word letters, the
                    // limit is 0.04 + 0.01 = 0.05, so at most five entries may be that letter. The
                    // extra entry leaves room for a rare letter whose exact share would be less
                    // than one entry.
                    EXPECT_LE(inFiller / static_cast<double>(filler.size()), static_cast<double>(n) / total + 1.0 / filler.size())
                        << toUtf8(std::u16string(1, c));
                }
            }
        }
    }
}

TEST(WordSearchContentTest, EveryCategoryHasEnoughWordsForEveryDifficulty) {
    const auto difficulties = WordSearchContent::defaultDifficulties();
    for (int language : kLanguages) {
        const auto filters = WordSearchContent::filterWordsFor(language);
        const std::u16string filler = toUtf16(WordSearchContent::randomCharactersFor(language));
        std::set<std::string> names;
        for (const auto& category : WordSearchContent::defaultCategories()) {
            SCOPED_TRACE(category.wordsFileFor(language));
            // insert reports false in second when the name is already in the set. The set is
            // created per language, so the same name may occur in two languages.
            EXPECT_TRUE(names.insert(category.nameFor(language)).second) << "names must differ";
            const auto words = cleanWords(category, language, filters);
            for (const auto& word : words) {
                for (const char16_t c : toUtf16(word)) {
                    if (language == 1) {
                        // A character outside the basic plane would arrive as two surrogate units.
                        // Both lie above 0x9FFF, so it fails here instead of silently taking two
                        // cells.
                        EXPECT_TRUE(c >= 0x4E00 && c <= 0x9FFF) << word << ": one Chinese character per cell";
                    } else {
                        // Lower case, precomposed, and every letter also a filler letter, so
                        // accented letters give no word away.
                        EXPECT_NE(filler.find(c), std::u16string::npos) << word;
                    }
                }
            }
            for (const auto& d : difficulties) {
                SCOPED_TRACE(d.difficultyName);
                std::set<std::size_t> lengths;
                // Counts the words short enough for this difficulty and collects their different
                // lengths. A difficulty with ten words per board, for example, needs at least 13
                // that fit, because kSpareWords is added.
                std::size_t fit = 0;
                for (const auto& w : words)
                    if (static_cast<std::int32_t>(utf16Length(w)) <= d.maxWordLength) {
                        ++fit;
                        lengths.insert(utf16Length(w));
                    }
                EXPECT_GE(fit, static_cast<std::size_t>(d.maxWords) + kSpareWords);
                // Language 1 is exempt: its categories may consist of words of a single length.
                if (language != 1) {
                    EXPECT_GE(lengths.size(), 2u) << "words of more than one length";
                }
            }
        }
    }
}

TEST(WordSearchContentTest, EveryCategoryMakesWholeBoardsAtEveryDifficulty) {
    engine::RandomGenerator random(2024);
    // The draw holds a reference to random, and the generator seeds further down come from the
    // same object. Adding or removing a draw therefore changes each later choice and board in this
    // test.
    const engine::RandomDraw draw = [&](int a, int b) { return random.range(a, b); };
    for (int language : kLanguages) {
        const auto content = WordSearchContent::forLanguage(language);
        for (const auto& category : content.categories) {
            const auto words = cleanWords(category, language, content.filterWords);
            for (const auto& d : content.difficulties) {
                SCOPED_TRACE(category.wordsFileFor(language) + " " + d.difficultyName);
                BoardConfig config = WordChoice::boardConfig(
                    d, WordChoice::choose(words, d.maxWordLength, d.maxWords, 3, draw), content.filterWords,
                    content.randomCharacters);
                // Fatal, because a short word list would make the comparison of placed and wanted
                // words below pass for a board that is not full.
                ASSERT_EQ(config.words.size(), static_cast<std::size_t>(d.maxWords));
                // generate() sorts the words of the config it is given, so the finished board is
                // compared with a copy made beforehand.
                const BoardConfig original = config;
                BoardGenerator generator(random.next());
                const auto board = generator.generate(config);
                ASSERT_TRUE(board);
                EXPECT_EQ(board->usedWords.size(), config.words.size());
                testing::expectSoundBoard(*board, original);
            }
        }
    }
}

TEST(WordSearchContentTest, TheControllerLoadsTheShippedContentWithoutAWarning) {
    // Declared before the runtime and so destroyed after it: the directory is still there while
    // the runtime and its storage are torn down.
    testsupport::TempDir data;
    engine::Runtime runtime;
    runtime.setStorage(std::make_unique<engine::Storage>(data.str()));
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        engine::LogCapture log;
        engine::GameObject* object = engine::GameObject::create("WordSearchController");
        // The object stays inactive while its components are added and applyTo fills the
        // controller. Activating it comes last, so the controller starts with its content in
        // place.
        object->setActive(false);
        object->addComponent<engine::AudioSource>();
        auto* controller = object->addComponent<WordSearchController>();
        WordSearchContent::forLanguage(language).applyTo(*controller, language);
        object->setActive(true);
        EXPECT_EQ(controller->allCategoryWords().size(), WordSearchContent::defaultCategories().size());
        // rfind with position 0 tests only for a prefix. The line about the save file location is
        // the one message allowed; anything else logged fails the test and is printed.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.rfind("[WordSearchController] Save file location: ", 0), 0u) << line;
        // Removed at once so that the next language starts without the previous controller.
        engine::GameObject::destroyImmediate(object);
    }
}

} // namespace
} // namespace zintaro::wordsearch
