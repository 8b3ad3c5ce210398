/*
 * Holds the one engine behind getInstance(), made on first use unless setInstance() has supplied
 * it.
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

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    std::unique_ptr<AudioEngine>& engine = installed();
    if (!engine) engine = std::make_unique<RecordingAudioEngine>();
    return engine.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine)
{
    // Destroys the previous engine, so pointers to it from getInstance() end here.
    installed() = std::move(engine);
}

} // namespace eng
