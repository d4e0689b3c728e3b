#include "engine/audio/SoundSynth.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace engine {
namespace {

constexpr int kRate = kSoundSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Peak levels: effects at -3 dBFS, the music well under them so effects stand out.
constexpr double kEffectPeakDb = -3.0;
constexpr double kMusicPeakDb = -9.0;

// Partials fade out between these two frequencies: nothing shrill, nothing that aliases.
constexpr double kPartialFadeFromHz = 9000.0;
constexpr double kPartialTopHz = 12000.0;

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
double noteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }
long long toSamples(double seconds) { return std::llround(seconds * kRate); }

// 0 -> 1 along half a cosine over len seconds, so a ramp has no corner at either end.
double ramp(double t, double len) {
    if (len <= 0.0 || t >= len) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}

double partialGain(double hz) {
    if (hz <= kPartialFadeFromHz) return 1.0;
    if (hz >= kPartialTopHz) return 0.0;
    return 1.0 - ramp(hz - kPartialFadeFromHz, kPartialTopHz - kPartialFadeFromHz);
}

// A float mix buffer. A looping one wraps writes past its end back to its start,
// so a note ringing over the loop point carries on at the beginning. What goes into it (a
// note, a filter) is kept as a part and run later, in order, one part at a time
// (SoundMaker), so a long sound can be made a little at a time.
class Mix {
public:
    using Part = std::function<void(Mix&)>;

    explicit Mix(double seconds, bool looping = false)
        : data_(static_cast<size_t>(toSamples(seconds)), 0.0), looping_(looping) {}

    long long size() const { return static_cast<long long>(data_.size()); }
    bool looping() const { return looping_; }
    std::vector<double>& data() { return data_; }
    void later(Part part) { parts_.push_back(std::move(part)); }
    // Runs the next part; false when none is left.
    bool runNext() {
        if (next_ >= parts_.size()) return false;
        parts_[next_++](*this);
        return true;
    }

    void add(long long i, double v) {
        const long long n = size();
        if (n == 0) return;
        if (looping_) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        data_[static_cast<size_t>(i)] += v;
    }

private:
    std::vector<double> data_;
    bool looping_;
    std::vector<Part> parts_;
    size_t next_ = 0;
};

// Raised-cosine attack, a fall from 1 toward a sustain level, raised-cosine release
// at the end of the note's length.
struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 1e9;     // time constant of the fall toward sustain, seconds
    double sustain = 1.0;
    double release = 0.03;  // seconds, inside the note's length

    double at(double t, double length) const {
        if (t < 0.0 || t >= length) return 0.0;
        const double body = sustain + (1.0 - sustain) * std::exp(-t / decay);
        return ramp(t, attack) * body * ramp(length - t, release);
    }
};

struct Partial {
    double ratio;
    double amp;
    double decay = 0.0;  // own extra fall (time constant, s); 0 = none
};

// A pitched voice: sine partials, an optional exponential pitch glide and a gentle vibrato.
struct Voice {
    std::vector<Partial> partials;  // none: a pure sine
    Envelope env;
    double glideTo = 0.0;     // frequency factor the pitch glides to (0: no glide)
    double glideTime = 0.05;  // time constant of the glide, s
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

void mixTone(Mix& mix, double start, double length, double hz, double amp, const Voice& v) {
    const long long first = toSamples(start);
    const long long count = toSamples(length);
    double phase = 0.0;
    for (long long n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        double f = hz;
        if (v.glideTo > 0.0) f *= v.glideTo + (1.0 - v.glideTo) * std::exp(-t / v.glideTime);
        if (v.vibratoCents > 0.0) {
            const double cents = v.vibratoCents * std::sin(kTwoPi * v.vibratoHz * t) * ramp(t, 0.2);
            f *= std::pow(2.0, cents / 1200.0);
        }
        double s = v.partials.empty() ? partialGain(f) * std::sin(phase) : 0.0;
        for (const Partial& p : v.partials) {
            double a = p.amp * partialGain(f * p.ratio);
            if (p.decay > 0.0) a *= std::exp(-t / p.decay);
            if (a != 0.0) s += a * std::sin(p.ratio * phase);
        }
        mix.add(first + n, amp * v.env.at(t, length) * s);
        phase += kTwoPi * f / kRate;
    }
}

// Two-operator FM: a sine carrier whose phase is bent by a modulator at ratio x the
// carrier. The bend fades quickly, so the strike is bright and the tail is pure.
struct Bell {
    double ratio = 3.5;
    double index = 1.2;
    double indexDecay = 0.06;  // s
    Envelope env{0.002, 0.3, 0.0, 0.06};
};

void mixBell(Mix& mix, double start, double length, double hz, double amp, const Bell& b) {
    const long long first = toSamples(start);
    const long long count = toSamples(length);
    const double w = kTwoPi * hz / kRate;
    for (long long n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double index = b.index * std::exp(-t / b.indexDecay);
        const double s = std::sin(w * n + index * std::sin(w * b.ratio * n));
        mix.add(first + n, amp * b.env.at(t, length) * s);
    }
}

// White noise from a fixed seed, the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : generator_(seed) {}
    double next() {  // in [-1, 1)
        return static_cast<double>(generator_.next() >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    engine::RandomGenerator generator_;
};

// Noise through a band-pass whose centre follows cutoffHz(u), u running 0..1 over the sound.
void mixNoiseSweep(Mix& mix, double start, double length, double amp,
                   const std::function<double(double)>& cutoffHz, double damping,
                   const Envelope& env, uint32_t seed) {
    Noise noise(seed);
    const long long first = toSamples(start);
    const long long count = toSamples(length);
    double low = 0.0;
    double band = 0.0;
    for (long long n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double u = count > 1 ? static_cast<double>(n) / static_cast<double>(count - 1) : 0.0;
        const double f = 2.0 * std::sin(kPi * std::min(cutoffHz(u), 6000.0) / kRate);
        low += f * band;
        const double high = noise.next() - low - damping * band;
        band += f * high;
        mix.add(first + n, amp * env.at(t, length) * band);
    }
}

// One-pole low-pass. On a looping mix the filter runs round the loop once first, so the
// state it starts with is the one the loop's end leaves behind: the seam stays smooth.
void filterLowPass(Mix& mix, double hz) {
    const double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
    auto& d = mix.data();
    double y = 0.0;
    if (mix.looping())
        for (double x : d) y += a * (x - y);
    for (double& x : d) {
        y += a * (x - y);
        x = y;
    }
}

// What the sounds put in their mix, run when the mix's parts are made.
void addTone(Mix& mix, double start, double length, double hz, double amp, const Voice& v) {
    mix.later([=](Mix& m) { mixTone(m, start, length, hz, amp, v); });
}
void addBell(Mix& mix, double start, double length, double hz, double amp, const Bell& b) {
    mix.later([=](Mix& m) { mixBell(m, start, length, hz, amp, b); });
}
void addNoiseSweep(Mix& mix, double start, double length, double amp, const std::function<double(double)>& cutoffHz,
                   double damping, const Envelope& env, uint32_t seed) {
    mix.later([=](Mix& m) { mixNoiseSweep(m, start, length, amp, cutoffHz, damping, env, seed); });
}
void lowPass(Mix& mix, double hz) {
    mix.later([=](Mix& m) { filterLowPass(m, hz); });
}

// Softens the two ends of a one-shot and scales its peak to peakDb.
PcmClip toClip(Mix& mix, double peakDb) {
    auto& d = mix.data();
    if (!mix.looping()) {
        const long long n = mix.size();
        const long long fadeIn = std::min(n / 4, toSamples(0.002));
        const long long fadeOut = std::min(n / 4, toSamples(0.006));
        for (long long i = 0; i < fadeIn; ++i)
            d[static_cast<size_t>(i)] *= ramp(static_cast<double>(i), static_cast<double>(fadeIn));
        for (long long i = 0; i < fadeOut; ++i)
            d[static_cast<size_t>(n - 1 - i)] *= ramp(static_cast<double>(i), static_cast<double>(fadeOut));
    }
    double peak = 0.0;
    for (double x : d) peak = std::max(peak, std::abs(x));
    const double scale = peak > 0.0 ? dbToGain(peakDb) * 32767.0 / peak : 0.0;

    PcmClip clip;
    clip.sampleRate = kRate;
    clip.samples.reserve(d.size());
    for (double x : d) {
        const long long s = std::llround(x * scale);
        clip.samples.push_back(static_cast<int16_t>(std::clamp(s, -32767LL, 32767LL)));
    }
    return clip;
}

// A sound's recipe: its mix with the parts still to run, and the level it ends at.
struct Score {
    Mix mix;
    double peakDb;
};

Score finish(Mix& mix, double peakDb) { return Score{std::move(mix), peakDb}; }

// ---- The voices the sounds share ---------------------------------------------------

Voice softVoice(Envelope env) {  // a round, slightly hollow tone, like a soft whistle
    Voice v;
    v.partials = {{1.0, 1.0}, {2.0, 0.28}, {3.0, 0.08}};
    v.env = env;
    return v;
}

Voice marimbaVoice(double decay) {  // wooden bar: the 4x overtone dies away first
    Voice v;
    v.partials = {{1.0, 1.0}, {4.0, 0.3, 0.03}, {2.0, 0.08, 0.1}};
    v.env = Envelope{0.003, decay, 0.0, 0.05};
    return v;
}

Voice brassVoice(Envelope env) {  // a soft, low-passed horn: falling harmonics
    Voice v;
    v.partials = {{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.25}, {4.0, 0.12}, {5.0, 0.06}};
    v.env = env;
    return v;
}

// ---- The sound set -------------------------------------------------------------------

// A soft round "tock" that drops a little in pitch.
Score makeTap() {
    Mix mix(0.08);
    Voice v;
    v.partials = {{1.0, 1.0}, {2.0, 0.15, 0.01}};
    v.env = Envelope{0.0015, 0.018, 0.0, 0.02};
    v.glideTo = 0.62;
    v.glideTime = 0.015;
    addTone(mix, 0.0, 0.08, 1050.0, 1.0, v);
    return finish(mix, kEffectPeakDb);
}

// A bright two-note chime rising a sixth ("ding-DING"), with a warm tone under the top.
Score makeCorrect() {
    Mix mix(0.95);
    const Bell bell{3.5, 1.3, 0.05, Envelope{0.002, 0.3, 0.0, 0.08}};
    addBell(mix, 0.00, 0.55, noteHz(79), 0.75, bell);  // G5
    addBell(mix, 0.10, 0.85, noteHz(88), 0.9, bell);   // E6
    addTone(mix, 0.10, 0.75, noteHz(76), 0.25, softVoice(Envelope{0.004, 0.25, 0.0, 0.1}));
    lowPass(mix, 7000.0);
    return finish(mix, kEffectPeakDb);
}

// A soft "uh-oh": two round notes falling a third, the second sagging a touch.
Score makeWrong() {
    Mix mix(0.75);
    Voice v = softVoice(Envelope{0.02, 0.18, 0.3, 0.09});
    v.vibratoHz = 5.0;
    v.vibratoCents = 12.0;
    addTone(mix, 0.00, 0.24, noteHz(64), 0.8, v);  // E4
    v.glideTo = 0.97;
    v.glideTime = 0.25;
    v.env.release = 0.14;
    addTone(mix, 0.26, 0.48, noteHz(60), 0.8, v);  // C4
    lowPass(mix, 1800.0);
    return finish(mix, kEffectPeakDb);
}

// A tiny wooden tick.
Score makeTick() {
    Mix mix(0.045);
    Voice v;
    v.partials = {{1.0, 1.0}, {1.5, 0.3, 0.004}, {2.76, 0.1, 0.003}};
    v.env = Envelope{0.0008, 0.007, 0.0, 0.012};
    addTone(mix, 0.0, 0.045, 1800.0, 1.0, v);
    return finish(mix, kEffectPeakDb);
}

// "Not now": two soft, low, muffled bumps on one note ("bu-bup"), rounder than a tap's click,
// so a tap the game cannot take yet is heard without sounding like a mistake (it plays soft).
Score makeNotNow() {
    Mix mix(0.24);
    Voice v = softVoice(Envelope{0.006, 0.035, 0.0, 0.03});
    v.glideTo = 0.85;
    v.glideTime = 0.05;
    addTone(mix, 0.00, 0.09, noteHz(62), 0.8, v);  // D4
    addTone(mix, 0.11, 0.12, noteHz(62), 1.0, v);
    lowPass(mix, 2500.0);
    return finish(mix, kEffectPeakDb);
}

// A little fanfare: a rising horn arpeggio with bells an octave up, a short pickup,
// then a held major chord with sparkles on top. About 2.1 s.
Score makeWin() {
    Mix mix(2.1);
    const Voice horn = brassVoice(Envelope{0.012, 0.4, 0.6, 0.04});
    const Bell sparkle{3.5, 1.0, 0.05, Envelope{0.002, 0.25, 0.0, 0.05}};
    const std::array<std::pair<double, int>, 4> run{{{0.00, 72}, {0.12, 76}, {0.24, 79}, {0.36, 84}}};
    for (const auto& [t, note] : run) {
        addTone(mix, t, note == 84 ? 0.22 : 0.13, noteHz(note), 0.5, horn);
        addBell(mix, t, 0.4, noteHz(note + 12), 0.22, sparkle);
    }
    addTone(mix, 0.64, 0.10, noteHz(79), 0.45, horn);

    Voice held = brassVoice(Envelope{0.02, 0.5, 0.55, 0.5});
    held.vibratoHz = 5.5;
    held.vibratoCents = 8.0;
    for (int note : {72, 76, 79, 84}) addTone(mix, 0.76, 1.34, noteHz(note), 0.3, held);
    addBell(mix, 0.76, 1.2, noteHz(96), 0.3, Bell{3.5, 1.0, 0.05, Envelope{0.002, 0.45, 0.0, 0.2}});
    const std::array<std::pair<double, int>, 6> stars{
        {{0.95, 91}, {1.10, 88}, {1.25, 93}, {1.40, 91}, {1.55, 96}, {1.70, 88}}};
    for (const auto& [t, note] : stars) addBell(mix, t, 0.35, noteHz(note), 0.14, sparkle);
    lowPass(mix, 6000.0);
    return finish(mix, kEffectPeakDb);
}

// A soft falling "aww": three round notes down a minor triad, the last one sinking.
Score makeLose() {
    Mix mix(1.35);
    Voice v = softVoice(Envelope{0.025, 0.25, 0.4, 0.1});
    v.vibratoHz = 4.5;
    v.vibratoCents = 12.0;
    addTone(mix, 0.00, 0.30, noteHz(69), 0.8, v);  // A4
    addTone(mix, 0.32, 0.30, noteHz(65), 0.8, v);  // F4
    v.glideTo = 0.96;
    v.glideTime = 0.4;
    v.env.release = 0.35;
    addTone(mix, 0.64, 0.70, noteHz(62), 0.8, v);  // D4
    lowPass(mix, 1500.0);
    return finish(mix, kEffectPeakDb);
}

// Air rushing past: noise through a band-pass that sweeps up and back down.
Score makeWhoosh() {
    Mix mix(0.6);
    addNoiseSweep(
        mix, 0.0, 0.6, 1.0, [](double u) { return 350.0 * std::pow(2400.0 / 350.0, std::sin(kPi * u)); }, 0.9,
        Envelope{0.22, 1e9, 1.0, 0.32}, 0x5EEDu);
    lowPass(mix, 5000.0);
    return finish(mix, kEffectPeakDb);
}

// A soft clunk, then a quick rising run of bells over a warm open chord.
Score makeUnlock() {
    Mix mix(1.15);
    Voice clunk;
    clunk.partials = {{1.0, 1.0}, {2.0, 0.2, 0.01}};
    clunk.env = Envelope{0.002, 0.02, 0.0, 0.03};
    clunk.glideTo = 0.7;
    clunk.glideTime = 0.02;
    addTone(mix, 0.0, 0.07, 320.0, 0.6, clunk);

    const Bell bell{3.5, 0.9, 0.04, Envelope{0.002, 0.25, 0.0, 0.08}};
    const std::array<int, 6> run{84, 86, 88, 91, 93, 96};  // C6 D6 E6 G6 A6 C7
    for (size_t i = 0; i < run.size(); ++i)
        addBell(mix, 0.07 + 0.05 * static_cast<double>(i), i + 1 == run.size() ? 0.8 : 0.4, noteHz(run[i]),
                0.45, bell);
    Voice pad;
    pad.env = Envelope{0.08, 0.6, 0.3, 0.45};
    for (int note : {72, 79, 84}) addTone(mix, 0.25, 0.9, noteHz(note), 0.18, pad);
    lowPass(mix, 7000.0);
    return finish(mix, kEffectPeakDb);
}

// A card turning over: a quick papery flick and a light knock.
Score makeFlip() {
    Mix mix(0.14);
    addNoiseSweep(
        mix, 0.0, 0.12, 1.0, [](double u) { return 1200.0 * std::pow(3200.0 / 1200.0, u); }, 1.2,
        Envelope{0.004, 0.025, 0.0, 0.03}, 0xF11Bu);
    Voice knock;
    knock.env = Envelope{0.002, 0.02, 0.0, 0.03};
    addTone(mix, 0.01, 0.08, 190.0, 0.6, knock);
    lowPass(mix, 6000.0);
    return finish(mix, kEffectPeakDb);
}

// A bubble popping: a short sine that shoots up in pitch.
Score makePop() {
    Mix mix(0.11);
    Voice v;
    v.partials = {{1.0, 1.0}, {2.0, 0.1}};
    v.env = Envelope{0.002, 0.035, 0.0, 0.03};
    v.glideTo = 3.0;
    v.glideTime = 0.03;
    addTone(mix, 0.0, 0.11, 330.0, 1.0, v);
    return finish(mix, kEffectPeakDb);
}

// The language flags: three short motifs, each with its own voice and shape.
Score makeLang1() {  // bells climbing A5 C6 D6, the last one ringing
    Mix mix(0.85);
    const Bell bell{3.5, 1.0, 0.05, Envelope{0.002, 0.3, 0.0, 0.08}};
    addBell(mix, 0.00, 0.35, noteHz(81), 0.8, bell);
    addBell(mix, 0.12, 0.35, noteHz(84), 0.8, bell);
    addBell(mix, 0.24, 0.61, noteHz(86), 0.9, bell);
    lowPass(mix, 7000.0);
    return finish(mix, kEffectPeakDb);
}

Score makeLang2() {  // a bouncy marimba zig-zag G5 C6 G5 E6
    Mix mix(0.8);
    const std::array<std::pair<double, int>, 4> notes{{{0.00, 79}, {0.11, 84}, {0.22, 79}, {0.36, 88}}};
    for (const auto& [t, note] : notes)
        addTone(mix, t, note == 88 ? 0.44 : 0.2, noteHz(note), 0.8, marimbaVoice(note == 88 ? 0.16 : 0.07));
    lowPass(mix, 7000.0);
    return finish(mix, kEffectPeakDb);
}

Score makeLang3() {  // a breathy little flute: E6 C6 D6, legato, the last one held
    Mix mix(0.9);
    Voice flute;
    flute.partials = {{1.0, 1.0}, {2.0, 0.12}, {3.0, 0.04}};
    flute.vibratoHz = 5.5;
    flute.vibratoCents = 10.0;
    flute.env = Envelope{0.03, 0.12, 0.55, 0.05};
    addTone(mix, 0.00, 0.2, noteHz(88), 0.7, flute);
    addTone(mix, 0.18, 0.2, noteHz(84), 0.7, flute);
    flute.env = Envelope{0.03, 0.2, 0.35, 0.25};
    addTone(mix, 0.36, 0.54, noteHz(86), 0.7, flute);
    addNoiseSweep(
        mix, 0.0, 0.9, 0.02, [](double) { return 2500.0; }, 1.5, Envelope{0.05, 1e9, 1.0, 0.3}, 0xB0A7u);
    lowPass(mix, 6000.0);
    return finish(mix, kEffectPeakDb);
}

// The looping tune: 8 bars of 4/4 at 140 beats a minute (13.7 s), C G Am F | C F G G.
// A marimba melody, a round bass on beats 1 and 3, soft chord stabs on 2 and 4 and a
// gentle thump under the bass. The last bar leads back into the first.
Score makeMusic() {
    constexpr double beat = 60.0 / 140.0;  // 18900 samples: every eighth starts on a whole sample
    constexpr int bars = 8;
    Mix mix(bars * 4 * beat, /*looping=*/true);

    struct Chord {
        int root;
        int fifth;
        std::array<int, 3> triad;
    };
    const Chord C{48, 55, {60, 64, 67}};
    const Chord G{43, 50, {59, 62, 67}};
    const Chord Am{45, 52, {60, 64, 69}};
    const Chord F{41, 48, {60, 65, 69}};
    const std::array<Chord, bars> chords{C, G, Am, F, C, F, G, G};

    Voice bass = softVoice(Envelope{0.008, 0.25, 0.4, 0.06});
    Voice stab;
    stab.partials = {{1.0, 1.0}, {2.0, 0.15}};
    stab.env = Envelope{0.006, 0.12, 0.2, 0.05};
    Voice thump;
    thump.env = Envelope{0.002, 0.06, 0.0, 0.04};
    thump.glideTo = 0.45;
    thump.glideTime = 0.03;
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const Chord& c = chords[static_cast<size_t>(bar)];
        addTone(mix, t0, 0.9 * beat, noteHz(c.root), 0.45, bass);
        addTone(mix, t0 + 2 * beat, 0.9 * beat, noteHz(c.fifth), 0.4, bass);
        for (double b : {0.0, 2.0}) addTone(mix, t0 + b * beat, 0.15, 120.0, 0.3, thump);
        for (double b : {1.0, 3.0})
            for (int note : c.triad) addTone(mix, t0 + b * beat, 0.5 * beat, noteHz(note), 0.12, stab);
    }

    struct Note {
        double beat;
        double length;
        int note;
    };
    const std::array<std::vector<Note>, bars> melody{{
        {{0, 1, 76}, {1, 1, 79}, {2, .5, 81}, {2.5, .5, 79}, {3, 1, 76}},
        {{0, 1, 74}, {1, 1, 79}, {2, .5, 74}, {2.5, .5, 76}, {3, 1, 74}},
        {{0, 1, 72}, {1, 1, 76}, {2, 1, 81}, {3, .5, 79}, {3.5, .5, 76}},
        {{0, 1, 77}, {1, 1, 81}, {2, 2, 84}},
        {{0, .5, 79}, {.5, .5, 76}, {1, .5, 79}, {1.5, .5, 81}, {2, 1, 79}, {3, 1, 76}},
        {{0, .5, 81}, {.5, .5, 84}, {1, .5, 81}, {1.5, .5, 79}, {2, 1, 77}, {3, 1, 81}},
        {{0, 1, 79}, {1, 1, 74}, {2, .5, 76}, {2.5, .5, 77}, {3, 1, 79}},
        {{0, 2, 74}, {2, .5, 67}, {2.5, .5, 71}, {3, 1, 74}},
    }};
    for (int bar = 0; bar < bars; ++bar)
        for (const Note& n : melody[static_cast<size_t>(bar)])
            addTone(mix, (bar * 4 + n.beat) * beat, n.length * beat, noteHz(n.note), 0.5,
                    marimbaVoice(n.length >= 2 ? 0.5 : 0.3));

    lowPass(mix, 5000.0);
    return finish(mix, kMusicPeakDb);
}

struct Entry {
    const char* name;
    Score (*make)();
    bool looping;
};

constexpr std::array<Entry, 15> kSounds{{
    {"tap", makeTap, false},       {"correct", makeCorrect, false}, {"wrong", makeWrong, false},
    {"tick", makeTick, false},     {"win", makeWin, false},         {"lose", makeLose, false},
    {"whoosh", makeWhoosh, false}, {"unlock", makeUnlock, false},   {"flip", makeFlip, false},
    {"pop", makePop, false},       {"music", makeMusic, true},      {"lang1", makeLang1, false},
    {"lang2", makeLang2, false},   {"lang3", makeLang3, false},   {"notnow", makeNotNow, false},
}};

const Entry* find(std::string_view name) {
    for (const Entry& e : kSounds)
        if (name == e.name) return &e;
    return nullptr;
}

void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kSounds) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

bool hasSound(std::string_view name) { return find(name) != nullptr; }

bool isLoopingSound(std::string_view name) {
    const Entry* e = find(name);
    return e && e->looping;
}

struct SoundMaker::Making {
    Score score;
};

SoundMaker::SoundMaker(std::string_view name) {
    if (const Entry* e = find(name)) making_ = std::make_unique<Making>(Making{e->make()});
    else Log::warning(Log::cat("sound: unknown sound \"", name, "\""));
}

SoundMaker::~SoundMaker() = default;
SoundMaker::SoundMaker(SoundMaker&&) noexcept = default;
SoundMaker& SoundMaker::operator=(SoundMaker&&) noexcept = default;

bool SoundMaker::step() {
    if (!making_) return false;
    if (making_->score.mix.runNext()) return true;
    clip_ = toClip(making_->score.mix, making_->score.peakDb);
    making_.reset();
    return false;
}

PcmClip SoundMaker::take() { return std::move(clip_); }

PcmClip synthesizeSound(std::string_view name) {
    SoundMaker maker(name);
    while (maker.step()) {
    }
    return maker.take();
}

std::vector<uint8_t> wavBytes(const PcmClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);        // size of the format block
    putU16(out, 1);         // PCM
    putU16(out, 1);         // mono
    putU32(out, rate);
    putU32(out, rate * 2);  // bytes a second
    putU16(out, 2);         // bytes a frame
    putU16(out, 16);        // bits a sample
    putTag(out, "data");
    putU32(out, dataBytes);
    for (int16_t s : clip.samples) putU16(out, static_cast<uint16_t>(s));
    return out;
}

bool writeWav(const std::string& path, const PcmClip& clip) {
    const std::vector<uint8_t> bytes = wavBytes(clip);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) Log::warning(Log::cat("sound: cannot write \"", path, "\""));
    return ok;
}

} // namespace engine
