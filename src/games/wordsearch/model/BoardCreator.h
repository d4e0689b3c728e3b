#pragma once
// Starts one board generation on a worker thread and delivers the finished
// board, or no board when generation failed, on the main thread, exactly once.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/AsyncTaskRunner.h"
#include "games/wordsearch/model/Board.h"
#include "games/wordsearch/model/BoardConfig.h"

namespace zintaro::wordsearch {

class BoardCreator {
public:
    using OnBoardCompleted = std::function<void(std::optional<Board>)>;

    // Starts one generation on a worker thread through a new "AsyncTask" scene
    // object and returns at once. Later, on the main thread and exactly once,
    // the callback gets the board, or no board when generation failed; nothing
    // is delivered if that scene object is destroyed first. The worker's random
    // draws are seeded from the process-wide source here, on the main thread.
    static void createBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted);

    // Runs the generation on a runner the caller polls once per frame. The
    // configuration is the worker's own copy, so the caller's lists are never
    // touched while it runs.
    static void createBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted, engine::AsyncTaskRunner& runner,
                            std::uint64_t seed);

    // The generation as a task: a BoardConfig in, a Board (or nothing) out. It
    // stops early, with nothing, when the runner no longer wants the result.
    static engine::AsyncTaskRunner::Task generationTask(std::uint64_t seed);

    // The finishing callback: passes a Board on, and no board for any other output.
    static engine::AsyncTaskRunner::Callback delivery(OnBoardCompleted onBoardCompleted);
};

} // namespace zintaro::wordsearch
