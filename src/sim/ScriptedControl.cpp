/*
 * Applies a list of timed commands to a scene, once per frame. next_ walks the list, takes
 * filters, apply acts, and stick_ carries a held direction from frame to frame. To move a script
 * to another scene, detach comes first and stores the script's own frame in held_; attachTo turns
 * that into an offset, so the count goes on without a jump.
 */
#include "src/sim/ScriptedControl.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/ui/SkillLayer.h"
#include "src/objects/ObjectState.h"
#include "src/world/MainGameScene.h"

namespace {

// Before the game scene's own per-frame update.
constexpr int BEFORE_THE_TICK = -1;
constexpr int TAP_TOUCH = 0;

} // namespace

ScriptedControl::ScriptedControl(MainGameScene& scene, std::vector<SimCommand> script)
    : scene_(&scene), script_(std::move(script))
{
}

eng::RefPtr<ScriptedControl> ScriptedControl::create(MainGameScene& scene, std::vector<SimCommand> script)
{
    eng::RefPtr<ScriptedControl> control(new ScriptedControl(scene, std::move(script)));
    if (!control->init()) return nullptr;
    control->scheduleUpdateWithPriority(BEFORE_THE_TICK);
    return control;
}

void ScriptedControl::update(float)
{
    const uint64_t frame = this->frame();
    // The script must be sorted by frame, because the loop stops at the first command not yet due.
    // Late commands are caught up in one go, and refused ones are passed over, not tried again.
    for (; next_ < script_.size() && script_[next_].frame <= frame; ++next_)
        if (takes(script_[next_])) apply(script_[next_]);
    if (stick_ != DIR_NONE && !scene_->isGameOver()) scene_->steerPlayer(stick_);
}

uint64_t ScriptedControl::frame() const
{
    return uint64_t(int64_t(scene_->getFrameOfPlay()) + offset_);
}

void ScriptedControl::detach()
{
    held_ = frame();
    // The parent may hold the last reference, so this one keeps the node alive until the removal
    // returns.
    const eng::RefPtr<ScriptedControl> keep(this);
    // Removed without cleanup, because attachTo does not schedule update again.
    removeFromParentAndCleanup(false);
}

void ScriptedControl::attachTo(MainGameScene& scene)
{
    scene_ = &scene;
    // Held at frame 1000 and attached at frame 700, the offset is 300 and frame() goes on from
    // 1000. It is signed, since the new scene can also be further on.
    offset_ = int64_t(held_) - int64_t(scene.getFrameOfPlay());
    scene.addChild(this);
}

bool ScriptedControl::takes(const SimCommand& command) const
{
    // As in the window: after the last life no device reaches the game (a
    // tap goes to the touch dispatcher, which the failure popup opens again),
    // and a level won or lost is neither paused nor resumed.
    switch (command.kind) {
    case SimCommand::Kind::Tap: return true;
    case SimCommand::Kind::Pause:
    case SimCommand::Kind::Resume: return !scene_->isGameOver() && !scene_->isGameWon();
    default: return !scene_->isGameOver();
    }
}

void ScriptedControl::apply(const SimCommand& command)
{
    switch (command.kind) {
    case SimCommand::Kind::Stick: stick_ = command.direction; break;
    case SimCommand::Kind::Steer: scene_->steerPlayer(command.direction); break;
    case SimCommand::Kind::Skill: scene_->getSkillLayer()->press(command.weapon); break;
    case SimCommand::Kind::Pause: scene_->pauseGame(); break;
    case SimCommand::Kind::Resume: scene_->resumeGame(); break;
    case SimCommand::Kind::Rewind: scene_->rewind(); break;
    case SimCommand::Kind::Tap: {
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        // Both phases share one touch id and point, so they form a single tap within the frame.
        events->dispatchTouch(eng::TouchPhase::Began, TAP_TOUCH, command.point);
        events->dispatchTouch(eng::TouchPhase::Ended, TAP_TOUCH, command.point);
        break;
    }
    }
}
