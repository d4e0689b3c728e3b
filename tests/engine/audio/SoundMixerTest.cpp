// The mixer the audio callback runs: every sound, alone and mixed, comes out exactly as the
// program played it before the mixer was its own (the hashes of those buffers, rendered as a
// 44100 Hz stereo device heard them), and the voices start, loop, fade and stop as asked.
#include "engine/audio/DeviceClip.h"
#include "engine/audio/SoundMixer.h"
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::SoundMixer;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kCallbackFrames = 512;  // the device's buffer

uint64_t fnv1a(const std::vector<int16_t>& samples) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : samples) {
        const auto u = static_cast<uint16_t>(s);
        for (uint8_t byte : {static_cast<uint8_t>(u & 0xff), static_cast<uint8_t>(u >> 8)}) {
            h ^= byte;
            h *= 1099511628211ull;
        }
    }
    return h;
}

struct Voice {
    std::string sound;
    int voice;
    float volume;
    bool loop = false;
};

// Renders frames frames of these voices as the callback does, a device buffer at a time.
std::vector<int16_t> render(const std::vector<Voice>& voices, size_t frames) {
    static std::map<std::string, SoundMixer::Samples> clips;
    SoundMixer mixer(kChannels, 16);
    for (const Voice& v : voices) {
        if (!clips.count(v.sound)) {
            std::string error;
            clips[v.sound] = engine::toDeviceFormat(engine::synthesizeSound(v.sound), kRate, kChannels, error).value();
        }
        mixer.play(v.voice, &clips[v.sound], static_cast<int>(std::lround(v.volume * SoundMixer::kMaxVolume)), v.loop);
    }
    std::vector<int16_t> out(frames * kChannels);
    for (size_t at = 0; at < frames; at += kCallbackFrames)
        mixer.mix(out.data() + at * kChannels, std::min(kCallbackFrames, frames - at));
    return out;
}

size_t framesOf(const std::string& sound) {
    std::string error;
    return engine::toDeviceFormat(engine::synthesizeSound(sound), kRate, kChannels, error)->size() / kChannels;
}

struct Reference {
    const char* name;
    size_t frames;
    uint64_t hash;
};

TEST(SoundMixerTest, EverySoundSoundsAsBefore) {
    // Each one-shot alone at full volume (with 300 frames of silence after it), the music
    // looping for two and a half rounds.
    const Reference reference[] = {
        {"tap", 3828, 0xe408e02d5c52a4b7ull},     {"correct", 42195, 0x7f8e3fb24c0fe02full},
        {"wrong", 33375, 0x27016cd10fb184d7ull},  {"tick", 2285, 0xd7e97e7dee1bf247ull},
        {"win", 92910, 0xa6c01170c0c14f3full},    {"lose", 59835, 0xa505a82a304a72dbull},
        {"whoosh", 26760, 0x46c5076bb11d0ab3ull}, {"unlock", 51015, 0x2a86edb76d3f9f9bull},
        {"flip", 6474, 0xfe06310327d37017ull},    {"pop", 5151, 0x16fddc56db7e19afull},
        {"music", 1512000, 0x313b25a5f3714db3ull}, {"lang1", 37785, 0x37b581e24996f6efull},
        {"lang2", 35580, 0x8922191d11a15403ull},  {"lang3", 39990, 0x0983fb73719d6523ull},
    };
    for (const Reference& r : reference) {
        const bool loop = engine::isLoopingSound(r.name);
        const size_t frames = loop ? framesOf(r.name) * 5 / 2 : framesOf(r.name) + 300;
        EXPECT_EQ(frames, r.frames) << r.name;
        EXPECT_EQ(fnv1a(render({{r.name, loop ? 0 : 1, 1.0f, loop}}, r.frames)), r.hash) << r.name;
    }
}

TEST(SoundMixerTest, MixedSoundsSoundAsBefore) {
    // A quiet mix under a master volume of 0.8, and a loud one that clips.
    const float master = 0.8f;
    EXPECT_EQ(fnv1a(render({{"music", 0, 0.5f * master, true},
                            {"win", 1, master},
                            {"tap", 2, 0.7f * master},
                            {"lang2", 3, 0.3f * master}},
                           88200)),
              0xe28d7738ef4d51efull);
    EXPECT_EQ(fnv1a(render({{"music", 0, 1.0f, true},
                            {"win", 1, 1.0f},
                            {"correct", 2, 1.0f},
                            {"pop", 3, 1.0f},
                            {"tap", 4, 1.0f},
                            {"whoosh", 5, 1.0f}},
                           88200)),
              0x451793496c2ba257ull);
}

TEST(SoundMixerTest, VoicesStartLoopFadeAndStop) {
    const SoundMixer::Samples ramp = {1000, -1000, 2000, -2000, 3000, -3000};  // three stereo frames
    SoundMixer mixer(2, 2);
    std::vector<int16_t> out(16);

    mixer.play(0, &ramp, 64, /*loop=*/false);
    mixer.mix(out.data(), 4);
    EXPECT_EQ(out, (std::vector<int16_t>{500, -500, 1000, -1000, 1500, -1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.playing(0));  // a one-shot ends with its samples

    mixer.play(1, &ramp, SoundMixer::kMaxVolume, /*loop=*/true);
    mixer.mix(out.data(), 8);
    EXPECT_EQ(out, (std::vector<int16_t>{1000, -1000, 2000, -2000, 3000, -3000, 1000, -1000, 2000, -2000, 3000, -3000,
                                         1000, -1000, 2000, -2000}));
    EXPECT_TRUE(mixer.playing(1));

    // The fade steps down once a frame and stops the voice when it reaches silence.
    mixer.fadeOut(1, 4);
    EXPECT_TRUE(mixer.fading(1));
    mixer.mix(out.data(), 8);
    EXPECT_EQ(out, (std::vector<int16_t>{3000, -3000, 750, -750, 1000, -1000, 750, -750, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.playing(1));
    EXPECT_EQ(mixer.samples(1), nullptr);

    // Too short for one frame, or nothing: the voice stays silent instead of spinning.
    const SoundMixer::Samples half = {7};
    mixer.play(0, &half, SoundMixer::kMaxVolume, /*loop=*/true);
    mixer.play(1, nullptr, SoundMixer::kMaxVolume, /*loop=*/true);
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_FALSE(mixer.playing(1));
}

TEST(SoundMixerTest, SumsClipToSixteenBits) {
    const SoundMixer::Samples loud = {30000, -30000};
    SoundMixer mixer(2, 3);
    for (int v = 0; v < 3; ++v) mixer.play(v, &loud, SoundMixer::kMaxVolume, false);
    std::vector<int16_t> out(2);
    mixer.mix(out.data(), 1);
    EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768}));
}

TEST(SoundMixerTest, ConvertsToTheDeviceRateAndChannels) {
    const engine::PcmClip clip = engine::synthesizeSound("tap");
    std::string error;
    const auto mono = engine::toDeviceFormat(clip, kRate, 1, error);
    ASSERT_TRUE(mono);
    EXPECT_EQ(*mono, clip.samples);  // the device's own format: as made
    const auto halfRate = engine::toDeviceFormat(clip, kRate / 2, 2, error);
    ASSERT_TRUE(halfRate);
    EXPECT_NEAR(static_cast<double>(halfRate->size()), static_cast<double>(clip.samples.size()), 4.0);
    EXPECT_FALSE(engine::toDeviceFormat(clip, kRate, 0, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
