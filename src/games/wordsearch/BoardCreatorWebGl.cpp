/*
 * Drives a frame-sliced board creation from a component's own life: createBoard stores the work
 * and the callback, start begins it, and each update advances it until frame() returns true.
 */
#include "games/wordsearch/BoardCreatorWebGl.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace zintaro {

BoardCreatorWebGl* BoardCreatorWebGl::createBoard(BoardConfig boardConfig,
                                                  BoardCreator::OnBoardCompleted onBoardCompleted) {
    auto* creator = engine::GameObject::create("BoardCreatorWebGl")->addComponent<BoardCreatorWebGl>();
    creator->creation_.emplace(std::move(boardConfig), engine::Random::generatorSeed());
    creator->onBoardCompleted_ = std::move(onBoardCompleted);
    return creator;
}

void BoardCreatorWebGl::start() {
    if (creation_) creation_->start(); // sorts the words and starts the timer
}

void BoardCreatorWebGl::update(float) {
    if (creation_) keepAnimating(); // the board is made a slice a frame
    if (!creation_ || !creation_->frame()) return;
    // Result and callback are moved to locals before the creation is reset and the object
    // destroyed. The callback runs last, and the empty creation_ stops any further update.
    std::optional<Board> board = std::move(creation_->result());
    BoardCreator::OnBoardCompleted done = std::move(onBoardCompleted_);
    creation_.reset();
    engine::GameObject::destroy(&gameObject());
    if (done) done(std::move(board));
}

} // namespace zintaro
