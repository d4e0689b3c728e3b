#pragma once
// Where sounds go: the audio device (MixerAudio), or a recorder for headless runs and
// tests (RecordingAudio). Both take sounds by the names of the synthesised set
// (engine/audio/SoundSynth.h). Volumes are 0..1; anything outside is clamped, NaN is 0.
// Call from the main loop's thread.
#include "engine/audio/SoundSynth.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays a sound once, over whatever else is playing.
    virtual void playOneShot(const std::string& name, float volume) = 0;
    // Starts a looping sound from its beginning on the music player, replacing the one before.
    virtual void playMusic(const std::string& name, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Scales everything, music included.
    virtual void setMasterVolume(float volume) = 0;

    virtual float masterVolume() const = 0;
    virtual float musicVolume() const = 0;
    // The music asked for last, or empty once stopped.
    virtual std::string currentMusic() const = 0;
};

// One one-shot as it was played.
struct PlayedSound {
    std::string name;
    float volume = 1.0f;
    bool operator==(const PlayedSound&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PlayedSound& sound);

// Plays nothing and remembers everything: what a child would have heard, in order.
// A name the sound set does not have is still recorded, with the same warning
// (once a name) that the device gives.
class RecordingAudio final : public AudioOutput {
public:
    void playOneShot(const std::string& name, float volume) override;
    void playMusic(const std::string& name, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    float musicVolume() const override { return musicVolume_; }
    std::string currentMusic() const override { return music_; }

    const std::vector<PlayedSound>& oneShots() const { return oneShots_; }
    int count(std::string_view name) const;
    // How many times playMusic was called: a restart shows here, a kept tune does not.
    int musicStarts() const { return musicStarts_; }
    // Forgets the one-shots heard so far; the music and volumes stay.
    void clear() { oneShots_.clear(); }

private:
    void checkName(const std::string& name);

    std::vector<PlayedSound> oneShots_;
    std::set<std::string, std::less<>> warned_;
    std::string music_;
    float musicVolume_ = 1.0f;
    float master_ = 1.0f;
    int musicStarts_ = 0;
};

// The audio device: SDL's audio callback runs our own mixer (engine/audio/SoundMixer.h).
// Opens the device when made and closes it when destroyed; only one can hold the device at a
// time. 16 channels: the first is kept for the music (a looping clip, so the loop is
// seamless), the others take one-shots and, when all are busy, the oldest one-shot gives way.
//
// Clips are made on a worker thread and converted to the device's format once, on first use or
// on preload(), then kept. A sound asked for before it is ready plays as soon as it is
// (a one-shot only if still fresh, within a quarter second), so no call waits for synthesis.
//
// Without a device (SDL audio or the device fails to open), it logs one warning and
// every call does nothing. With SDL_AUDIODRIVER=dummy it runs as usual and nothing is heard.
class MixerAudio final : public AudioOutput {
public:
    using ClipSource = std::function<PcmClip(const std::string& name)>;
    static constexpr int kChannels = 16;

    // source makes a clip from a name; synthesizeSound when empty. It runs on the worker thread.
    explicit MixerAudio(ClipSource source = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playOneShot(const std::string& name, float volume) override;
    void playMusic(const std::string& name, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override;
    float musicVolume() const override;
    std::string currentMusic() const override;

    // False when there is no device: everything is a silent no-op.
    bool isOpen() const;
    // Asks the worker to make these sounds now, in this order (e.g. at start-up).
    void preload(const std::vector<std::string>& names = soundNames());
    // Waits until every sound asked for so far is made: for tests and loading screens.
    void finishLoading();
    // Made and kept (a name whose clip came out empty counts as made).
    bool isLoaded(const std::string& name) const;
    // Whether the current music is sounding now (no longer once it fades out on stopMusic).
    bool musicPlaying() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
