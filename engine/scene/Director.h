#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/platform/GLView.h"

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
//
// Scene switches (run, replace, push, pop) change the stack at once and take
// effect at the start of the next mainLoop: the old scene's onExit (and its
// cleanup when it left the stack), then the new scene's onEnter and
// onEnterTransitionDidFinish. The first scene, given to runWithScene, also
// enters on the first frame.
class Director {
public:
    static Director* getInstance();

    // --- scene stack
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Ignored (with a logged error) when only one scene is on the stack.
    void popScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    size_t getSceneCount() const { return sceneStack_.size(); }
    // Drops every scene (exits the running one), clears a pending switch
    // and an end asked for, turns the event dispatcher and the animation
    // back on and zeroes the frame count; used at shutdown and by tests.
    void reset();
    // The program is to end: the frame loop stops after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // --- timing
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    // The step of every frame, seconds (1/60 unless set).
    float getAnimationInterval() const { return animationInterval_; }
    // While stopped, mainLoop does nothing at all.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // One frame: pending scene switch, scheduler (actions first) by dt,
    // finished texture loads, then drawing when a renderer is installed.
    void mainLoop(float dt);
    // The same frame without drawing: for catching up on late frames.
    void tick(float dt);
    // Draws the running scene when a renderer is installed.
    void draw();

    // --- view and resolution (fixed-width policy: the design width fills
    // the frame width, the visible height follows the frame's aspect ratio)
    GLView* getOpenGLView() const { return view_.get(); }
    // Installs the view and takes its frame size.
    void setOpenGLView(GLView* view);
    // A visible size that changes is handed to every scene (onVisibleSizeChanged).
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }
    // Frame pixels per design point.
    float getContentScale() const;
    // A frame pixel position (origin top-left, y down) in design points (y up).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;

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

    float animationInterval_ = 1.f / 60.f;
    bool animating_ = true;
    bool ending_ = false;
    bool displayStats_ = false;
    uint64_t totalFrames_ = 0;

    RefPtr<GLView> view_;
    Size frameSize_{1136.f, 640.f};
    Size designSize_{1136.f, 640.f};

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
};

} // namespace eng
