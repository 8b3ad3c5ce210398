#pragma once

#include "engine/platform/Application.h"
#include "src/app/GameOptions.h"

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

private:
    GameOptions options_;
};
