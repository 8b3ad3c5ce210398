/*
 * Steps the program frame by frame and owns the stack of scenes. Stack calls change the stack
 * immediately but only note the scene to show next; tick then performs the switch, runs the
 * scheduler and hands over finished texture loads, and mainLoop draws afterwards. The running
 * scene is held apart from the stack, so it survives being replaced or popped until its exit
 * callbacks have run. The frame size and design size together give the visible size and the scale
 * between pixels and design points.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {

Director* Director::getInstance()
{
    // Lives for the whole process: nodes reach it from their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher())
{
    ActionManager* am = actionManager_;
    scheduler_->scheduleUpdate(am, Scheduler::PRIORITY_SYSTEM, [am](float dt) { am->update(dt); });
}

// --- scene stack

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (!sceneStack_.empty()) {
        logError("runWithScene: a scene is already running");
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The running scene may leave the stack here but stays alive through runningScene_ until the
    // switch. Of two replacements before one tick, the first never enters.
    sceneStack_.back() = scene;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene)
{
    if (!scene) return;
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::popScene()
{
    if (sceneStack_.size() < 2) {
        logError("popScene: no scene below the running one");
        return;
    }
    sceneStack_.pop_back();
    nextScene_ = sceneStack_.back();
}

void Director::setNextScene()
{
    // Taken out before any callback runs, so a switch asked for in onExit or onEnter is kept for
    // the next tick.
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_ = nullptr;
    // A push undone by a pop before the tick ends here: the running scene neither exits nor
    // enters.
    if (next == runningScene_) return;
    RefPtr<Scene> old = std::move(runningScene_);
    runningScene_ = next;
    if (old) {
        old->onExit();
        // A scene covered by a push is still stacked and keeps its paused actions and timers for
        // its return.
        const bool stacked = std::find(sceneStack_.begin(), sceneStack_.end(), old) != sceneStack_.end();
        if (!stacked) old->cleanup();
    }
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::reset()
{
    nextScene_ = nullptr;
    RefPtr<Scene> old = std::move(runningScene_);
    runningScene_ = nullptr;
    std::vector<RefPtr<Scene>> stack = std::move(sceneStack_);
    sceneStack_.clear();
    if (old) {
        old->onExit();
        // Stacked scenes are cleaned up in the loop below, so this covers a running scene that a
        // pending switch has already taken off the stack.
        if (std::find(stack.begin(), stack.end(), old) == stack.end()) old->cleanup();
    }
    for (auto& scene : stack) scene->cleanup();
    eventDispatcher_->setEnabled(true);
    animating_ = true;
    ending_ = false;
    totalFrames_ = 0;
}

// --- frames

void Director::tick(float dt)
{
    if (!animating_) return;
    // Switching before the scheduler runs lets the new scene's updates take part in this same
    // frame.
    if (nextScene_) setNextScene();
    scheduler_->update(dt);
    TextureCache::getInstance()->processAsyncResults();
    ++totalFrames_;
}

void Director::mainLoop(float dt)
{
    if (!animating_) return;
    tick(dt);
    draw();
}

void Director::draw()
{
    if (renderer_ && runningScene_) renderer_->drawScene(*runningScene_);
}

// --- view and resolution

void Director::setOpenGLView(GLView* view)
{
    view_ = view;
    if (view) setFrameSize(view->getFrameSize());
}

void Director::setFrameSize(const Size& pixels)
{
    const Size before = getVisibleSize();
    frameSize_ = pixels;
    const Size visible = getVisibleSize();
    // Going from 1136x640 to 2272x1280 leaves the visible size at 1136x640, so no scene is told.
    if (visible == before) return;
    // Every screen lays itself out again, the ones under the running one too.
    std::vector<RefPtr<Scene>> scenes = sceneStack_;
    // A scene replaced since the last tick is still running though off the stack. The copied
    // references keep each scene alive if a callback changes the stack.
    for (Scene* extra : {runningScene_.get(), nextScene_.get()})
        if (extra && std::find(scenes.begin(), scenes.end(), extra) == scenes.end()) scenes.emplace_back(extra);
    for (const RefPtr<Scene>& scene : scenes) scene->onVisibleSizeChanged(visible);
}

void Director::setDesignResolutionSize(float width, float height)
{
    designSize_ = Size(width, height);
}

Size Director::getVisibleSize() const
{
    if (frameSize_.width <= 0.f || frameSize_.height <= 0.f) return designSize_;
    // With a design width of 1136, a 2048x1536 frame shows 1536 * 1136 / 2048 = 852 points of
    // height.
    return {designSize_.width, frameSize_.height * designSize_.width / frameSize_.width};
}

Vec2 Director::getVisibleOrigin() const
{
    // The whole frame shows the design area from its bottom-left corner.
    return {};
}

float Director::getContentScale() const
{
    if (frameSize_.width <= 0.f || designSize_.width <= 0.f) return 1.f;
    return frameSize_.width / designSize_.width;
}

Vec2 Director::convertFrameToDesign(const Vec2& pixel) const
{
    const float scale = getContentScale();
    // In a 2272x1280 frame with a design width of 1136 the scale is 2, and pixel (100, 80) becomes
    // (50, 600).
    return {pixel.x / scale, (frameSize_.height - pixel.y) / scale};
}

} // namespace eng
