#pragma once
// What each difficulty of the hidden-object game plays: the grid step and scale of the
// pictures, the seconds of the first and of every later round, what a win adds to the overall
// meter, and the sets of catalogue pictures a round draws its pictures from.
#include <string>
#include <vector>

namespace zintaro::find {

struct DifficultyRules {
    float objectGap = 1;        // grid step and scale of the placed pictures
    float firstRoundSeconds = 15;
    float laterRoundSeconds = 15;
    float meterGain = 0.2f;     // added to the overall meter by a won round
};

// Difficulty 1, 2 or 3; any other value plays as 3.
DifficultyRules rulesFor(int difficulty);

// Taken from the overall meter by a round that runs out of time.
inline constexpr float kTimeoutLoss = 0.15f;

using PictureSet = std::vector<std::string>;

// The picture sets of a difficulty (catalogue names). A round takes one set: one of its
// pictures is hidden, the others fill the grid. At difficulty 1 every set holds pictures of
// clearly different colours and shapes; at 2 a set is one kind of thing (fruit, vehicles…)
// in many colours; at 3 a set is pictures of one colour or one shape (red fruit, animal
// faces), told apart only by a close look.
const std::vector<PictureSet>& pictureSetsFor(int difficulty);
// Every picture the sets of a difficulty use, each once, in the order the sets name them.
std::vector<std::string> setPictures(int difficulty);

} // namespace zintaro::find
