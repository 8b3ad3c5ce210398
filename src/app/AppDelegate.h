#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "src/app/GameOptions.h"
#include "src/app/MapPlay.h"

#include <memory>

namespace eng {
class Scene;
}

// The game's side of the application: start-up, and what going to the
// background and coming back do.
class AppDelegate : public eng::Application {
public:
    explicit AppDelegate(GameOptions options) : options_(std::move(options)) {}

    eng::GLContextAttrs initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and all audio; nothing of the game is saved.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    const GameOptions& getGameOptions() const { return options_; }
    // What paces the frame loop when a recording plays back; null otherwise.
    eng::FramePacer* getFramePacer() { return options_.replayFile.empty() ? nullptr : &pacer_; }

protected:
    // The screen shown first: the recording to play back, the map file or
    // the level the options name, else the front end. Null (with one logged line) when it
    // can't be built.
    virtual eng::RefPtr<eng::Scene> createFirstScene();

private:
    eng::RefPtr<eng::Scene> createReplayScene();

    GameOptions options_;
    eng::FramePacer pacer_;
    std::unique_ptr<MapPlay> mapPlay_;
};
