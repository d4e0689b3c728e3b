#pragma once
// The program's sound set, synthesised in code: no sample files.
//
// Every sound is mono 16-bit PCM at 44100 Hz, made on demand by its stable name.
// Effects peak at about -3 dBFS, the music at about -9 dBFS. The output is the
// same on every call and every machine (the noise generator has a fixed seed).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kSoundSampleRate = 44100;

struct PcmClip {
    int sampleRate = kSoundSampleRate;
    std::vector<int16_t> samples;

    bool empty() const { return samples.empty(); }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

// The names synthesizeSound() knows, in a fixed order:
//   "tap", "correct", "wrong", "tick", "win", "lose", "whoosh", "unlock", "flip", "pop",
//   "music" (a seamless loop), "lang1", "lang2", "lang3" (the language flags), "notnow" (the
//   soft answer to a tap a game cannot take yet).
const std::vector<std::string>& soundNames();
bool hasSound(std::string_view name);
// True for the sounds meant to loop (the music).
bool isLoopingSound(std::string_view name);

// The clip of that name; an unknown name gives an empty clip and a warning line.
PcmClip synthesizeSound(std::string_view name);

// The same clip made a part at a time (a note, a filter pass: a few milliseconds each), for a
// loop that has no thread to make a long sound on. step() makes the next part and is true
// while more are left; then take() gives the clip synthesizeSound(name) gives.
class SoundMaker {
public:
    explicit SoundMaker(std::string_view name);
    ~SoundMaker();
    SoundMaker(SoundMaker&&) noexcept;
    SoundMaker& operator=(SoundMaker&&) noexcept;

    bool step();
    PcmClip take();

private:
    struct Making;
    std::unique_ptr<Making> making_;
    PcmClip clip_;
};

// The clip as a complete RIFF/WAVE file in memory (PCM, 16-bit, mono).
std::vector<uint8_t> wavBytes(const PcmClip& clip);
// Writes wavBytes(clip) to path; false (and a warning line) when the file cannot be written.
bool writeWav(const std::string& path, const PcmClip& clip);

} // namespace engine
