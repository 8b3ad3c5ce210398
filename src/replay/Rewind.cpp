/*
 * Moves a running attempt into a freshly built scene and swaps that scene in. A request is only
 * queued, and perform does the work between frames because it replaces the running scene and
 * drives the director's frames itself. The build, which can fail, comes first, while the old scene
 * still has its recorder and scripts; after that these are taken over one by one.
 */
#include "src/replay/Rewind.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "src/replay/PlayRecorder.h"
#include "src/sim/ScriptedControl.h"
#include "src/world/MainGameScene.h"

#include <vector>

bool Rewind::isAllowed(const MainGameScene& scene)
{
    return scene.getRecorder() && scene.getRandomSeed() && !scene.isPaused() && !scene.isGameOver() &&
           !scene.isGameWon() && !scene.isRewindAsked() && scene.getRewindsUsed() < LIMIT;
}

bool Rewind::request(MainGameScene& scene)
{
    if (!isAllowed(scene)) return false;
    // The closure holds a reference, so the scene is still alive when perform checks that it is
    // the running one.
    const eng::RefPtr<MainGameScene> rewinding(&scene);
    eng::Director::getInstance()->runBeforeNextFrame([rewinding] { perform(*rewinding); });
    return true;
}

MainGameScene* Rewind::perform(MainGameScene& scene)
{
    if (eng::Director::getInstance()->getRunningScene() != &scene) return nullptr;
    const eng::RefPtr<MainGameScene> old(&scene);
    eng::Director* director = eng::Director::getInstance();
    // At tick 1000 the target is 700; at tick 200 it is 0, and the catch-up loop below runs no
    // frame.
    const unsigned int target = targetTick(scene.getCurrentMainLoop());
    const uint32_t seed = *scene.getRandomSeed();

    eng::RefPtr<MainGameScene> rebuilt;
    {
        eng::AudioEngine::Silence silence;
        // A fixed seed makes the new level start like the old one. The earlier source goes back in
        // right after the build, whether or not it worked.
        std::function<uint32_t()> source = MainGameScene::setSeedSource([seed] { return seed; });
        rebuilt = scene.getLevelMap() > 0 ? MainGameScene::create(scene.getLand(), scene.getLevelMap(), scene.getMapData())
                                          : nullptr;
        MainGameScene::setSeedSource(std::move(source));
    }
    if (!rebuilt) {
        // Nothing has been taken from the old scene yet, so play can go on in it.
        scene.makeCurrent();
        eng::logError("the level can't be built again for a rewind");
        return nullptr;
    }

    // The attempt so far, closed where it stands; it is never saved.
    std::unique_ptr<PlayRecorder> played = scene.releaseRecorder();
    // Cleared before finish, so that closing this recording calls nothing back.
    played->onFinished = nullptr;
    const Recording& kept = played->finish(scene.getCommandFrame(), "");

    // Scripts playing into the level go on in the rebuilt one once it has caught up.
    std::vector<eng::RefPtr<ScriptedControl>> scripts;
    // Collected first and detached in a second pass, because detach changes the child list walked
    // here. The references keep the scripts alive between the two scenes.
    for (eng::Node* child : scene.getChildren())
        if (auto* script = dynamic_cast<ScriptedControl*>(child)) scripts.emplace_back(script);
    for (const eng::RefPtr<ScriptedControl>& script : scripts) script->detach();

    {
        eng::AudioEngine::Silence silence;
        rebuilt->continueAttempt(scene.getRewindsUsed() + 1);
        rebuilt->startWithoutBanner();
        rebuilt->getRecorder()->setRewinds(kept.rewinds);
        const eng::RefPtr<ScriptedControl> replay = ScriptedControl::create(*rebuilt, kept.commands);
        rebuilt->addChild(replay.get());
        director->replaceScene(rebuilt.get());
        // Each frame runs at most one tick; the frames played bound the catch-up.
        for (uint64_t frame = 0; rebuilt->getCurrentMainLoop() < target && frame <= kept.frames; ++frame)
            director->tick(director->getAnimationInterval());
        // Removed once caught up, so commands recorded for later frames are not played.
        replay->removeFromParent();
    }
    rebuilt->getRecorder()->rewound(rebuilt->getCommandFrame());
    // Attached only now, because attachTo measures its offset from the scene's frame of play at
    // this moment.
    for (const eng::RefPtr<ScriptedControl>& script : scripts) script->attachTo(*rebuilt);
    rebuilt->waitForPlayer();
    return rebuilt.get();
}
