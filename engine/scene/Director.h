#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <vector>

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;

// Runs the scene stack, the frame interval and the design resolution.
// Frames are stepped by a frame loop (window or headless) calling mainLoop().
class Director {
public:
    static Director* getInstance();

    // --- scene stack
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    size_t getSceneCount() const { return sceneStack_.size(); }
    // Drops every scene (exits the running one); used at shutdown and by tests.
    void reset();

    // --- timing
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // One frame: pending scene switch, scheduler and actions by dt, then drawing.
    void mainLoop(float dt);

    // --- resolution (fixed-width policy: design width fills the frame width)
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }
    // Frame pixels per design point.
    float getContentScale() const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    // Null when headless: nothing is drawn.
    Renderer* getRenderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

private:
    Director();
    void setNextScene();

    std::vector<RefPtr<Scene>> sceneStack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;

    float animationInterval_ = 1.f / 60.f;
    bool animating_ = true;
    bool displayStats_ = false;
    uint64_t totalFrames_ = 0;

    Size frameSize_{1136.f, 640.f};
    Size designSize_{1136.f, 640.f};

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
};

} // namespace eng
