#pragma once
// The progress of a metered game, kept apart from the meters that show it: the round's share
// (the time left in the round, which a success turns into points) and the overall share (the
// game is won when it is full). The games change it; the meters only display it. Both shares
// stay within 0..1, as a meter's fill does.
#include <algorithm>

namespace zintaro {

class GameProgress {
public:
    // The overall share counts as full from a hair below 1, so that amounts that add up to 1 on
    // paper (40 × 0.025, 5 × 0.2) win even though their float sum falls a little short.
    static constexpr float kWinAt = 1.0f - 1e-4f;

    GameProgress() = default;
    // A game without timed rounds (no round meter) keeps its round share at 0.
    explicit GameProgress(bool timedRounds, float overall = 0)
        : timed_(timedRounds), round_(timedRounds ? 1.0f : 0.0f), overall_(std::clamp(overall, 0.0f, 1.0f)) {}

    float round() const { return round_; }
    float overall() const { return overall_; }

    void setRound(float share) {
        if (timed_) round_ = std::clamp(share, 0.0f, 1.0f);
    }
    void addRound(float delta) { setRound(round_ + delta); }
    void setOverall(float share) { overall_ = std::clamp(share, 0.0f, 1.0f); }
    void addOverall(float delta) { setOverall(overall_ + delta); }

    bool won() const { return overall_ >= kWinAt; }
    // The win rule after a gain: true once the overall share has reached kWinAt, and from then on
    // it reads exactly 1 (a full meter).
    bool settleWin() {
        if (!won()) return false;
        overall_ = 1;
        return true;
    }

private:
    bool timed_ = true;
    float round_ = 1;
    float overall_ = 0;
};

} // namespace zintaro
