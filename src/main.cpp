#include "engine/base/Log.h"
#include "engine/platform/LaunchOptions.h"
#include "src/app/AppDelegate.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"
#include "src/platform/jni/EmbeddedJvm.h"

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    GameOptions game;
    std::vector<char*> rest;
    if (!parseGameOptions(argc, argv, game, rest)) return 2;
    eng::LaunchOptions launch;
    if (!launch.parse(int(rest.size()), rest.data())) return 2;

    if (game.services == GameOptions::Services::JNI) {
        // The game's own Java side, in a Java VM of this process, as a phone would reach it.
        std::string error;
        std::unique_ptr<PlatformServices> java = createEmbeddedJavaServices(builtJavaClassPath(), error);
        if (!java) {
            eng::logError(error);
            return 2;
        }
        NativeUtils::setServices(std::move(java));
    } else {
        // The desktop stands in for the phone's platform side with a local store.
        auto services = std::make_unique<LocalServices>(std::make_unique<FileValueStore>(FileValueStore::defaultPath()));
        services->setOffline(game.offline);
        NativeUtils::setServices(std::move(services));
    }

    // The frame loop opens the sound device with the window and closes it with it.
    AppDelegate app(game);
    return eng::runApplication(app, launch);
}
