/*
 * Sums the active voices into one 16-bit buffer, each voice resuming at the position the last
 * mix() left. A null samples pointer marks a voice idle; stopping, finishing a fade and reaching
 * the end of an unlooped clip all reset the whole voice to that state.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>

namespace engine {
namespace {
int clampVolume(int volume) { return std::clamp(volume, 0, SoundMixer::kMaxVolume); }

void addScaled(int16_t* out, const int16_t* in, size_t count, int volume) {
    for (size_t i = 0; i < count; ++i) {
        // The product is formed in int before dividing: -3 at volume 64 gives -192 / 128 = -1.
        const int sum = out[i] + in[i] * volume / SoundMixer::kMaxVolume;
        out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
}
} // namespace

SoundMixer::SoundMixer(int channels, int voices)
    : channels_(std::max(channels, 1)), voices_(static_cast<size_t>(std::max(voices, 0))) {}

void SoundMixer::play(int voice, const Samples* samples, int volume, bool loop) {
    Voice& v = voices_.at(static_cast<size_t>(voice));
    v = Voice{};
    // The voice is already reset, so a rejected clip leaves it silent. A looping clip shorter than
    // a frame would keep mixVoice rewinding forever.
    if (!samples || samples->size() < static_cast<size_t>(channels_)) return;  // not one whole frame
    v.samples = samples;
    v.volume = clampVolume(volume);
    v.loop = loop;
}

void SoundMixer::stop(int voice) { voices_.at(static_cast<size_t>(voice)) = Voice{}; }

void SoundMixer::fadeOut(int voice, int frames) {
    Voice& v = voices_.at(static_cast<size_t>(voice));
    // A fade already under way keeps its ramp; a second call doesn't restart it.
    if (!v.samples || v.fadeFrames > 0) return;
    if (frames <= 0) {
        v = Voice{};
        return;
    }
    v.fadeFrames = v.fadeLeft = frames;
}

void SoundMixer::setVolume(int voice, int volume) { voices_.at(static_cast<size_t>(voice)).volume = clampVolume(volume); }

bool SoundMixer::playing(int voice) const { return voices_.at(static_cast<size_t>(voice)).samples != nullptr; }
bool SoundMixer::fading(int voice) const { return voices_.at(static_cast<size_t>(voice)).fadeFrames > 0; }
const SoundMixer::Samples* SoundMixer::samples(int voice) const { return voices_.at(static_cast<size_t>(voice)).samples; }

void SoundMixer::mix(int16_t* out, size_t frames) {
    std::fill(out, out + frames * static_cast<size_t>(channels_), int16_t{0});
    for (Voice& v : voices_)
        if (v.samples) mixVoice(v, out, frames);
}

void SoundMixer::mixVoice(Voice& v, int16_t* out, size_t frames) {
    const size_t perFrame = static_cast<size_t>(channels_);
    size_t frame = 0;
    while (frame < frames && v.samples) {
        const Samples& s = *v.samples;
        // While fading the volume steps once a frame; otherwise whole runs go at once.
        size_t run = std::min(frames - frame, (s.size() - v.position) / perFrame);
        if (v.fadeFrames > 0) run = std::min<size_t>(run, 1);
        // With two channels, a 5-sample clip at position 4 has half a frame left, so run is 0 and
        // that sample is dropped.
        if (run == 0) {  // the clip's end (or a trailing part frame)
            if (!v.loop) {
                v = Voice{};
                return;
            }
            v.position = 0;
            continue;
        }
        int volume = v.volume;
        // A 4-frame fade from volume 128 plays at 128, 96, 64 and 32, then the voice resets. A
        // looping clip may wrap meanwhile, as rewinding leaves fadeLeft alone.
        if (v.fadeFrames > 0) volume = volume * v.fadeLeft / v.fadeFrames;
        addScaled(out + frame * perFrame, s.data() + v.position, run * perFrame, volume);
        v.position += run * perFrame;
        frame += run;
        if (v.fadeFrames > 0 && --v.fadeLeft <= 0) {
            v = Voice{};
            return;
        }
    }
}

} // namespace engine
