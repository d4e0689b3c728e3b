/*
 * Wraps board generation as a task that takes and returns std::any, and unwraps its output for the
 * caller's callback. Both createBoard overloads pair the same task and delivery; they differ in
 * what runs them and where the seed comes from.
 */
#include "games/wordsearch/model/BoardCreator.h"

#include <utility>

#include "engine/core/AsyncTask.h"
#include "engine/core/Random.h"
#include "games/wordsearch/model/BoardGenerator.h"

namespace zintaro::wordsearch {

engine::AsyncTaskRunner::Task BoardCreator::generationTask(std::uint64_t seed) {
    return [seed](std::any input, const engine::AsyncTaskRunner::StopRequested& stopRequested) -> std::any {
        // The pointer form of any_cast gives null for another type instead of throwing. The
        // pointer is not const because generate sorts the words in place.
        auto* config = std::any_cast<BoardConfig>(&input);
        if (!config) return {};
        BoardGenerator generator(seed);
        std::optional<Board> board = generator.generate(*config, stopRequested);
        if (!board) return {};
        // Returns a plain Board, not the optional, since the cast in delivery matches the exact
        // type.
        return std::move(*board);
    };
}

engine::AsyncTaskRunner::Callback BoardCreator::delivery(OnBoardCompleted onBoardCompleted) {
    return [done = std::move(onBoardCompleted)](std::any output) {
        if (!done) return;
        if (auto* board = std::any_cast<Board>(&output)) done(std::move(*board));
        else done(std::nullopt);
    };
}

void BoardCreator::createBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted) {
    engine::AsyncTask::launch(std::move(boardConfig), generationTask(engine::Random::generatorSeed()),
                     delivery(std::move(onBoardCompleted)));
}

void BoardCreator::createBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted, engine::AsyncTaskRunner& runner,
                               std::uint64_t seed) {
    runner.run(std::move(boardConfig), generationTask(seed), delivery(std::move(onBoardCompleted)));
}

} // namespace zintaro::wordsearch
