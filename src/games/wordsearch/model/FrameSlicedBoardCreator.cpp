/*
 * Spreads the making of one board over many frames. createBoard puts the job on a scene object of
 * its own, start begins it, and update advances it until frame() reports the end, then hands over
 * the result once.
 */
#include "games/wordsearch/model/FrameSlicedBoardCreator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace zintaro::wordsearch {

FrameSlicedBoardCreator* FrameSlicedBoardCreator::createBoard(BoardConfig boardConfig,
                                                  BoardCreator::OnBoardCompleted onBoardCompleted) {
    auto* creator = engine::GameObject::create("FrameSlicedBoardCreator")->addComponent<FrameSlicedBoardCreator>();
    creator->creation_.emplace(std::move(boardConfig), engine::Random::generatorSeed());
    creator->onBoardCompleted_ = std::move(onBoardCompleted);
    return creator;
}

void FrameSlicedBoardCreator::start() {
    if (creation_) creation_->start(); // sorts the words and starts the timer
}

void FrameSlicedBoardCreator::update(float) {
    if (creation_) keepAnimating(); // the board is made a slice a frame
    if (!creation_ || !creation_->frame()) return;
    // Result and callback move into locals because creation_ is emptied and the object destroyed
    // before the callback runs; the empty creation_ also stops a second report.
    std::optional<Board> board = std::move(creation_->result());
    BoardCreator::OnBoardCompleted done = std::move(onBoardCompleted_);
    creation_.reset();
    engine::GameObject::destroy(&gameObject());
    if (done) done(std::move(board));
}

} // namespace zintaro::wordsearch
