#pragma once
// The keys of the stored settings: every key the app keeps.
namespace zintaro::settingsKeys {

inline constexpr const char* kLanguage = "LANGUAGE";          // int, 1 when absent
inline constexpr const char* kDifficulty = "DIFICULTAD";      // int, 1 when absent
inline constexpr const char* kRateCount = "RATE_COUNT";       // int, 0 when absent: menu starts so far
inline constexpr const char* kFirstTime = "FIRST_TIME";       // int, 1 when absent
inline constexpr const char* kNextPuzzle = "GAME8_PUZZLES";   // int, 0 when absent: next puzzle picture
inline constexpr const char* kSoundVolume = "SoundVolume";    // float, 1.0 when absent: the Find game's volume

} // namespace zintaro::settingsKeys
