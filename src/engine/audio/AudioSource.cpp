#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"

namespace engine {
namespace {
// The runtime's audio output (none: silent).
AudioOutput* outputOf(const Component& c) { return c.gameObject().runtime().services().find<AudioOutput>(); }


// The music player is one for the whole program: the source that started the tune last owns
// it, and only that source's stop or volume reaches it.
WeakRef<AudioSource>& musicOwner() {
    static WeakRef<AudioSource> owner;
    return owner;
}
} // namespace

void AudioSource::playOneShot(const Sound& sound, float volumeScale) {
    if (sound.empty()) {
        Log::warning(Log::cat("AudioSource on '", gameObject().name(), "': playOneShot without a sound"));
        return;
    }
    if (AudioOutput* out = outputOf(*this)) out->playOneShot(sound, volume * volumeScale);
}

void AudioSource::play() {
    if (clip.empty()) {
        Log::warning(Log::cat("AudioSource on '", gameObject().name(), "' has no clip to play"));
        return;
    }
    AudioOutput* out = outputOf(*this);
    if (!loop) {
        if (out) out->playOneShot(clip, volume);
        return;
    }
    if (out) out->playMusic(clip, volume);
    musicOwner().reset(this);
    playing_ = true;
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    if (musicOwner().get() != this) return;
    musicOwner().reset();
    if (AudioOutput* out = outputOf(*this)) out->stopMusic();
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (playing_ && musicOwner().get() == this)
        if (AudioOutput* out = outputOf(*this)) out->setMusicVolume(v);
}

bool AudioSource::isPlaying() const { return playing_ && musicOwner().get() == this; }

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

} // namespace engine
