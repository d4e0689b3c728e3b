#pragma once
// A synthesised clip in the audio device's own format (16-bit, its rate and channel count),
// converted once so the mixer only adds samples.
#include "engine/audio/SoundMixer.h"
#include "engine/audio/SoundSynth.h"

#include <optional>
#include <string>

namespace engine {

// The clip at rate Hz with channels interleaved channels, by SDL's own converter; nothing
// (and the converter's reason in error) when SDL cannot convert to that format.
std::optional<SoundMixer::Samples> toDeviceFormat(const PcmClip& clip, int rate, int channels, std::string& error);

} // namespace engine
