// Cost of the pure generators: word-search boards for the shipped difficulties,
// a Sudoku solution and puzzle, and mazes of the three game sizes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "games/maze/Maze.h"
#include "games/sudoku/SudokuBoard.h"
#include "games/wordsearch/model/BoardGenerator.h"
#include "games/wordsearch/model/FrameSlicedBoardCreation.h"

namespace {

using namespace zintaro;
using namespace zintaro::wordsearch;

// No word here is longer than 8 UTF-16 units, so the limits in kLevels turn none away.
const std::vector<std::string> kWords = {
    "elephant", "giraffe", "monkey", "rabbit", "turtle", "parrot", "zebra", "tiger", "horse", "panda",
    "koala", "mouse", "snake", "sheep", "camel", "whale", "shark", "eagle", "duck", "frog",
    "lion", "bear", "wolf", "goat", "deer", "fish", "crab", "seal", "cat", "dog"};
// Exactly 15 words, as many as the last level asks for: with fewer, LevelConfig would go round the
// pool again and add repeats.
const std::vector<std::string> kWordsEs = {
    "pingüino", "mariposa", "tiburón", "corazón", "caracol", "camión", "jirafa", "ratón", "pájaro", "ñandú",
    "árbol", "león", "búho", "niño", "oso"};
const std::vector<std::string> kFilters = {"poo", "caca", "feo", "bobo", "tonto"};

// rows, columns, words, longest word allowed
struct Level {
    int size;
    int words;
    // Equal to size in each level, so an allowed word fits along a row or column.
    int maxLength;
};
// The word-search benchmarks index this table with range(0), so their argument lists must stay
// within 0 to 3.
constexpr Level kLevels[] = {{8, 6, 8}, {10, 9, 10}, {12, 12, 12}, {14, 15, 14}};

// Picks the level's words by stepping through the pool 11 places at a time from a start that pick
// moves by 7. Since 11 shares no factor with 30 or 15, a full pass meets each word once. With pick
// 1 and the English pool the indexes run 7, 18, 29, 10: tiger, duck, dog, koala.
BoardConfig LevelConfig(const Level& level, const std::vector<std::string>& pool, std::uint64_t pick) {
    BoardConfig config;
    config.rowSize = config.columnSize = level.size;
    config.filterWords = kFilters;
    // The bound of two passes ends the loop when too few words fit, leaving the config short; an
    // empty pool never reaches the modulo.
    for (std::size_t i = 0; config.words.size() < static_cast<std::size_t>(level.words) && i < pool.size() * 2; ++i) {
        const std::string& w = pool[(pick * 7 + i * 11) % pool.size()];
        // Counted in UTF-16 units, not bytes: "pingüino" is 8 units but 9 bytes, and would miss
        // the 8-letter limit if bytes were counted.
        if (utf16Length(w) <= static_cast<std::size_t>(level.maxLength)) config.words.push_back(w);
    }
    return config;
}

// Seeds start at 1 in each run, so runs go through the same sequence of word lists and generator
// seeds. Building the config is part of the measured time.
void BM_WordSearchBoard(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    const auto& pool = state.range(1) ? kWordsEs : kWords;
    std::uint64_t seed = 1;
    std::int64_t attempts = 0, boards = 0, full = 0;
    for (auto _ : state) {
        BoardConfig config = LevelConfig(level, pool, seed);
        BoardGenerator generator(seed++);
        auto board = generator.generate(config);
        benchmark::DoNotOptimize(board);
        attempts += generator.attempts();
        ++boards;
        // A failed generation counts as not full; board is tested first because usedWords can be
        // read only when there is one.
        full += board && board->usedWords.size() == config.words.size();
    }
    state.counters["attempts/board"] = static_cast<double>(attempts) / static_cast<double>(boards);
    state.counters["all_words"] = static_cast<double>(full) / static_cast<double>(boards);
    state.SetLabel(std::to_string(level.size) + "x" + std::to_string(level.size) + " " +
                   std::to_string(level.words) + " words" + (state.range(1) ? " es" : " en"));
}
BENCHMARK(BM_WordSearchBoard)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Measures the whole creation, calling frame() until it reports the end, not the cost of a single
// frame. It uses the English words and the same seeds as BM_WordSearchBoard.
void BM_WordSearchBoardFrameSliced(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    std::uint64_t seed = 1;
    for (auto _ : state) {
        FrameSlicedBoardCreation creation(LevelConfig(level, kWords, seed), seed);
        ++seed;
        while (!creation.frame()) {
        }
        benchmark::DoNotOptimize(creation.result());
    }
    state.SetLabel(std::to_string(level.size) + "x" + std::to_string(level.size));
}
BENCHMARK(BM_WordSearchBoardFrameSliced)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The constructor does the work measured here, so a new board is made in each iteration. Seeding
// the shared generator first makes each run start from the same draws.
void BM_SudokuSolution(benchmark::State& state) {
    engine::Random::seed(42);
    std::int64_t attempts = 0, boards = 0;
    for (auto _ : state) {
        sudoku::SudokuBoard board;
        benchmark::DoNotOptimize(board.grid());
        attempts += board.attempts();
        ++boards;
    }
    state.counters["grids/solution"] = static_cast<double>(attempts) / static_cast<double>(boards);
}
BENCHMARK(BM_SudokuSolution)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One solution, made before the timing, serves every iteration, so only puzzle() is measured.
void BM_SudokuPuzzle(benchmark::State& state) {
    engine::Random::seed(42);
    sudoku::SudokuBoard board;
    const int difficulty = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(board.puzzle(difficulty));
}
BENCHMARK(BM_SudokuPuzzle)->DenseRange(1, 3)->Repetitions(5)->ReportAggregatesOnly(true);

// The same Maze object is generated again each time; its size must be set before the first
// generate().
void BM_Maze(benchmark::State& state) {
    engine::Random::seed(42);
    maze::Maze maze;
    maze.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    for (auto _ : state) {
        maze.generate();
        benchmark::DoNotOptimize(maze.getCell({0, 0}));
    }
}
BENCHMARK(BM_Maze)
    ->Args({7, 6})
    ->Args({13, 10})
    ->Args({25, 18})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
