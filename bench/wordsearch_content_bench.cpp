// The word search's shipped content: reading and checking every word file of a language, and
// one board of the hardest difficulty from a real category, chosen as the controller does.
#include <benchmark/benchmark.h>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "games/wordsearch/content/CategoryWords.h"
#include "games/wordsearch/content/WordChoice.h"
#include "games/wordsearch/content/WordSearchContent.h"
#include "games/wordsearch/model/BoardGenerator.h"

namespace {

using namespace zintaro;
using namespace zintaro::wordsearch;

// The content list is loaded before the timing; reading the word files and checking them is what
// is measured.
static void BM_WordSearchLoadLanguage(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const auto content = WordSearchContent::forLanguage(language);
    for (auto _ : state) {
        std::size_t words = 0;
        for (const auto& c : content.categories) {
            // Read again in each iteration on purpose, so file access is part of the cost; a file
            // that cannot be read is checked as empty text.
            const auto text = engine::Assets::read(c.wordsFileFor(language));
            words += CategoryWords::check(text ? *text : "", c.categoryName, 10, content.filterWords).words.size();
        }
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_WordSearchLoadLanguage)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// The words are read and checked once, outside the timing. Each iteration then chooses words,
// builds the config and generates a board.
static void BM_WordSearchHardestBoard(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const auto content = WordSearchContent::forLanguage(language);
    // Relies on the difficulties being listed from easiest to hardest, with at least one present;
    // the reference stays valid only while content lives.
    const DifficultyInfo& hardest = content.difficulties.back();
    const auto& category = content.categories.front();
    const auto text = engine::Assets::read(category.wordsFileFor(language));
    const auto words = CategoryWords::check(text ? *text : "", "", hardest.maxWordLength, content.filterWords).words;
    // Seeded once outside the loop: iterations get different boards, while each run repeats the
    // same sequence.
    engine::RandomGenerator random(7);
    const engine::RandomDraw draw = [&](int a, int b) { return random.range(a, b); };
    for (auto _ : state) {
        BoardConfig config = WordChoice::boardConfig(
            hardest, WordChoice::choose(words, hardest.maxWordLength, hardest.maxWords, 3, draw), content.filterWords,
            content.randomCharacters);
        // Drawn from the same stream as the word choice, so it must stay after it for the sequence
        // to repeat.
        BoardGenerator generator(random.next());
        benchmark::DoNotOptimize(generator.generate(config));
    }
}
BENCHMARK(BM_WordSearchHardestBoard)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

} // namespace
