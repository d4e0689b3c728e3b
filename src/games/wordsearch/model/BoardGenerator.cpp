/*
 * Generation works in two phases: whole attempts at placing the words are repeated on fresh blank
 * boards, then only the best board has its blank cells filled. Placement and filling both write
 * letters first and ask the filter words afterwards, undoing the write when a filter word appears.
 * The random generator and the scratch lists belong to the object and are reused between calls, so
 * one generator must not be used by two threads at once.
 */
#include "games/wordsearch/model/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "games/wordsearch/model/Utf16.h"
#include "games/wordsearch/model/WordDirections.h"

namespace zintaro::wordsearch {
namespace {

constexpr std::string_view kEmptyWordWarning = "[WordSearch] One of the words what an empty string.";
constexpr std::string_view kNoFillerError =
    "[WordSearch] A random character could not be placed because all letters in the randomCharacters list create a "
    "word in filterWords.";

// Each call fixes a new start time, which the returned function keeps by value. The steady clock
// is used so that a change of the system time cannot stretch or cut the budget.
BoardGenerator::Stopwatch steadyStopwatch() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
}

} // namespace

BoardGenerator::BoardGenerator(std::uint64_t seed) : random_(seed), startStopwatch_(steadyStopwatch) {}

// Lengths are computed once per word and kept beside it, so the comparison does not count UTF-16
// units again. An accented letter stored as two UTF-8 bytes still counts as one.
void BoardGenerator::sortLongestFirst(std::vector<std::string>& words) {
    std::vector<std::pair<std::size_t, std::string>> keyed;
    keyed.reserve(words.size());
    for (auto& w : words) keyed.emplace_back(utf16Length(w), std::move(w));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = std::move(keyed[i].second);
}

std::optional<Board> BoardGenerator::generate(BoardConfig& config, const std::function<bool()>& stopRequested) {
    sortLongestFirst(config.words);
    // Runs parallel to config.words, so it must be built after the sort: letters[i] is the text of
    // words[i].
    std::vector<std::u16string> letters;
    letters.reserve(config.words.size());
    for (const auto& w : config.words) letters.push_back(toUtf16(w));
    const FilterWords filters(config.filterWords);
    const std::u16string fillers = toUtf16(config.randomCharacters);

    const Stopwatch elapsed = startStopwatch_();
    std::optional<Board> best;
    attempts_ = 0;
    for (;;) {
        if (stopRequested && stopRequested()) return std::nullopt;
        // Time is looked at only between attempts, so an attempt already begun runs to its end
        // even when it passes the budget.
        if (elapsed() >= config.algoTimeoutInMilliseconds) break;
        ++attempts_;
        Board board = Board::blank(config.rowSize, config.columnSize);
        for (std::size_t i = 0; i < config.words.size(); ++i) {
            if (letters[i].empty()) {
                engine::Log::warning(kEmptyWordWarning);
                continue;
            }
            placeWord(board, config.words[i], letters[i], filters);
        }
        // An earlier board wins a tie.
        if (best && best->usedWords.size() >= board.usedWords.size()) continue;
        // The first attempt is kept whatever it placed, so best is empty only when no attempt ran.
        // Later ones must place more words: after a board with 7, another 7 is dropped and an 8
        // replaces it.
        best = std::move(board);
        if (best->usedWords.size() == config.words.size()) break;
    }
    if (!best) return std::nullopt;
    if (!fillBlanks(*best, fillers, filters, StuckCell::FailBoard)) return std::nullopt;
    return best;
}

// Tries start cells in random order and, for each, the eight directions in random order, until one
// fits. Nothing is drawn twice, so false means that no start and direction works on the board as
// it stands.
bool BoardGenerator::placeWord(Board& board, const std::string& word, std::u16string_view letters,
                               const FilterWords& filters) {
    const auto length = static_cast<std::int32_t>(letters.size());
    if (length == 0) return false;
    auto& grid = board.boardCharacters;
    const std::int32_t rows = static_cast<std::int32_t>(grid.size());
    const std::int32_t cols = rows > 0 ? static_cast<std::int32_t>(grid[0].size()) : 0;

    candidates_.clear();
    // A start cell is stored as one number, row * cols + column: with 8 columns, row 2 and column
    // 3 give 19, and 19 / 8 and 19 % 8 give them back.
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c)
            if (grid[r][c] == Board::BlankChar || grid[r][c] == letters[0]) candidates_.push_back(r * cols + c);

    while (!candidates_.empty()) {
        // Draw a start cell and take it out of the candidates.
        const std::int32_t pick = random_.range(static_cast<std::int32_t>(candidates_.size()));
        const std::int32_t cell = candidates_[pick];
        // The last candidate fills the gap, which removes the drawn one without shifting the list;
        // their order does not matter.
        candidates_[pick] = candidates_.back();
        candidates_.pop_back();
        const std::int32_t row = cell / cols;
        const std::int32_t col = cell % cols;

        std::array<std::int32_t, 8> directions{0, 1, 2, 3, 4, 5, 6, 7};
        for (std::int32_t left = 8; left > 0; --left) {
            const std::int32_t j = random_.range(left);
            const WordDirection d = kWordDirections[directions[j]];
            // The last direction still open takes the drawn slot. If the first draw is slot 2,
            // direction 7 moves there and the next draw covers slots 0 to 6.
            directions[j] = directions[left - 1];

            // Checking the last letter is enough, as the start is on the board and the line is
            // straight. Five letters going right from column 4 end at column 8, which is outside 8
            // columns.
            const std::int32_t endRow = row + (length - 1) * d.row;
            const std::int32_t endCol = col + (length - 1) * d.col;
            if (endRow < 0 || endCol < 0 || endRow >= rows || endCol >= cols) continue;

            bool fits = true;
            for (std::int32_t k = 0; k < length && fits; ++k) {
                const char16_t here = grid[row + k * d.row][col + k * d.col];
                fits = here == Board::BlankChar || here == letters[k];
            }
            if (!fits) continue;

            // Write the free cells; cells already holding the letter are shared
            // with the word that put it there and are left alone on undo.
            written_.clear();
            for (std::int32_t k = 0; k < length; ++k) {
                char16_t& here = grid[row + k * d.row][col + k * d.col];
                if (here == Board::BlankChar) {
                    here = letters[k];
                    written_.push_back(k);
                }
            }
            bool filtered = false;
            if (!filters.empty()) {
                // A new filter word must pass through a cell just written, so checking along the
                // word finds it, including one that reads across the word.
                for (std::int32_t k = 0; k < length && !filtered; ++k)
                    filtered = filters.formsWordThrough(board, row + k * d.row, col + k * d.col);
            }
            if (filtered) {
                for (const std::int32_t k : written_) grid[row + k * d.row][col + k * d.col] = Board::BlankChar;
                continue;
            }
            board.wordPlacements.push_back(WordPlacement{word, Position{row, col}, d.row, d.col});
            board.usedWords.push_back(word);
            return true;
        }
    }
    return false;
}

// Filling goes cell by cell and never returns to an earlier one; each letter is checked against
// the letters present at that moment. On false the board stays partly filled.
bool BoardGenerator::fillBlanks(Board& board, std::u16string_view randomCharacters, const FilterWords& filters,
                                StuckCell stuck) {
    auto& grid = board.boardCharacters;
    for (std::int32_t r = 0; r < static_cast<std::int32_t>(grid.size()); ++r) {
        for (std::int32_t c = 0; c < static_cast<std::int32_t>(grid[r].size()); ++c) {
            if (grid[r][c] != Board::BlankChar) continue;
            // The pool starts full for every cell, so a letter refused here can still be used in
            // the next one.
            pool_.assign(randomCharacters);
            for (;;) {
                if (pool_.empty()) {
                    engine::Log::error(kNoFillerError);
                    if (stuck == StuckCell::FailBoard) return false;
                    grid[r][c] = Board::BlankChar;
                    break;
                }
                const std::int32_t pick = random_.range(static_cast<std::int32_t>(pool_.size()));
                grid[r][c] = pool_[pick];
                pool_[pick] = pool_.back();
                pool_.pop_back();
                if (filters.empty() || !filters.formsWordThrough(board, r, c)) break;
                grid[r][c] = Board::BlankChar; // the letter forms a filter word: free the cell again
            }
        }
    }
    return true;
}

} // namespace zintaro::wordsearch
