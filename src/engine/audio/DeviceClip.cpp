/*
 * Converts a mono 16-bit clip to the device's rate and channel count with one SDL conversion over
 * a scratch buffer.
 */
#include "engine/audio/DeviceClip.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::optional<SoundMixer::Samples> toDeviceFormat(const PcmClip& clip, int rate, int channels, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, AUDIO_S16SYS, static_cast<Uint8>(channels), rate) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const size_t inBytes = clip.samples.size() * sizeof(int16_t);
    // The clip is already mono at this rate, so its samples are returned unchanged.
    if (!cvt.needed) return clip.samples;
    // The converter works in place in a buffer len_mult times the input.
    std::vector<Uint8> buffer(inBytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), clip.samples.data(), inBytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // len_cvt counts bytes actually produced, which can be fewer than the buffer holds: 100 mono
    // samples made stereo at the same rate give 400 bytes, 200 samples.
    SoundMixer::Samples out(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    return out;
}

} // namespace engine
