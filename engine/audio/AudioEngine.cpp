/*
 * Holds two engines, the installed one and a mute one, and decides which of them callers get. The
 * mute one exists only while a Silence lives and wins until then; an engine installed meanwhile is
 * answered only afterwards.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

namespace eng {

namespace {

std::unique_ptr<AudioEngine>& installed()
{
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

int silences = 0;
// What getInstance answers while a Silence lives.
std::unique_ptr<RecordingAudioEngine>& mute()
{
    static std::unique_ptr<RecordingAudioEngine> engine;
    return engine;
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (mute()) return mute().get();
    std::unique_ptr<AudioEngine>& engine = installed();
    if (!engine) engine = std::make_unique<RecordingAudioEngine>();
    return engine.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine)
{
    installed() = std::move(engine);
}

AudioEngine::Silence::Silence()
{
    // Counted so that Silences can nest: two share one mute engine, dropped when the count returns
    // to 0.
    if (silences++ == 0) mute() = std::make_unique<RecordingAudioEngine>();
}

AudioEngine::Silence::~Silence()
{
    if (--silences == 0) mute().reset();
}

} // namespace eng
