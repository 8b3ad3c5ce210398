#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/platform/DesktopLoop.h"
#include "src/app/AppDelegate.h"

#include <vector>

int main(int argc, char** argv)
{
    LaunchOptions launch;
    std::vector<char*> rest;
    if (!parseLaunchOptions(argc, argv, launch, rest)) return 2;
    eng::DesktopLoopOptions loop;
    if (!eng::parseDesktopLoopOptions(int(rest.size()), rest.data(), loop)) return 2;

    if (auto audio = eng::createSdlAudioEngine()) eng::AudioEngine::setInstance(std::move(audio));
    loop.afterLastFrame = [] { eng::AudioEngine::setInstance(nullptr); };

    AppDelegate app(launch);
    return eng::runDesktopLoop(app, loop);
}
