#pragma once
// Mixes a few voices of 16-bit interleaved PCM into the device's buffer. Plain code with no
// device: the audio callback runs it under the device's lock, tests run it on a buffer.
//
// Each voice's samples are scaled by volume/128 (truncated toward zero) and added to what the
// voices before it left, clipped to 16 bits, voice 0 first: the arithmetic every sound was
// tuned with, so a clip at full volume comes out as it went in.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SoundMixer {
public:
    static constexpr int kMaxVolume = 128;
    using Samples = std::vector<int16_t>;

    // channels: samples per frame (interleaved, as the device takes them); voices: how many
    // sounds play at once.
    SoundMixer(int channels, int voices);

    int voices() const { return static_cast<int>(voices_.size()); }
    int channels() const { return channels_; }

    // Starts samples (not owned; they must outlive the voice) on a voice from their beginning,
    // replacing what it played. Volume is 0..kMaxVolume; a looping voice starts over seamlessly.
    void play(int voice, const Samples* samples, int volume, bool loop);
    void stop(int voice);
    // Ramps the voice's volume down to silence over this many frames, then stops it.
    void fadeOut(int voice, int frames);
    void setVolume(int voice, int volume);

    bool playing(int voice) const;
    bool fading(int voice) const;
    // What the voice plays, or nullptr once it stopped.
    const Samples* samples(int voice) const;

    // Writes frames frames: silence, then every playing voice added in order.
    void mix(int16_t* out, size_t frames);

private:
    struct Voice {
        const Samples* samples = nullptr;
        size_t position = 0;  // in samples
        int volume = kMaxVolume;
        bool loop = false;
        int fadeFrames = 0;   // the whole fade; 0 when not fading
        int fadeLeft = 0;
    };
    void mixVoice(Voice& voice, int16_t* out, size_t frames);

    int channels_;
    std::vector<Voice> voices_;
};

} // namespace engine
