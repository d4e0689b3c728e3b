#pragma once
// Board generation on the calling thread, spread over frames: each frame runs up
// to a fixed number of steps (one word placement each) while the time budget
// lasts. Same inputs and result as the threaded generation, with two differences:
// a word that cannot be placed ends the attempt, and a cell that takes no filler
// letter stays blank instead of failing the board. Plain logic; the scene
// component drives it once per frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/wordsearch/model/Board.h"
#include "games/wordsearch/model/BoardConfig.h"
#include "games/wordsearch/model/BoardGenerator.h"
#include "games/wordsearch/model/FilterWords.h"

namespace zintaro::wordsearch {

class FrameSlicedBoardCreation {
public:
    static constexpr int kTries = 100; // steps per frame

    explicit FrameSlicedBoardCreation(BoardConfig config, std::uint64_t seed = engine::RandomGenerator::clockSeed());

    // The first frame's set-up: sorts the words (longest first) and starts the timer.
    // frame() calls it when it has not been called.
    void start();

    // One frame. Either runs up to kTries steps, stopping early when the budget is
    // spent, or (in the first frame that starts with every word placed or with the
    // budget spent) ends the attempt under way, fills the best board and makes the
    // result ready. So the result is ready at most one frame after the budget ran
    // out. Returns true when the result is ready.
    bool frame();

    bool done() const { return done_; }
    // The result once done(): the best board, or none when no attempt was made.
    std::optional<Board>& result() { return board_; }

    const BoardConfig& Config() const { return config_; }
    bool attemptUnderWay() const { return workingBoard_.has_value(); }
    bool forceStop() const { return forceStop_; }

    // See BoardGenerator::setStopwatch; takes effect at start().
    void setStopwatch(std::function<BoardGenerator::Stopwatch()> startStopwatch) {
        generator_.setStopwatch(std::move(startStopwatch));
    }

private:
    void step();
    void endAttempt();
    bool budgetSpent() const;

    BoardConfig config_;
    BoardGenerator generator_;
    BoardGenerator::Stopwatch timer_;
    FilterWords filters_;
    std::vector<std::u16string> letters_;
    std::u16string fillers_;
    std::optional<Board> board_;
    std::optional<Board> workingBoard_;
    std::size_t wordIndex_ = 0;
    bool forceStop_ = false;
    bool started_ = false;
    bool done_ = false;
};

} // namespace zintaro::wordsearch
