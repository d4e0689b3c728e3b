#pragma once
// The board creator that needs no worker thread, for targets that run on one thread: a
// component on a scene object of its own that drives a FrameSlicedBoardCreation a slice per
// frame and calls back on the main thread. Interchangeable with BoardCreator::createBoard:
// same inputs, same callback. An unplaceable word ends only the attempt, and a cell that
// takes no filler letter is left blank.
#include <optional>

#include "engine/core/Component.h"
#include "games/wordsearch/model/Board.h"
#include "games/wordsearch/model/BoardConfig.h"
#include "games/wordsearch/model/BoardCreator.h"
#include "games/wordsearch/model/FrameSlicedBoardCreation.h"

namespace zintaro::wordsearch {

class FrameSlicedBoardCreator : public engine::Component {
public:
    // Makes a new scene object named "FrameSlicedBoardCreator" carrying the creator
    // and returns; the result arrives through the callback in a later frame.
    static FrameSlicedBoardCreator* createBoard(BoardConfig boardConfig, BoardCreator::OnBoardCompleted onBoardCompleted);

    // The work under way (for tests and diagnostics).
    const FrameSlicedBoardCreation* creation() const { return creation_ ? &*creation_ : nullptr; }

    void start() override;
    void update(float dt) override;

private:
    std::optional<FrameSlicedBoardCreation> creation_;
    BoardCreator::OnBoardCompleted onBoardCompleted_;
};

} // namespace zintaro::wordsearch
