#pragma once
// The word-search save file: the controller's selections, the active mode, difficulty and
// category (as list indices), the board in play, the found words and the countdown, as one
// compact JSON document. Plain logic: text in, text out.
#include <cstdint>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/wordsearch/model/Board.h"

namespace zintaro::wordsearch {

struct SaveData {
    std::int32_t selectedModeIndex = 0;       // 0 when nothing is selected
    std::int32_t selectedDifficultyIndex = 0;
    std::int32_t activeModeIndex = -1;        // -1 when there is none
    std::int32_t activeDifficultyIndex = -1;
    std::int32_t activeCategoryIndex = -1;
    std::int32_t activeBoardState = 0;        // BoardState as its number
    std::int32_t activeSeqIndex = 0;
    float timeLeft = 0;
    std::vector<std::string> foundWords;      // in the order they were found
    std::optional<Board> activeBoard;         // written as the string "null" when absent
};

// How long the controller's lists are: a saved index must point into its list.
struct SaveLimits {
    std::int32_t modes = INT32_MAX;
    std::int32_t difficulties = INT32_MAX;
    std::int32_t categories = INT32_MAX;
};

class SaveFile {
public:
    static constexpr const char* kFileName = "/save_data.json";
    // Larger boards than this are taken for a damaged file.
    static constexpr std::int32_t kMaxBoardSide = 64;

    static std::string write(const SaveData& data);

    // The longest a countdown can be, either way, in seconds.
    static constexpr double kMaxSeconds = 1e9;

    // What the writer wrote, exactly, or nothing (and in error what failed): every member must
    // be there with the writer's type and a value the controller can use (indices inside their
    // lists, a known board state, a finite countdown), and the board must be consistent (its
    // grid as large as its size, each placement reading its word on the grid in its direction,
    // one placement per used word, every found word a used word, found once). A save that reads
    // is therefore written back unchanged.
    static std::optional<SaveData> read(std::string_view text, const SaveLimits& limits = {},
                                        std::string* error = nullptr);
};

} // namespace zintaro::wordsearch
