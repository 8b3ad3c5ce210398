#pragma once

#include "engine/scene/Node.h"
#include "src/sim/SimScript.h"

#include <vector>

class MainGameScene;

// Plays a runner script or a recording into the game scene it is added to.
// Each frame, before the scene's tick, it applies the commands of that
// frame (counted in frames of play) and then, while the stick is held,
// steers the player as the control stick does. Once the level is over it
// drops what the window's devices could not send then (see takes).
class ScriptedControl : public eng::Node {
public:
    static eng::RefPtr<ScriptedControl> create(MainGameScene& scene, std::vector<SimCommand> script);
    void update(float dt) override;

protected:
    ScriptedControl(MainGameScene& scene, std::vector<SimCommand> script);

private:
    // Whether the game takes the command now, as it would from the window's devices.
    bool takes(const SimCommand& command) const;
    void apply(const SimCommand& command);

    MainGameScene& scene_;  // the parent
    std::vector<SimCommand> script_;
    size_t next_ = 0;
    int stick_ = 0;  // DIR_NONE
};
