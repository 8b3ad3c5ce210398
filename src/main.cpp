#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/platform/LaunchOptions.h"
#include "src/app/AppDelegate.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"

#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    GameOptions game;
    std::vector<char*> rest;
    if (!parseGameOptions(argc, argv, game, rest)) return 2;
    eng::LaunchOptions launch;
    if (!launch.parse(int(rest.size()), rest.data())) return 2;

    // The desktop stands in for the phone's platform side with a local store.
    auto services = std::make_unique<LocalServices>(std::make_unique<FileValueStore>(FileValueStore::defaultPath()));
    services->setOffline(game.offline);
    NativeUtils::setServices(std::move(services));

    if (auto audio = eng::createSdlAudioEngine()) eng::AudioEngine::setInstance(std::move(audio));
    // The sound device closes before the window's SDL session ends.
    launch.loop.afterLastFrame = [] { eng::AudioEngine::setInstance(nullptr); };

    AppDelegate app(game);
    const int code = eng::runApplication(app, launch);
    eng::AudioEngine::setInstance(nullptr);
    return code;
}
