// The synthesised sound set, the recording output and the audio device.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

namespace {

using engine::PcmClip;

// The largest positive 16-bit sample, taken as 0 dBFS.
constexpr double kFullScale = 32767.0;
// Turns a level into a sample value, 20 dB to a factor of ten: -3 gives about 23197 and -9 about
// 11626.
double dbfs(double db) { return kFullScale * std::pow(10.0, db / 20.0); }

// The largest absolute sample in [from, to), with the end cut to the clip's length; an empty range
// gives 0. Samples widen to int first, so -32768 counts as 32768 instead of overflowing.
int peakOf(const std::vector<int16_t>& s, size_t from = 0, size_t to = std::numeric_limits<size_t>::max()) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int{s[i]}));
    return peak;
}

// The largest bend (second difference) over s[from..to), the loop read round: a click
// shows as a bend far sharper than any the tones around it make.
int largestBend(const std::vector<int16_t>& s, long from, long to) {
    const long n = static_cast<long>(s.size());
    // Adding n before the second remainder brings negative positions into range, since % keeps the
    // sign: with n = 100, -1 becomes 99. The clip must not be empty, or n would be a zero divisor.
    auto at = [&](long i) { return int{s[static_cast<size_t>(((i % n) + n) % n)]}; };
    int bend = 0;
    // A straight slope such as 0, 10, 20 bends by 0; a spike such as 0, 10, 0 bends by 20.
    for (long i = from; i < to; ++i) bend = std::max(bend, std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
    return bend;
}

// The build may set the folder through a macro; without it the files go under the system's
// temporary folder.
std::filesystem::path outputDir() {
#ifdef ZINTARO_BUILD_DIR
    return std::filesystem::path(ZINTARO_BUILD_DIR) / "sounds";
#else
    return std::filesystem::temp_directory_path() / "zintaro-sounds";
#endif
}

// ---- The sound set ------------------------------------------------------------------

class EverySound : public testing::TestWithParam<std::string> {};

// Runs once for each name in the set. The clip is made twice and compared sample by sample, so a
// synth that used a fresh random seed for each call would fail here.
TEST_P(EverySound, IsCleanAtItsLevelAndTheSameEachTime) {
    const std::string& name = GetParam();
    const PcmClip clip = engine::synthesizeSound(name);
    ASSERT_FALSE(clip.empty());
    EXPECT_EQ(clip.sampleRate, 44100);
    const auto& s = clip.samples;

    // Effects peak at -3 dBFS, the music at -9 dBFS; nothing reaches -32768.
    const double target = dbfs(engine::isLoopingSound(name) ? -9.0 : -3.0);
    const int peak = peakOf(s);
    // The margin is 6 % of the target, about 1392 either way for an effect. The message gives the
    // measured peak in decibels, which is easier to tune by.
    EXPECT_NEAR(peak, target, target * 0.06) << "peak " << 20 * std::log10(peak / kFullScale) << " dBFS";
    // -32768 has no positive counterpart in 16 bits, so negating it as a sample would overflow.
    EXPECT_GT(*std::min_element(s.begin(), s.end()), -32768);

    // Both ends are at rest, and the first and last half milliseconds are soft: no click.
    const size_t halfMs = 22;
    EXPECT_LE(std::abs(s.front()), 0.01 * kFullScale);
    EXPECT_LE(std::abs(s.back()), 0.01 * kFullScale);
    // Measured against the clip's own peak, so the same rule fits the quieter music.
    EXPECT_LE(peakOf(s, 0, halfMs), 0.25 * peak);
    EXPECT_LE(peakOf(s, s.size() - halfMs), 0.25 * peak);

    EXPECT_EQ(s, engine::synthesizeSound(name).samples) << "not deterministic";
}

// The sound's name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(SoundSynth, EverySound, testing::ValuesIn(engine::soundNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SoundSynth, HasTheWholeSetAtSensibleLengths) {
    struct Case {
        const char* name;
        double minSeconds;
        double maxSeconds;
    };
    const Case cases[] = {
        {"tap", 0.03, 0.15},    {"tick", 0.02, 0.1},     {"pop", 0.04, 0.2},     {"flip", 0.05, 0.3},
        {"correct", 0.3, 1.2},  {"wrong", 0.3, 1.2},     {"whoosh", 0.3, 1.0},   {"unlock", 0.4, 1.5},
        {"lose", 0.6, 2.0},     {"win", 1.5, 2.5},       {"music", 8.0, 16.0},   {"lang1", 0.3, 1.2},
        {"lang2", 0.3, 1.2},    {"lang3", 0.3, 1.2},     {"notnow", 0.15, 0.4},
    };
    EXPECT_EQ(engine::soundNames().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::hasSound(c.name));
        const double seconds = engine::synthesizeSound(c.name).seconds();
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
    EXPECT_TRUE(engine::isLoopingSound("music"));
    EXPECT_FALSE(engine::isLoopingSound("win"));
}

TEST(SoundSynth, MusicEndJoinsItsStartWithoutAClick) {
    const auto s = engine::synthesizeSound("music").samples;
    // Leaves room for both 441-sample windows below without overlap.
    ASSERT_GT(s.size(), 1000u);
    // Played as a loop, the join (last sample to first) must bend no more sharply than
    // the tune does in the 10 ms on either side of it.
    const long n = static_cast<long>(s.size());
    // 10 ms at 44100 samples a second.
    const long window = 441;
    // The windows stop two samples short of the join on both sides. A bend reads one neighbour
    // each way, so none measured here reaches across the join and hides a click in the reference.
    const int around = std::max(largestBend(s, n - window, n - 2), largestBend(s, 2, window));
    // Covers the last two samples and the first two; positions n and n + 1 wrap round to 0 and 1.
    const int seam = largestBend(s, n - 2, n + 2);
    // The small constant, about 66, keeps the limit above zero when the tune is almost still
    // around the join.
    EXPECT_LE(seam, 2 * around + 0.002 * kFullScale) << "seam " << seam << ", around " << around;
}

TEST(SoundSynth, LanguageSoundsAreDistinct) {
    const std::vector<std::string> names{"lang1", "lang2", "lang3"};
    // Starting b after a compares each pair once: 1-2, 1-3 and 2-3.
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b) {
            SCOPED_TRACE(names[a] + " vs " + names[b]);
            const auto x = engine::synthesizeSound(names[a]).samples;
            const auto y = engine::synthesizeSound(names[b]).samples;
            // The sums for a normalised correlation over the length both clips share. Dividing by
            // the two energies cancels loudness, so a quieter copy still scores 1 and unrelated
            // waves score near 0.
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
                xy += double(x[i]) * y[i];
                xx += double(x[i]) * x[i];
                yy += double(y[i]) * y[i];
            }
            // The absolute value makes an upside-down copy count as the same sound too.
            EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy), 0.5);
        }
}

TEST(SoundSynth, UnknownNameGivesAnEmptyClipAndAWarning) {
    engine::LogCapture log;
    EXPECT_TRUE(engine::synthesizeSound("trumpet").empty());
    EXPECT_TRUE(engine::synthesizeSound("").empty());
    EXPECT_TRUE(log.contains("sound: unknown sound \"trumpet\""));
    // One warning for each of the two calls; the empty name is treated as unknown as well.
    EXPECT_EQ(log.lines().size(), 2u);
}

// Where there is no thread to make it on, the music (the longest sound by far) is made a note
// at a time, so no frame waits for all of it; a short effect takes a part or two.
TEST(SoundSynth, AMakerMakesTheSameClipAPartAtATime) {
    engine::LogCapture log; // the unknown name's warning
    for (const auto& [name, fewestParts, mostParts] :
         {std::tuple{"music", 100, 1000}, std::tuple{"tap", 1, 2}, std::tuple{"trumpet", 0, 0}}) {
        SCOPED_TRACE(name);
        engine::SoundMaker maker(name);
        int parts = 0;
        while (maker.step()) ++parts;
        EXPECT_GE(parts, fewestParts);
        EXPECT_LE(parts, mostParts);
        EXPECT_FALSE(maker.step()); // made: nothing more
        EXPECT_EQ(maker.take().samples, engine::synthesizeSound(name).samples);
    }
}

// Reads four bytes, lowest first: 44 AC 00 00 in hex is 0xAC44, or 44100. The cast to uint8_t
// matters where char is signed, as AC would otherwise spread its sign over the higher bytes. The
// caller must keep at + 3 inside the buffer.
uint32_t le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}
uint16_t le16(const std::vector<char>& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// Also leaves every sound as a WAV under the build directory, for people to listen to.
TEST(SoundSynth, WritesPlayableWavFiles) {
    const auto dir = outputDir();
    // Makes missing parent folders as well and accepts one left by an earlier run.
    std::filesystem::create_directories(dir);
    for (const std::string& name : engine::soundNames())
        EXPECT_TRUE(engine::writeWav((dir / (name + ".wav")).string(), engine::synthesizeSound(name))) << name;

    const PcmClip pop = engine::synthesizeSound("pop");
    std::ifstream in(dir / "pop.wav", std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(in), {}};
    // A 44-byte header, then two bytes a sample. It must stop the test on failure, because the
    // reads below index the buffer without checks.
    ASSERT_EQ(b.size(), 44 + 2 * pop.samples.size());
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, eight bytes together.
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(b, 20), 1);          // PCM
    EXPECT_EQ(le16(b, 22), 1);          // mono
    EXPECT_EQ(le32(b, 24), 44100u);     // sample rate
    // 44100 samples of two bytes each, in one channel.
    EXPECT_EQ(le32(b, 28), 88200u);     // bytes a second
    EXPECT_EQ(le16(b, 34), 16);         // bits
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(le32(b, 40), 2 * pop.samples.size());
    // The cast back to int16_t restores the sign: bytes FF FF read as 65535 and become -1.
    for (size_t i = 0; i < pop.samples.size(); ++i)
        ASSERT_EQ(int16_t(le16(b, 44 + 2 * i)), pop.samples[i]) << "sample " << i;

    engine::LogCapture log;
    // The parent folder does not exist and writeWav does not make it, so the call reports failure
    // with one log line.
    EXPECT_FALSE(engine::writeWav((dir / "no-such-dir" / "x.wav").string(), pop));
    EXPECT_EQ(log.lines().size(), 1u);
}

// ---- RecordingAudio -----------------------------------------------------------------

TEST(RecordingAudio, RecordsOneShotsInOrderWithClampedVolumes) {
    engine::RecordingAudio audio;
    audio.playOneShot("tap", 0.5f);
    audio.playOneShot("correct", 1.0f);
    audio.playOneShot("tap", 2.0f);
    audio.playOneShot("pop", -1.0f);
    audio.playOneShot("tick", std::numeric_limits<float>::quiet_NaN());
    // Volumes are held to 0..1, so 2 becomes 1 and -1 becomes 0. NaN compares false with
    // everything and could slip through a plain clamp; it must come out as 0.
    const std::vector<engine::PlayedSound> expected{
        {"tap", 0.5f}, {"correct", 1.0f}, {"tap", 1.0f}, {"pop", 0.0f}, {"tick", 0.0f}};
    EXPECT_EQ(audio.oneShots(), expected);
    EXPECT_EQ(audio.count("tap"), 2);
    EXPECT_EQ(audio.count("win"), 0);
    audio.clear();
    EXPECT_TRUE(audio.oneShots().empty());
}

TEST(RecordingAudio, KeepsTheMusicAndVolumes) {
    engine::RecordingAudio audio;
    EXPECT_EQ(audio.currentMusic(), "");
    audio.playMusic("music", 0.4f);
    EXPECT_EQ(audio.currentMusic(), "music");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    audio.setMusicVolume(0.0f);
    audio.setMasterVolume(0.5f);
    audio.playOneShot("tap", 1.0f);  // one-shots do not touch the music
    EXPECT_EQ(audio.currentMusic(), "music");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.5f);
    audio.playMusic("music", 1.0f);
    // Asking again for the track that is already playing counts as another start.
    EXPECT_EQ(audio.musicStarts(), 2);
    audio.stopMusic();
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST(RecordingAudio, WarnsOnceForANameTheSetDoesNotHave) {
    engine::LogCapture log;
    engine::RecordingAudio audio;
    audio.playOneShot("tap", 1.0f);
    audio.playOneShot("bang", 1.0f);
    audio.playOneShot("bang", 0.5f);
    audio.playMusic("song", 1.0f);
    EXPECT_EQ(audio.count("bang"), 2);  // still recorded: the test sees what was asked for
    // The second "bang" is silent although its volume differs: the warning goes by name.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"sound: unknown sound \"bang\"", "sound: unknown sound \"song\""}));
}

// ---- MixerAudio ---------------------------------------------------------------------

// Sets SDL_AUDIODRIVER for the test (MixerAudio starts SDL audio itself) and puts it back.
class MixerAudioTest : public testing::Test {
protected:
    void useDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        useDriver("dummy");
    }
    void TearDown() override {
        // No saved value means the variable was not set, which is restored by removing it rather
        // than by making it empty.
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(MixerAudioTest, PlaysOnTheDummyDriver) {
    engine::MixerAudio audio;
    ASSERT_TRUE(audio.isOpen());

    // Asked for before they are made: nothing waits, and they start once ready.
    audio.playMusic("music", 0.5f);
    audio.playOneShot("tap", 1.0f);
    EXPECT_EQ(audio.currentMusic(), "music");
    // Waits for the clips asked for so far, so the checks after it do not depend on timing.
    audio.finishLoading();
    EXPECT_TRUE(audio.isLoaded("music"));
    EXPECT_TRUE(audio.isLoaded("tap"));
    EXPECT_FALSE(audio.isLoaded("win"));  // made on first use only
    EXPECT_TRUE(audio.musicPlaying());

    // More one-shots than channels: the oldest give way, the music channel never does.
    audio.preload({"win", "pop"});
    audio.finishLoading();
    // Three times as many shots as channels, so channels have to be reused while earlier shots may
    // still sound.
    for (int i = 0; i < 3 * engine::MixerAudio::kChannels; ++i) audio.playOneShot(i % 2 ? "win" : "pop", 0.3f);
    EXPECT_TRUE(audio.musicPlaying());

    audio.setMasterVolume(0.2f);
    audio.setMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);

    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
    audio.playMusic("music", 0.5f);  // made already: starts at once
    EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(MixerAudioTest, MusicStoppedBeforeItIsReadyNeverStarts) {
    engine::MixerAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playMusic("music", 1.0f);
    audio.stopMusic();
    // A start that was only put off would happen here, once the clip is ready.
    audio.finishLoading();
    EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(MixerAudioTest, MakesEachClipOnceAndWarnsOnceForAnUnknownName) {
    // Declared before the player, so it outlives the player that calls the maker below. Atomic, so
    // the count holds even if the maker runs on another thread.
    std::atomic<int> made{0};
    engine::MixerAudio audio([&](const std::string& name) {
        ++made;
        return engine::synthesizeSound(name);
    });
    ASSERT_TRUE(audio.isOpen());
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        audio.playOneShot("tick", 1.0f);
        audio.playOneShot("nothing", 1.0f);
        audio.finishLoading();
    }
    // One call for "tick" and one for "nothing", over three rounds that each ask for both.
    EXPECT_EQ(made.load(), 2);
    // An empty result counts as loaded. That keeps an unknown name from being made again, and from
    // warning again, on each later request.
    EXPECT_TRUE(audio.isLoaded("nothing"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"sound: unknown sound \"nothing\""});
}

TEST_F(MixerAudioTest, ASecondPlayerStaysSilentWhileTheFirstHoldsTheDevice) {
    engine::MixerAudio first;
    ASSERT_TRUE(first.isOpen());
    engine::LogCapture log;
    {
        // Lives in its own block, so the last check also proves that destroying a silent player
        // leaves the first one's device open.
        engine::MixerAudio second;
        EXPECT_FALSE(second.isOpen());
        second.playOneShot("tap", 1.0f);
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(first.isOpen());
}

TEST_F(MixerAudioTest, WithoutADeviceEverythingIsASilentNoOpLoggedOnce) {
    // The driver must be chosen before the player is made, since its constructor opens the device.
    useDriver("no-such-driver");
    engine::LogCapture log;
    engine::MixerAudio audio;
    EXPECT_FALSE(audio.isOpen());
    audio.preload();
    audio.playOneShot("tap", 1.0f);
    audio.playMusic("music", 0.7f);
    audio.setMasterVolume(0.5f);
    audio.finishLoading();  // returns at once
    EXPECT_FALSE(audio.isLoaded("tap"));
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.currentMusic(), "music");  // the state is still kept
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.7f);
    audio.stopMusic();
    EXPECT_EQ(log.lines().size(), 1u);

    // The device is free again for the next player.
    useDriver("dummy");
    // The failed player is still alive at this point, so an open that failed must not keep its
    // claim on the device.
    engine::MixerAudio next;
    EXPECT_TRUE(next.isOpen());
}

} // namespace
