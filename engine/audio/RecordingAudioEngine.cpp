/*
 * Stands in for a sound device by appending an event for each command, while a few fields track
 * the music and volume state that the getters report. Commands go through record(), which fills in
 * kind, file and tick and returns the stored event, so the caller can set the remaining fields in
 * place. Events pile up until clearEvents().
 */
#include "engine/audio/RecordingAudioEngine.h"

#include "engine/scene/Director.h"

namespace eng {

// The lambda asks the Director when an event is recorded, not at construction, so each event gets
// the frame count of its own moment.
RecordingAudioEngine::RecordingAudioEngine()
    : clock_([] { return Director::getInstance()->getTotalFrames(); })
{
}

RecordingAudioEngine* RecordingAudioEngine::install()
{
    auto engine = std::make_unique<RecordingAudioEngine>();
    // Taken before the move empties `engine`. The installed instance owns the object, so the
    // pointer lasts until another engine is installed.
    RecordingAudioEngine* raw = engine.get();
    AudioEngine::setInstance(std::move(engine));
    return raw;
}

std::vector<AudioEvent> RecordingAudioEngine::eventsOf(AudioEvent::Kind kind) const
{
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

AudioEvent& RecordingAudioEngine::record(AudioEvent::Kind kind, const std::string& file)
{
    AudioEvent e;
    e.kind = kind;
    e.file = file;
    // Needs a callable clock: an empty std::function given to setClock() would throw here.
    e.tick = clock_();
    events_.push_back(std::move(e));
    // The reference holds only until the next record() or clearEvents(), as the vector may
    // reallocate.
    return events_.back();
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    record(AudioEvent::Kind::PreloadMusic, file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    record(AudioEvent::Kind::PlayMusic, file).loop = loop;
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic()
{
    record(AudioEvent::Kind::StopMusic);
    musicPlaying_ = false;
    musicPaused_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic()
{
    record(AudioEvent::Kind::PauseMusic);
    // Stays false when no music has been started.
    musicPaused_ = musicPlaying_;
}

void RecordingAudioEngine::resumeBackgroundMusic()
{
    record(AudioEvent::Kind::ResumeMusic);
    musicPaused_ = false;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume)
{
    // Clamped before recording, so the event and the getter agree: 1.5 becomes 1 in both.
    musicVolume_ = clampUnit(volume);
    record(AudioEvent::Kind::MusicVolume).volume = musicVolume_;
}

void RecordingAudioEngine::preloadEffect(const std::string& file)
{
    record(AudioEvent::Kind::PreloadEffect, file);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    AudioEvent& e = record(AudioEvent::Kind::PlayEffect, file);
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    // The first id is 1, which leaves 0 to mean that nothing plays.
    e.id = ++lastEffectId_;
    return e.id;
}

void RecordingAudioEngine::stopEffect(unsigned id)
{
    record(AudioEvent::Kind::StopEffect).id = id;
}

void RecordingAudioEngine::pauseAllEffects()
{
    record(AudioEvent::Kind::PauseAllEffects);
}

void RecordingAudioEngine::resumeAllEffects()
{
    record(AudioEvent::Kind::ResumeAllEffects);
}

void RecordingAudioEngine::stopAllEffects()
{
    record(AudioEvent::Kind::StopAllEffects);
}

void RecordingAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampUnit(volume);
    record(AudioEvent::Kind::EffectsVolume).volume = effectsVolume_;
}

void RecordingAudioEngine::unloadEffect(const std::string& file)
{
    record(AudioEvent::Kind::UnloadEffect, file);
}

} // namespace eng
