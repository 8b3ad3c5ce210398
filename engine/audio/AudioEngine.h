#pragma once

#include <memory>
#include <string>

namespace eng {

// Background music (one piece at a time) and sound effects, by asset path.
// Volumes and gains are 0..1.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The engine the game talks to. Until one is installed this is a
    // recording engine, which plays nothing (the headless default).
    static AudioEngine* getInstance();
    // Installs `engine` (null: back to a fresh recording engine on next use).
    // Drop a device-backed engine this way before shutting SDL down.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    // While one lives, getInstance answers an engine that plays nothing and
    // keeps nothing; the installed one carries on with what it plays.
    class Silence {
    public:
        Silence();
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
    };

    // --- background music
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Replaces whatever music plays, from the start.
    virtual void playBackgroundMusic(const std::string& file, bool loop = false) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while music plays: started, not paused, stopped or finished.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // --- effects
    virtual void preloadEffect(const std::string& file) = 0;
    // pitch 1 is the recorded speed (2 an octave up); pan -1 left .. 1 right.
    // Returns the id of the playing sound, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                                float gain = 1.f) = 0;
    // Stops the sound if it still plays.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Also applies to the effects playing now.
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Stops its sounds and frees the decoded effect.
    virtual void unloadEffect(const std::string& file) = 0;

protected:
    // Volumes and gains are kept in 0..1; NaN counts as 0.
    static float clampUnit(float v) { return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f; }
};

} // namespace eng
