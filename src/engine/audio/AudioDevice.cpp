#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__ // no mixer in the browser build yet: it has RecordingAudio only
#include <SDL_mixer.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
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

constexpr int kMusicChannel = 0;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceBufferFrames = 512;  // about 12 ms: a tap is heard at once
constexpr int kMusicFadeOutMs = 120;      // stopping mid-note without a click
constexpr Uint64 kFreshMs = 250;          // a one-shot that waited longer than this is dropped
constexpr size_t kMaxWaitingShots = 32;

std::atomic<bool> g_deviceTaken{false};

} // namespace

std::ostream& operator<<(std::ostream& out, const PlayedSound& sound) {
    return out << "{\"" << sound.name << "\", " << sound.volume << "}";
}

// ---- RecordingAudio -----------------------------------------------------------------

void RecordingAudio::checkName(const std::string& name) {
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
    ++musicStarts_;
}

void RecordingAudio::stopMusic() { music_.clear(); }
void RecordingAudio::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
void RecordingAudio::setMasterVolume(float volume) { master_ = clampVolume(volume); }

int RecordingAudio::count(std::string_view name) const {
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const PlayedSound& s) { return s.name == name; }));
}

#ifndef __EMSCRIPTEN__
// ---- MixerAudio ---------------------------------------------------------------------

struct MixerAudio::Impl {
    ClipSource source;
    bool open = false;
    bool ownsSubsystem = false;

    // Everything below is shared with the worker and guarded by m. The order of locks is
    // always m first, then the mixer's own lock inside the Mix_ calls.
    mutable std::mutex m;
    std::condition_variable workCv;
    std::condition_variable doneCv;
    std::thread worker;
    bool stopping = false;
    std::deque<std::string> queue;  // to be made, front first
    std::string making;             // being made now, outside the lock
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // made; nullptr for an empty clip

    struct WaitingShot {
        std::string name;
        float volume;
        Uint64 askedAt;
    };
    std::vector<WaitingShot> waitingShots;

    std::string music;
    bool musicWaiting = false;  // asked for, its chunk not made yet
    float musicVolume = 1.0f;
    float master = 1.0f;
    std::array<float, kChannels> channelVolume{};
    std::array<uint64_t, kChannels> channelSerial{};
    uint64_t serial = 0;

    void applyVolume(int channel) {
        const float v = channelVolume[static_cast<size_t>(channel)] * master;
        Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }

    void ask(const std::string& name, bool urgent) {
        if (chunks.count(name) || making == name) return;
        auto it = std::find(queue.begin(), queue.end(), name);
        if (it != queue.end()) {
            if (!urgent) return;
            queue.erase(it);
        }
        if (urgent)
            queue.push_front(name);
        else
            queue.push_back(name);
        workCv.notify_one();
    }

    void startShot(Mix_Chunk* chunk, float volume) {
        // A free one-shot channel, or else the one that started longest ago.
        int channel = -1;
        for (int c = kMusicChannel + 1; c < kChannels; ++c) {
            if (!Mix_Playing(c)) {
                channel = c;
                break;
            }
            if (channel < 0 || channelSerial[static_cast<size_t>(c)] < channelSerial[static_cast<size_t>(channel)])
                channel = c;
        }
        if (Mix_Playing(channel)) Mix_HaltChannel(channel);
        channelVolume[static_cast<size_t>(channel)] = volume;
        channelSerial[static_cast<size_t>(channel)] = ++serial;
        applyVolume(channel);
        Mix_PlayChannel(channel, chunk, 0);
    }

    void startMusic(Mix_Chunk* chunk) {
        Mix_HaltChannel(kMusicChannel);
        channelVolume[kMusicChannel] = musicVolume;
        applyVolume(kMusicChannel);
        Mix_PlayChannel(kMusicChannel, chunk, -1);
    }

    // A chunk was made: start what was waiting for it.
    void deliver(const std::string& name, Mix_Chunk* chunk) {
        if (musicWaiting && music == name) {
            musicWaiting = false;
            if (chunk) startMusic(chunk);
        }
        const Uint64 now = SDL_GetTicks64();
        std::erase_if(waitingShots, [&](const WaitingShot& w) {
            if (w.name != name) return false;
            if (chunk && now - w.askedAt <= kFreshMs) startShot(chunk, w.volume);
            return true;
        });
    }

    Mix_Chunk* makeChunk(const std::string& name) {
        PcmClip clip;
        try {
            clip = source(name);
        } catch (const std::exception& e) {
            Log::error(Log::cat("audio: making sound \"", name, "\" failed: ", e.what()));
            return nullptr;
        }
        if (clip.empty()) return nullptr;
        const std::vector<uint8_t> wav = wavBytes(clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) Log::warning(Log::cat("audio: cannot load sound \"", name, "\": ", SDL_GetError()));
        return chunk;
    }

    void run() {
        std::unique_lock lock(m);
        for (;;) {
            workCv.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) return;
            making = std::move(queue.front());
            queue.pop_front();
            if (!chunks.count(making)) {
                const std::string name = making;
                lock.unlock();
                Mix_Chunk* chunk = makeChunk(name);
                lock.lock();
                chunks[name] = chunk;
                deliver(name, chunk);
            }
            making.clear();
            if (queue.empty()) doneCv.notify_all();
        }
    }
};

MixerAudio::MixerAudio(ClipSource source) : impl_(std::make_unique<Impl>()) {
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
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, 2, kDeviceBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::warning(Log::cat("audio: cannot open the audio device (", Mix_GetError(), "); sound is off"));
        // The subsystem stays until this player goes: shutting it down now would wait for
        // the audio driver's own thread, and the first frame would wait with it.
        g_deviceTaken = false;
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the music's
    impl_->open = true;

    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::info(Log::cat("audio: ", driver ? driver : "?", ", ", rate, " Hz, ", channels, " channel(s)"));

    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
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
    impl_->workCv.notify_all();
    impl_->worker.join();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : impl_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceTaken = false;
}

bool MixerAudio::isOpen() const { return impl_->open; }

void MixerAudio::playOneShot(const std::string& name, float volume) {
    if (!impl_->open) return;
    const float v = clampVolume(volume);
    std::lock_guard lock(impl_->m);
    if (auto it = impl_->chunks.find(name); it != impl_->chunks.end()) {
        if (it->second) impl_->startShot(it->second, v);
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
    if (auto it = impl_->chunks.find(name); it != impl_->chunks.end()) {
        if (it->second)
            impl_->startMusic(it->second);
        else
            Mix_HaltChannel(kMusicChannel);
        return;
    }
    Mix_HaltChannel(kMusicChannel);
    impl_->musicWaiting = true;
    impl_->ask(name, /*urgent=*/true);
}

void MixerAudio::stopMusic() {
    std::lock_guard lock(impl_->m);
    impl_->music.clear();
    impl_->musicWaiting = false;
    if (impl_->open && Mix_Playing(kMusicChannel)) Mix_FadeOutChannel(kMusicChannel, kMusicFadeOutMs);
}

void MixerAudio::setMusicVolume(float volume) {
    std::lock_guard lock(impl_->m);
    impl_->musicVolume = clampVolume(volume);
    impl_->channelVolume[kMusicChannel] = impl_->musicVolume;
    if (impl_->open) impl_->applyVolume(kMusicChannel);
}

void MixerAudio::setMasterVolume(float volume) {
    std::lock_guard lock(impl_->m);
    impl_->master = clampVolume(volume);
    if (!impl_->open) return;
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
    for (const std::string& name : names) impl_->ask(name, /*urgent=*/false);
}

void MixerAudio::finishLoading() {
    if (!impl_->open) return;
    std::unique_lock lock(impl_->m);
    impl_->doneCv.wait(lock, [&] { return impl_->queue.empty() && impl_->making.empty(); });
}

bool MixerAudio::isLoaded(const std::string& name) const {
    std::lock_guard lock(impl_->m);
    return impl_->chunks.count(name) > 0;
}

bool MixerAudio::musicPlaying() const {
    if (!impl_->open) return false;
    std::lock_guard lock(impl_->m);
    const auto it = impl_->chunks.find(impl_->music);
    return it != impl_->chunks.end() && it->second && Mix_Playing(kMusicChannel) &&
           Mix_GetChunk(kMusicChannel) == it->second && Mix_FadingChannel(kMusicChannel) != MIX_FADING_OUT;
}

#endif

} // namespace engine
