#pragma once
// Input of one board generation.
#include <cstdint>
#include <string>
#include <vector>

namespace zintaro::wordsearch {

struct BoardConfig {
    std::int32_t rowSize = 0;
    std::int32_t columnSize = 0;
    std::vector<std::string> words;       // UTF-8; the generator sorts this list, longest first
    std::vector<std::string> filterWords; // UTF-8; never readable on the board in any direction
    std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz"; // UTF-8 filler letters
    std::int64_t algoTimeoutInMilliseconds = 2000; // budget for repeated placement attempts
};

} // namespace zintaro::wordsearch
