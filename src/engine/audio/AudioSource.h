#pragma once
// A scene's sound player: one-shots with a volume, and a looping clip (music).
// Sounds are named clips of the synthesised sound set ("tap", "correct", "win", "music"…).
#include <string>

#include "engine/core/Component.h"

namespace engine {

using Sound = std::string;

class AudioSource : public Behaviour<AudioSource> {
public:
    float volume = 1.0f;
    Sound clip;          // for play()
    bool loop = false;
    bool playOnAwake = false;

    void playOneShot(const Sound& sound, float volumeScale = 1.0f);
    void play();         // clip, looping when loop is set (as music)
    void stop();
    bool isPlaying() const; // its looping clip is the music now
    void setVolume(float v);

    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool playing_ = false;
};

} // namespace engine
