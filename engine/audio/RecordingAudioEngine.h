#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// One call made to a RecordingAudioEngine.
struct AudioEvent {
    enum class Kind {
        PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume,
        PreloadEffect, PlayEffect, StopEffect, PauseAllEffects, ResumeAllEffects, StopAllEffects,
        EffectsVolume, UnloadEffect,
    };
    Kind kind = Kind::PlayEffect;
    std::string file;  // calls that name a sound
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
    float volume = 0.f;  // volume calls, after clamping
    unsigned id = 0;     // PlayEffect: the id handed out; StopEffect: the id asked for
    uint64_t tick = 0;   // the clock when the call was made
};

// Plays nothing and records every call, stamped with a clock (by default
// the Director's frame count), so headless runs can check their sounds.
class RecordingAudioEngine : public AudioEngine {
public:
    RecordingAudioEngine();
    // Installs a fresh recording engine as the instance and returns it.
    static RecordingAudioEngine* install();

    void setClock(std::function<uint64_t()> clock) { clock_ = std::move(clock); }
    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> eventsOf(AudioEvent::Kind kind) const;
    void clearEvents() { events_.clear(); }
    // Music last started, empty before any.
    const std::string& getBackgroundMusic() const { return music_; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& file) override;

private:
    AudioEvent& record(AudioEvent::Kind kind, const std::string& file = std::string());

    std::function<uint64_t()> clock_;
    std::vector<AudioEvent> events_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    unsigned lastEffectId_ = 0;
};

} // namespace eng
