#include "games/wordsearch/BoardCreator.h"

#include <utility>

#include "games/wordsearch/AsyncTask.h"
#include "games/wordsearch/BoardGenerator.h"
#include "games/wordsearch/BoardRandom.h"

namespace zintaro {

AsyncTaskRunner::Task BoardCreator::GenerationTask(std::uint64_t seed) {
    return [seed](std::any input, const AsyncTaskRunner::StopRequested& stopRequested) -> std::any {
        auto* config = std::any_cast<BoardConfig>(&input);
        if (!config) return {};
        BoardGenerator generator(seed);
        std::optional<Board> board = generator.Generate(*config, stopRequested);
        if (!board) return {};
        return std::move(*board);
    };
}

AsyncTaskRunner::Callback BoardCreator::Delivery(OnBoardCompleted onBoardCompleted) {
    return [done = std::move(onBoardCompleted)](std::any output) {
        if (!done) return;
        if (auto* board = std::any_cast<Board>(&output)) done(std::move(*board));
        else done(std::nullopt);
    };
}

void BoardCreator::CreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted) {
    AsyncTask::Start(std::move(boardConfig), GenerationTask(BoardRandom::SeedFromProcessSource()),
                     Delivery(std::move(onBoardCompleted)));
}

void BoardCreator::CreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted, AsyncTaskRunner& runner,
                               std::uint64_t seed) {
    runner.Run(std::move(boardConfig), GenerationTask(seed), Delivery(std::move(onBoardCompleted)));
}

} // namespace zintaro
