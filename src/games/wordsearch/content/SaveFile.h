#pragma once
// The word-search save file: the controller's selections, the active mode, difficulty and
// category (as list indices), the board in play, the found words and the countdown, as one
// compact JSON document. Plain logic: text in, text out.
#include <cstdint>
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

class SaveFile {
public:
    static constexpr const char* kFileName = "/save_data.json";
    // Larger boards than this are taken for a damaged file.
    static constexpr std::int32_t kMaxBoardSide = 64;

    static std::string write(const SaveData& data);

    // Nothing (and the reason in error) when the text is not a JSON object or its board is
    // not a whole, consistent board (sizes, rows, character codes, placements on the grid).
    // Missing numbers read as 0 and missing lists as empty.
    static std::optional<SaveData> read(std::string_view text, std::string* error = nullptr);
};

} // namespace zintaro::wordsearch
