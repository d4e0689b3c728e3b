#pragma once
// The board creator that needs no worker thread: a component on a scene object
// of its own that spreads the placement attempts over frames, a fixed number
// of steps per frame, and calls back on the main thread. Interchangeable with
// BoardCreator::createBoard: same inputs, same callback. An unplaceable word
// ends only the attempt, and a cell that takes no filler letter is left blank.
#include <optional>

#include "engine/core/Component.h"
#include "games/wordsearch/Board.h"
#include "games/wordsearch/BoardConfig.h"
#include "games/wordsearch/BoardCreator.h"
#include "games/wordsearch/FrameSlicedBoardCreation.h"

namespace zintaro {

class BoardCreatorWebGl : public engine::Component {
public:
    static constexpr char16_t BlankChar = Board::BlankChar;
    static constexpr int kTries = FrameSlicedBoardCreation::kTries;

    // Makes a new scene object named "BoardCreatorWebGl" carrying the creator
    // and returns; the result arrives through the callback in a later frame.
    static BoardCreatorWebGl* createBoard(BoardConfig boardConfig, BoardCreator::OnBoardCompleted onBoardCompleted);

    // The work under way (for tests and diagnostics).
    const FrameSlicedBoardCreation* creation() const { return creation_ ? &*creation_ : nullptr; }

    void start() override;
    void update(float dt) override;

private:
    std::optional<FrameSlicedBoardCreation> creation_;
    BoardCreator::OnBoardCompleted onBoardCompleted_;
};

} // namespace zintaro
