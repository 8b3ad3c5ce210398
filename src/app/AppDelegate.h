#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "src/app/GameOptions.h"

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

protected:
    // The screen shown first: the level the options name, else the front
    // end. Null when it can't be built.
    virtual eng::RefPtr<eng::Scene> createFirstScene();

private:
    GameOptions options_;
};
