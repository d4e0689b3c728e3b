/*
 * Makes a board through a type-erased task: the config goes in as std::any, and a Board or an
 * empty value comes out. generationTask does the work and delivery turns its output into the
 * caller's optional board.
 */
#include "games/wordsearch/BoardCreator.h"

#include <utility>

#include "games/wordsearch/AsyncTask.h"
#include "games/wordsearch/BoardGenerator.h"
#include "engine/core/Random.h"

namespace zintaro {

AsyncTaskRunner::Task BoardCreator::generationTask(std::uint64_t seed) {
    return [seed](std::any input, const AsyncTaskRunner::StopRequested& stopRequested) -> std::any {
        // The pointer form of any_cast gives null for a wrong type instead of throwing, so the
        // task returns empty and delivery reports nullopt.
        auto* config = std::any_cast<BoardConfig>(&input);
        if (!config) return {};
        BoardGenerator generator(seed);
        std::optional<Board> board = generator.generate(*config, stopRequested);
        if (!board) return {};
        return std::move(*board);
    };
}

AsyncTaskRunner::Callback BoardCreator::delivery(OnBoardCompleted onBoardCompleted) {
    return [done = std::move(onBoardCompleted)](std::any output) {
        if (!done) return;
        if (auto* board = std::any_cast<Board>(&output)) done(std::move(*board));
        else done(std::nullopt);
    };
}

void BoardCreator::createBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted) {
    // The seed is drawn here, before the task is launched, so the task itself never uses the
    // process-wide source.
    AsyncTask::launch(std::move(boardConfig), generationTask(engine::Random::generatorSeed()),
                     delivery(std::move(onBoardCompleted)));
}

void BoardCreator::createBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted, AsyncTaskRunner& runner,
                               std::uint64_t seed) {
    runner.run(std::move(boardConfig), generationTask(seed), delivery(std::move(onBoardCompleted)));
}

} // namespace zintaro
