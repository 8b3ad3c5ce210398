/*
 * Plays music and effects through SDL_mixer, decoding files from memory and caching the results by
 * path. createSdlAudioEngine() opens the device before it builds the engine, and the engine's
 * destructor closes it. Music has a stream of its own, while an effect takes a mixer channel;
 * channels_ is indexed by channel number and remembers the id and gain of the sound last started
 * there. playEffect() goes from path to decoded chunk, to a resampled copy if the pitch asks for
 * one, to a channel. A file that fails to load is logged once and not read again.
 */
#include "engine/audio/SdlAudioEngine.h"

#include "engine/audio/Resample.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

// Sends standard error to /dev/null while it lives.
class QuietStandardError {
public:
    // Redirects the descriptor rather than the C stream, so libraries that write to it directly
    // are silenced too. The descriptor belongs to the whole process, so output from other threads
    // is lost meanwhile.
    QuietStandardError()
    {
        // Text buffered earlier still reaches the real standard error.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        // If the descriptor could not be saved there would be no way back, so it is left alone.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError()
    {
        // Flushed before the descriptor is restored, so text buffered meanwhile goes to /dev/null
        // as well.
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// playEffect() doubles the channels when all are busy: 32, 64, 128, then 256 at most.
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
// Two octaves either way. The lower bound also limits memory, as a copy at 0.25 is four times as
// long as the effect.
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.f;

using ChunkPtr = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;
using MusicPtr = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;

// SDL_mixer's full volume is 128, so 0.5 gives 64.
int mixVolume(float v) { return int(std::lround(v * MIX_MAX_VOLUME)); }

// A decoded music file; Mix_Music streams from `data`, which must outlive it.
struct MusicTrack {
    // Declared before `music` because members are destroyed in reverse order, so the stream is
    // freed first.
    std::string data;
    MusicPtr music{nullptr, Mix_FreeMusic};
};

// A sped-up copy of an effect; the chunk points into `samples`.
struct PitchedChunk {
    // Declared first so that it outlives the chunk, and not to be resized once the chunk points
    // into it.
    std::vector<int16_t> samples;
    ChunkPtr chunk{nullptr, Mix_FreeChunk};
};

struct Effect {
    ChunkPtr chunk{nullptr, Mix_FreeChunk};
    std::map<long, PitchedChunk> pitched;  // by pitch in hundredths
};

class SdlAudioEngine final : public AudioEngine {
public:
    SdlAudioEngine(uint16_t format, int channels) : format_(format), outputChannels_(channels)
    {
        // Sized by what the mixer grants, so an index here is a valid channel number.
        channels_.resize(size_t(Mix_AllocateChannels(kFirstChannels)));
    }

    ~SdlAudioEngine() override
    {
        // Playback halts before the sounds it reads are freed, and they are freed before the mixer
        // closes. Without the explicit clear() calls the maps would be destroyed after this body,
        // too late for that.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        effects_.clear();
        music_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadBackgroundMusic(const std::string& file) override { loadMusic(file); }

    void playBackgroundMusic(const std::string& file, bool loop) override
    {
        // Halts before loading, so a file that fails to load leaves silence, not the previous
        // piece.
        Mix_HaltMusic();
        Mix_Music* music = loadMusic(file);
        if (!music) return;
        Mix_VolumeMusic(mixVolume(musicVolume_));
        if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) reportOnce(file, std::string("can't play: ") + Mix_GetError());
    }

    void stopBackgroundMusic() override { Mix_HaltMusic(); }
    void pauseBackgroundMusic() override { Mix_PauseMusic(); }
    void resumeBackgroundMusic() override { Mix_ResumeMusic(); }
    // Mix_PlayingMusic() also reports paused music as playing, hence the second test.
    bool isBackgroundMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void setBackgroundMusicVolume(float volume) override
    {
        musicVolume_ = clampUnit(volume);
        Mix_VolumeMusic(mixVolume(musicVolume_));
    }

    void preloadEffect(const std::string& file) override { loadEffect(file); }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override
    {
        Mix_Chunk* chunk = chunkFor(file, pitch);
        if (!chunk) return 0;
        // The first -1 asks for any free channel; the last argument counts extra repeats, with -1
        // for endless.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && int(channels_.size()) < kMostChannels) {
            channels_.resize(size_t(Mix_AllocateChannels(int(channels_.size()) * 2)));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0 || size_t(channel) >= channels_.size()) return 0;  // every channel busy

        Voice& voice = channels_[size_t(channel)];
        // Replaces the id of the channel's earlier sound, so a late stopEffect() for that one
        // can't cut off this one.
        voice.id = ++lastId_;
        voice.gain = clampUnit(gain);
        // A channel keeps its volume between sounds, so it is set anew for each. Gain 0.5 at
        // effects volume 0.5 gives 32 of 128.
        Mix_Volume(channel, mixVolume(voice.gain * effectsVolume_));
        // Tested first because std::clamp would let NaN through; anything not finite plays in the
        // centre.
        float p = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
        // Only the side the sound moves away from gets quieter: pan 0 gives 255 and 255, pan 0.5
        // gives 128 left and 255 right.
        Mix_SetPanning(channel, uint8_t(std::lround(255.f * std::min(1.f, 1.f - p))),
                       uint8_t(std::lround(255.f * std::min(1.f, 1.f + p))));
        return voice.id;
    }

    void stopEffect(unsigned id) override
    {
        // Channels with no sound to stop hold id 0, so 0 would match them.
        if (id == 0) return;
        for (size_t ch = 0; ch < channels_.size(); ++ch) {
            if (channels_[ch].id != id) continue;
            channels_[ch].id = 0;
            // A sound that ended by itself keeps its id here, so the channel may already be idle.
            if (Mix_Playing(int(ch))) Mix_HaltChannel(int(ch));
        }
    }

    // -1 addresses every effect channel; music is separate and goes on.
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    float getEffectsVolume() const override { return effectsVolume_; }

    void setEffectsVolume(float volume) override
    {
        effectsVolume_ = clampUnit(volume);
        // Each channel's own gain is applied again, so the sounds keep their levels relative to
        // each other.
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            Mix_Volume(int(ch), mixVolume(channels_[ch].gain * effectsVolume_));
    }

    void unloadEffect(const std::string& file) override
    {
        // Freeing a chunk halts the channels that play it.
        effects_.erase(file);
    }

private:
    // Describes the sound last started on a channel; it isn't reset when that sound ends by
    // itself.
    struct Voice {
        unsigned id = 0;
        float gain = 1.f;
    };

    void reportOnce(const std::string& file, const std::string& fault)
    {
        // insert() reports true only for a file not yet in the set. The entry also makes
        // readSound() refuse the file from then on.
        if (reported_.insert(file).second) logError(file + ": " + fault);
    }

    std::optional<std::string> readSound(const std::string& file)
    {
        // A missing sound that is asked for every frame thus costs no repeated reads.
        // unloadEffect() does not lift the mark.
        if (reported_.count(file)) return std::nullopt;
        std::optional<std::string> data = FileUtils::getInstance()->getContents(file);
        if (!data) reportOnce(file, "can't read the sound file");
        return data;
    }

    Mix_Music* loadMusic(const std::string& file)
    {
        auto found = music_.find(file);
        if (found != music_.end()) return found->second.music.get();
        std::optional<std::string> data = readSound(file);
        if (!data) return nullptr;
        MusicTrack track;
        track.data = std::move(*data);
        SDL_RWops* rw = SDL_RWFromConstMem(track.data.data(), int(track.data.size()));
        // The 1 hands `rw` to SDL_mixer, which closes it.
        track.music.reset(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
        if (!track.music) {
            reportOnce(file, std::string("can't decode the music: ") + Mix_GetError());
            return nullptr;
        }
        return music_.emplace(file, std::move(track)).first->second.music.get();
    }

    Effect* loadEffect(const std::string& file)
    {
        auto found = effects_.find(file);
        if (found != effects_.end()) return &found->second;
        std::optional<std::string> data = readSound(file);
        if (!data) return nullptr;
        // Unlike music, an effect is decoded in full during the load, so `data` may go when the
        // function returns.
        SDL_RWops* rw = SDL_RWFromConstMem(data->data(), int(data->size()));
        ChunkPtr chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr, Mix_FreeChunk);
        if (!chunk) {
            reportOnce(file, std::string("can't decode the sound: ") + Mix_GetError());
            return nullptr;
        }
        // Entered only after decoding has succeeded, so a cached effect has a base chunk.
        Effect& effect = effects_[file];
        effect.chunk = std::move(chunk);
        return &effect;
    }

    // The effect's chunk, or a copy resampled for `pitch` (made once per pitch).
    Mix_Chunk* chunkFor(const std::string& file, float pitch)
    {
        Effect* effect = loadEffect(file);
        if (!effect) return nullptr;
        if (!std::isfinite(pitch)) pitch = 1.f;
        // Rounding to hundredths bounds the number of copies: keys run from 25 to 400, and 1.004
        // becomes 100, the original.
        long key = std::lround(std::clamp(pitch, kLowestPitch, kHighestPitch) * 100.f);
        // The resampler handles native 16-bit samples only; with another output format the effect
        // plays at its recorded pitch.
        if (key == 100 || format_ != AUDIO_S16SYS) return effect->chunk.get();

        auto found = effect->pitched.find(key);
        if (found != effect->pitched.end()) return found->second.chunk.get();
        const Mix_Chunk& base = *effect->chunk;
        // Loading converted the chunk to the output format, so a stereo frame takes 4 bytes and
        // 4000 bytes hold 1000 frames.
        size_t frames = base.alen / (sizeof(int16_t) * size_t(outputChannels_));
        PitchedChunk& p = effect->pitched[key];
        // Resampled by the rounded key, not by `pitch`, as the copy serves all pitches that share
        // the key.
        p.samples = resampleForPitch(reinterpret_cast<const int16_t*>(base.abuf), frames, outputChannels_,
                                     double(key) / 100.0);
        // A tiny effect can shrink to nothing, as 3 frames at pitch 4 do; one silent frame gives
        // the chunk data to point to.
        if (p.samples.empty()) p.samples.assign(size_t(outputChannels_), 0);
        // Neither copies nor converts the samples, so they stay owned by `p`.
        p.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                        Uint32(p.samples.size() * sizeof(int16_t))));
        return p.chunk ? p.chunk.get() : effect->chunk.get();
    }

    uint16_t format_;
    int outputChannels_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    unsigned lastId_ = 0;
    std::vector<Voice> channels_;
    std::unordered_map<std::string, MusicTrack> music_;
    std::unordered_map<std::string, Effect> effects_;
    std::set<std::string> reported_;
};

} // namespace

std::unique_ptr<AudioEngine> createSdlAudioEngine()
{
    bool opened = false;
    {
        // The sound libraries write lines of their own about a missing
        // device; ours below is the one that counts.
        QuietStandardError quiet;
        // Without a device the audio subsystem stays up until SDL_Quit:
        // closing it now would wait up to 100 ms for SDL's ALSA hot-plug
        // thread to wake, at start.
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (!opened) {
        logLine("no sound device; playing silently");
        // Passing this null to setInstance() leads back to the recording engine.
        return nullptr;
    }
    // Only logged, as the engine can still play other formats.
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3))
        logError(std::string("audio: MP3 decoding is unavailable (") + Mix_GetError() + ")");
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have been opened with other values than requested, and chunkFor() needs the
    // real format and channel count to read the samples.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<SdlAudioEngine>(format, channels);
}

} // namespace eng
