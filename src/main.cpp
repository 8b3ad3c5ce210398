#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/LaunchOptions.h"
#include "src/app/AppDelegate.h"
#include "src/app/AssetError.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"
#if QUARVO_JAVA_SERVICES
#include "src/platform/jni/EmbeddedJvm.h"
#endif
#include "src/replay/RecordingStore.h"
#include "src/world/MainGameScene.h"

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    GameOptions game;
    std::vector<char*> rest;
    if (!parseGameOptions(argc, argv, game, rest)) return 2;
    if (game.help) {
        std::cout << "usage: quarvo [OPTION]...\n" << gameOptionsHelp() << eng::LaunchOptions::help();
        return 0;
    }
    if (game.version) {
        std::cout << versionLine("quarvo") << '\n';
        return 0;
    }
    if (const std::string fault = assetFolderFault(game.assetRoot); !fault.empty()) exitOnAssetError(fault);
    if (const std::string missing = missingOfOptions(game); !missing.empty()) {
        eng::logError(missing);
        return 2;
    }
    eng::LaunchOptions launch;
    if (!launch.parse(int(rest.size()), rest.data())) return 2;
    launch.loop.iconFile = game.assetRoot + "/res/GUI/icon.png";

    // Saved data go to the user's data folder, never to the working folder.
    if (eng::FileUtils::getInstance()->getWritablePath().empty()) {
        eng::logError("no data folder: neither XDG_DATA_HOME nor HOME is an absolute path; set one of them "
                      "(the game keeps its data in $XDG_DATA_HOME/quarvo or $HOME/.local/share/quarvo)");
        return 1;
    }

    if (game.services == GameOptions::Services::JNI) {
#if QUARVO_JAVA_SERVICES
        // The game's own Java side, in a Java VM of this process, as a phone would reach it.
        std::string error;
        std::unique_ptr<PlatformServices> java = createEmbeddedJavaServices(builtJavaClassPath(), error);
        if (!java) {
            eng::logError(error);
            return 2;
        }
        NativeUtils::setServices(std::move(java));
#else
        eng::logError("this build has no Java side: --services jni is not available");
        return 2;
#endif
    } else {
        // The desktop stands in for the phone's platform side with a local store. A scripted level
        // plays for itself: what it wins and spends is kept in memory, away from the player's store.
        std::unique_ptr<ValueStore> store = game.scriptFile.empty()
                                                ? std::make_unique<FileValueStore>(FileValueStore::defaultPath())
                                                : std::make_unique<ValueStore>();
        auto services = std::make_unique<LocalServices>(std::move(store));
        services->setOffline(game.offline);
        NativeUtils::setServices(std::move(services));
    }

    // Every level started gets a fresh seed, or the one asked for, and is kept as a recording in the data folder.
    if (game.seed)
        MainGameScene::setSeedSource([seed = *game.seed] { return seed; });
    else
        MainGameScene::setSeedSource([] { return std::random_device{}(); });
    MainGameScene::setRecordingSink([store = RecordingStore(eng::FileUtils::getInstance()->getWritablePath() +
                                                            "recordings")](const Recording& recording) {
        store.save(recording);
    });

    // The frame loop opens the sound device with the window and closes it with it.
    AppDelegate app(game);
    launch.loop.pacer = app.getFramePacer();
    return eng::runApplication(app, launch);
}
