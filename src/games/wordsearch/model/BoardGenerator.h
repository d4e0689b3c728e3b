#pragma once
// Builds word-search boards: places words in the eight directions, keeps filter
// words from forming and fills the free cells with filler letters. Plain logic,
// callable synchronously on any thread; each generator owns its own random draws.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "games/wordsearch/model/Board.h"
#include "games/wordsearch/model/BoardConfig.h"
#include "games/wordsearch/model/FilterWords.h"

namespace zintaro::wordsearch {

class BoardGenerator {
public:
    // Milliseconds elapsed since the stopwatch started.
    using Stopwatch = std::function<std::int64_t()>;

    // What the fill does with a cell for which every filler letter forms a filter word.
    enum class StuckCell {
        FailBoard,  // the whole generation yields no board
        LeaveBlank, // the cell stays blank and the fill goes on
    };

    explicit BoardGenerator(std::uint64_t seed = engine::RandomGenerator::clockSeed());

    // The whole generation: sorts config.words (longest first), repeats placement
    // attempts until every word is placed or the time budget is spent, keeps the
    // earliest board with the most words and fills it. No board when the budget
    // is 0 or less, when a cell takes no filler letter, or when `stopRequested`
    // turns true (it is looked at before each attempt).
    std::optional<Board> generate(BoardConfig& config, const std::function<bool()>& stopRequested = {});

    // Places one word on the board (letters: the word as 16-bit units). On success
    // appends its placement and the word and returns true; on failure the board
    // is unchanged.
    bool placeWord(Board& board, const std::string& word, std::u16string_view letters, const FilterWords& filters);

    // Fills every blank cell in row-major order with filler letters drawn without
    // replacement per cell. Returns false only for StuckCell::FailBoard when a
    // cell takes no letter.
    bool fillBlanks(Board& board, std::u16string_view randomCharacters, const FilterWords& filters, StuckCell stuck);

    // Longest first by letters (16-bit units); the order among equal lengths is not fixed.
    static void sortLongestFirst(std::vector<std::string>& words);

    // Replaces the steady-clock stopwatch that generate starts (a test can count
    // attempts with it instead of waiting for real time).
    void setStopwatch(std::function<Stopwatch()> startStopwatch) { startStopwatch_ = std::move(startStopwatch); }
    Stopwatch startStopwatch() const { return startStopwatch_(); }

    // Placement attempts made by the last generate.
    int attempts() const { return attempts_; }

private:
    engine::RandomGenerator random_;
    std::function<Stopwatch()> startStopwatch_;
    int attempts_ = 0;
    std::vector<std::int32_t> candidates_; // scratch: start cells of the word being placed
    std::vector<std::int32_t> written_;    // scratch: cells the word being placed wrote
    std::u16string pool_;                  // scratch: filler letters left for one cell
};

} // namespace zintaro::wordsearch
