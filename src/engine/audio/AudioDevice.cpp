#include "engine/audio/AudioDevice.h"

#include "engine/audio/DeviceClip.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/FrameTasks.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <unordered_map>

namespace engine {
namespace {

float clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN too
    return v > 1.0f ? 1.0f : v;
}

std::string unknownSoundLine(std::string_view name) { return Log::cat("sound: unknown sound \"", name, "\""); }

// One-shots use the channels above this one, so they can never cut off the music.
constexpr int kMusicChannel = 0;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceBufferFrames = 512;  // about 12 ms: a tap is heard at once
constexpr int kMusicFadeOutMs = 120;      // stopping mid-note without a click
constexpr Uint64 kFreshMs = 250;          // a one-shot that waited longer than this is dropped
// When the list is full a further shot is lost, but its sound is still made for the next time.
constexpr size_t kMaxWaitingShots = 32;

// The mixer's device is global to the process, so one player at a time may hold it. The player
// that opened it gives it back in its destructor.
std::atomic<bool> g_deviceTaken{false};

} // namespace

std::ostream& operator<<(std::ostream& out, const PlayedSound& sound) {
    return out << "{\"" << sound.name << "\", " << sound.volume << "}";
}

// ---- RecordingAudio -----------------------------------------------------------------

void RecordingAudio::checkName(const std::string& name) {
    // Warns once per name. The callers record the request even when the name is unknown.
    if (hasSound(name) || warned_.count(name)) return;
    warned_.insert(name);
    Log::warning(unknownSoundLine(name));
}

void RecordingAudio::playOneShot(const std::string& name, float volume) {
    checkName(name);
    oneShots_.push_back({name, clampVolume(volume)});
}

void RecordingAudio::playMusic(const std::string& name, float volume) {
    checkName(name);
    music_ = name;
    musicVolume_ = clampVolume(volume);
    // Counts each request, also one for the music already playing.
    ++musicStarts_;
}

void RecordingAudio::stopMusic() { music_.clear(); }
void RecordingAudio::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
void RecordingAudio::setMasterVolume(float volume) { master_ = clampVolume(volume); }

int RecordingAudio::count(std::string_view name) const {
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const PlayedSound& s) { return s.name == name; }));
}

// ---- MixerAudio ---------------------------------------------------------------------

struct MixerAudio::Impl {
    using Samples = SoundMixer::Samples;

    ClipSource source;
    bool open = false;
    bool ownsSubsystem = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec format{}; // what the device opened with
    // Played by the audio callback; touched elsewhere only under the device's lock.
    std::optional<SoundMixer> mixer;

    // Everything below is shared with the worker and guarded by m. The order of locks is
    // always m first, then the device's (DeviceLock).
    mutable std::mutex m;
    std::condition_variable workCv;
    std::condition_variable doneCv;
    std::thread worker;
#ifdef __EMSCRIPTEN__
    bool stepsPosted = false;  // one thread only: the making is queued between frames (FrameTasks)
    bool synthesized = false;  // the source is the synthesiser, which makes a clip a part a step
    std::unordered_map<std::string, SoundMaker> makers;  // clips begun, by name
#endif
    bool stopping = false;
    std::deque<std::string> queue;  // to be made, front first
    std::string making;             // being made now, outside the lock
    // Made, in the device's format; nullptr for an empty clip. Kept until the device closes,
    // so the mixer's voices may point into them.
    std::unordered_map<std::string, std::unique_ptr<const Samples>> clips;

    struct WaitingShot {
        std::string name;
        float volume;
        Uint64 askedAt;
    };
    std::vector<WaitingShot> waitingShots;

    std::string music;
    bool musicWaiting = false;  // asked for, its clip not made yet
    float musicVolume = 1.0f;
    float master = 1.0f;
    std::array<float, kChannels> channelVolume{};
    // The value of serial when each channel last started a shot; the lowest one marks the oldest.
    std::array<uint64_t, kChannels> channelSerial{};
    uint64_t serial = 0;

    // Holds the audio callback off while the mixer's voices change.
    struct DeviceLock {
        SDL_AudioDeviceID id;
        explicit DeviceLock(SDL_AudioDeviceID device) : id(device) { SDL_LockAudioDevice(id); }
        ~DeviceLock() { SDL_UnlockAudioDevice(id); }
        DeviceLock(const DeviceLock&) = delete;
        DeviceLock& operator=(const DeviceLock&) = delete;
    };

    static void SDLCALL fill(void* self, Uint8* stream, int len) {
        auto* impl = static_cast<Impl*>(self);
        const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(impl->mixer->channels());
        impl->mixer->mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / frameBytes);
    }

    int mixerVolume(int channel) const {
        const float v = channelVolume[static_cast<size_t>(channel)] * master;
        return static_cast<int>(std::lround(v * SoundMixer::kMaxVolume));
    }

    void applyVolume(int channel) {
        DeviceLock lock(device);
        mixer->setVolume(channel, mixerVolume(channel));
    }

    void ask(const std::string& name, bool urgent) {
        if (clips.count(name) || making == name) return;
        auto it = std::find(queue.begin(), queue.end(), name);
        if (it != queue.end()) {
            if (!urgent) return;
            queue.erase(it);
        }
        if (urgent)
            queue.push_front(name);
        else
            queue.push_back(name);
        wake();
    }

    void startShot(const Samples* clip, float volume) {
        DeviceLock lock(device);
        // A free one-shot channel, or else the one that started longest ago.
        int channel = -1;
        for (int c = kMusicChannel + 1; c < kChannels; ++c) {
            if (!mixer->playing(c)) {
                channel = c;
                break;
            }
            if (channel < 0 || channelSerial[static_cast<size_t>(c)] < channelSerial[static_cast<size_t>(channel)])
                channel = c;
        }
        channelVolume[static_cast<size_t>(channel)] = volume;
        channelSerial[static_cast<size_t>(channel)] = ++serial;
        mixer->play(channel, clip, mixerVolume(channel), /*loop=*/false);
    }

    void startMusic(const Samples* clip) {
        DeviceLock lock(device);
        channelVolume[kMusicChannel] = musicVolume;
        mixer->play(kMusicChannel, clip, mixerVolume(kMusicChannel), /*loop=*/true);
    }

    void haltMusic() {
        DeviceLock lock(device);
        mixer->stop(kMusicChannel);
    }

    // A clip was made: start what was waiting for it.
    void deliver(const std::string& name, const Samples* clip) {
        if (musicWaiting && music == name) {
            musicWaiting = false;
            if (clip) startMusic(clip);
        }
        const Uint64 now = SDL_GetTicks64();
        std::erase_if(waitingShots, [&](const WaitingShot& w) {
            if (w.name != name) return false;
            if (clip && now - w.askedAt <= kFreshMs) startShot(clip, w.volume);
            return true;
        });
    }

    std::unique_ptr<const Samples> makeClip(const std::string& name) {
        PcmClip clip;
        try {
            clip = source(name);
        } catch (const std::exception& e) {
            Log::error(Log::cat("audio: making sound \"", name, "\" failed: ", e.what()));
            return nullptr;
        }
        return inDeviceFormat(name, clip);
    }

    std::unique_ptr<const Samples> inDeviceFormat(const std::string& name, const PcmClip& clip) {
        if (clip.empty()) return nullptr;
        std::string error;
        std::optional<Samples> converted = toDeviceFormat(clip, format.freq, format.channels, error);
        if (!converted) {
            Log::warning(Log::cat("audio: cannot load sound \"", name, "\": ", error));
            return nullptr;
        }
        return std::make_unique<const Samples>(std::move(*converted));
    }

    // Keeps a clip made (none when it failed) and starts what waited for it. Called under m.
    void keep(const std::string& name, std::unique_ptr<const Samples> clip) {
        const Samples* made = clip.get();
        clips[name] = std::move(clip);
        deliver(name, made);
    }

    // Makes the clip at the queue's front, outside the lock, and starts what waited for it.
    void makeFront(std::unique_lock<std::mutex>& lock) {
        making = std::move(queue.front());
        queue.pop_front();
        if (!clips.count(making)) {
            const std::string name = making;
            lock.unlock();
            std::unique_ptr<const Samples> clip = makeClip(name);
            lock.lock();
            keep(name, std::move(clip));
        }
        making.clear();
        if (queue.empty()) doneCv.notify_all();
    }

    void run() {
        std::unique_lock lock(m);
        for (;;) {
            workCv.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) return;
            makeFront(lock);
        }
    }

    // Where the worker lives: its own thread, or a step at a time between frames in the
    // browser, which has no threads (a part of a synthesised clip, or a whole clip from
    // another source). Called under m.
#ifdef __EMSCRIPTEN__
    void startWorker() {}
    void wake() {
        if (stepsPosted) return;
        stepsPosted = true;
        FrameTasks::post([this] {
            std::unique_lock lock(m);
            if (!stopping && !queue.empty()) stepFront(lock);
            stepsPosted = !stopping && !queue.empty();
            return stepsPosted;
        });
    }
    // One part of the synthesised clip at the queue's front (the music takes a few dozen
    // steps, so no frame waits for all of it); the clip leaves the queue once made. A clip
    // asked for urgently meanwhile comes to the front and is made first: the one begun
    // waits for its turn again.
    void stepFront(std::unique_lock<std::mutex>& lock) {
        if (!synthesized) return makeFront(lock);
        const std::string name = queue.front();
        if (!clips.count(name)) {
            std::unique_ptr<const Samples> clip;
            try {
                SoundMaker& maker = makers.try_emplace(name, name).first->second;
                if (maker.step()) return;
                clip = inDeviceFormat(name, maker.take());
            } catch (const std::exception& e) {
                Log::error(Log::cat("audio: making sound \"", name, "\" failed: ", e.what()));
            }
            makers.erase(name);
            keep(name, std::move(clip));
        }
        queue.pop_front();
        if (queue.empty()) doneCv.notify_all();
    }
    void stopWorker() {
        if (stepsPosted) FrameTasks::runAll(); // the queued step sees `stopping` and ends
    }
    void waitDone(std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        FrameTasks::runAll();
        lock.lock();
    }
#else
    void startWorker() {
        worker = std::thread([this] { run(); });
    }
    void wake() { workCv.notify_one(); }
    void stopWorker() {
        workCv.notify_all();
        worker.join();
    }
    void waitDone(std::unique_lock<std::mutex>& lock) {
        doneCv.wait(lock, [&] { return queue.empty() && making.empty(); });
    }
#endif

    const Samples* madeClip(const std::string& name) const {
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second.get();
    }
};

MixerAudio::MixerAudio(ClipSource source) : impl_(std::make_unique<Impl>()) {
#ifdef __EMSCRIPTEN__
    impl_->synthesized = !source;
#endif
    impl_->source = source ? std::move(source) : [](const std::string& name) { return synthesizeSound(name); };

    if (g_deviceTaken.exchange(true)) {
        Log::warning("audio: the device is already in use by another player; this one stays silent");
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning(Log::cat("audio: no audio (", SDL_GetError(), "); sound is off"));
            g_deviceTaken = false;
            return;
        }
        impl_->ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceBufferFrames;
    want.callback = &Impl::fill;
    want.userdata = impl_.get();
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &impl_->format,
                                        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (impl_->device == 0) {
        Log::warning(Log::cat("audio: cannot open the audio device (", SDL_GetError(), "); sound is off"));
        // The subsystem stays until this player goes: shutting it down now would wait for
        // the audio driver's own thread, and the first frame would wait with it.
        g_deviceTaken = false;
        return;
    }
    impl_->mixer.emplace(impl_->format.channels, kChannels);
    impl_->open = true;
    SDL_PauseAudioDevice(impl_->device, 0);

    const char* driver = SDL_GetCurrentAudioDriver();
    Log::info(Log::cat("audio: ", driver ? driver : "?", ", ", impl_->format.freq, " Hz, ",
                       static_cast<int>(impl_->format.channels), " channel(s)"));

    impl_->startWorker();
}

MixerAudio::~MixerAudio() {
    if (!impl_->open) {
        if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    {
        std::lock_guard lock(impl_->m);
        impl_->stopping = true;
    }
    impl_->stopWorker();
    SDL_CloseAudioDevice(impl_->device);  // the callback is done with the clips after this
    impl_->clips.clear();
    if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceTaken = false;
}

bool MixerAudio::isOpen() const { return impl_->open; }

void MixerAudio::playOneShot(const std::string& name, float volume) {
    if (!impl_->open) return;
    const float v = clampVolume(volume);
    std::lock_guard lock(impl_->m);
    if (auto it = impl_->clips.find(name); it != impl_->clips.end()) {
        if (it->second) impl_->startShot(it->second.get(), v);
        return;
    }
    if (impl_->waitingShots.size() < kMaxWaitingShots) impl_->waitingShots.push_back({name, v, SDL_GetTicks64()});
    impl_->ask(name, /*urgent=*/true);
}

void MixerAudio::playMusic(const std::string& name, float volume) {
    std::lock_guard lock(impl_->m);
    impl_->music = name;
    impl_->musicVolume = clampVolume(volume);
    impl_->musicWaiting = false;
    if (!impl_->open) return;
    if (auto it = impl_->clips.find(name); it != impl_->clips.end()) {
        if (it->second)
            impl_->startMusic(it->second.get());
        else
            impl_->haltMusic();
        return;
    }
    impl_->haltMusic();
    impl_->musicWaiting = true;
    impl_->ask(name, /*urgent=*/true);
}

void MixerAudio::stopMusic() {
    std::lock_guard lock(impl_->m);
    impl_->music.clear();
    impl_->musicWaiting = false;
    if (!impl_->open) return;
    Impl::DeviceLock device(impl_->device);
    impl_->mixer->fadeOut(kMusicChannel, kMusicFadeOutMs * impl_->format.freq / 1000);
}

void MixerAudio::setMusicVolume(float volume) {
    std::lock_guard lock(impl_->m);
    impl_->musicVolume = clampVolume(volume);
    // Keeps the channel's own entry in step, since setMasterVolume() recomputes from it.
    impl_->channelVolume[kMusicChannel] = impl_->musicVolume;
    if (impl_->open) impl_->applyVolume(kMusicChannel);
}

void MixerAudio::setMasterVolume(float volume) {
    std::lock_guard lock(impl_->m);
    impl_->master = clampVolume(volume);
    if (!impl_->open) return;
    // Sounds already playing change too, as each channel's own volume is kept apart from the
    // master.
    for (int c = 0; c < kChannels; ++c) impl_->applyVolume(c);
}

float MixerAudio::masterVolume() const {
    std::lock_guard lock(impl_->m);
    return impl_->master;
}

float MixerAudio::musicVolume() const {
    std::lock_guard lock(impl_->m);
    return impl_->musicVolume;
}

std::string MixerAudio::currentMusic() const {
    std::lock_guard lock(impl_->m);
    return impl_->music;
}

void MixerAudio::preload(const std::vector<std::string>& names) {
    if (!impl_->open) return;
    std::lock_guard lock(impl_->m);
    // Preloads keep their given order and yield to sounds asked for by a play call.
    for (const std::string& name : names) impl_->ask(name, /*urgent=*/false);
}

void MixerAudio::finishLoading() {
    if (!impl_->open) return;
    std::unique_lock lock(impl_->m);
    impl_->waitDone(lock);
}

bool MixerAudio::isLoaded(const std::string& name) const {
    std::lock_guard lock(impl_->m);
    return impl_->clips.count(name) > 0;
}

bool MixerAudio::musicPlaying() const {
    if (!impl_->open) return false;
    std::lock_guard lock(impl_->m);
    const Impl::Samples* clip = impl_->madeClip(impl_->music);
    Impl::DeviceLock device(impl_->device);
    return clip && impl_->mixer->samples(kMusicChannel) == clip && !impl_->mixer->fading(kMusicChannel);
}

} // namespace engine
