#include "games/wordsearch/model/FrameSlicedBoardCreation.h"

#include <utility>

#include "engine/core/Log.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {

FrameSlicedBoardCreation::FrameSlicedBoardCreation(BoardConfig config, std::uint64_t seed)
    : config_(std::move(config)), generator_(seed) {}

void FrameSlicedBoardCreation::start() {
    if (started_) return;
    started_ = true;
    BoardGenerator::sortLongestFirst(config_.words);
    letters_.clear();
    for (const auto& w : config_.words) letters_.push_back(toUtf16(w));
    filters_ = FilterWords(config_.filterWords);
    fillers_ = toUtf16(config_.randomCharacters);
    timer_ = generator_.startStopwatch();
}

bool FrameSlicedBoardCreation::frame() {
    if (done_) return true;
    start();
    if (!forceStop_ && !budgetSpent()) {
        // The budget is looked at before every step, so a long attempt cannot carry the
        // generation past it: the frame that finds it spent stops stepping.
        for (int i = 0; i < kTries && !forceStop_ && !budgetSpent(); ++i) step();
        return false;
    }
    // An attempt cut short by the budget counts with the words it has placed so far.
    if (workingBoard_) endAttempt();
    if (board_) generator_.fillBlanks(*board_, fillers_, filters_, BoardGenerator::StuckCell::LeaveBlank);
    done_ = true;
    return true;
}

bool FrameSlicedBoardCreation::budgetSpent() const { return timer_() >= config_.algoTimeoutInMilliseconds; }

void FrameSlicedBoardCreation::step() {
    if (!workingBoard_) {
        workingBoard_ = Board::blank(config_.rowSize, config_.columnSize);
        wordIndex_ = 0;
    }
    if (wordIndex_ < config_.words.size()) {
        if (letters_[wordIndex_].empty()) {
            engine::Log::warning("[WordSearch] One of the words what an empty string.");
        } else if (!generator_.placeWord(*workingBoard_, config_.words[wordIndex_], letters_[wordIndex_], filters_)) {
            endAttempt(); // a word that fits nowhere ends this attempt
            return;
        }
        ++wordIndex_;
    }
    if (wordIndex_ >= config_.words.size()) endAttempt();
}

void FrameSlicedBoardCreation::endAttempt() {
    if (!board_ || board_->usedWords.size() < workingBoard_->usedWords.size()) {
        board_ = std::move(workingBoard_);
        if (board_->usedWords.size() == config_.words.size()) forceStop_ = true;
    }
    workingBoard_.reset();
}

} // namespace zintaro::wordsearch
