#pragma once

#include "engine/scene/Sprite.h"
#include "src/objects/CAnimation.h"
#include "src/objects/ObjectKeys.h"

#include <functional>
#include <string>
#include <vector>

// A sprite playing the tick-counted animations of its key from the
// sprite-frame cache.
class Avatar : public eng::Sprite {
public:
    // Shows frame 0 of animation 0 of the key and plays that animation.
    bool initWithKey(const AnimationKey& key);

    // Makes the index-th animation of the key current, from frame 0 and the
    // world's current tick; the current one is not restarted, and a
    // negative index keeps what plays.
    void playAnim(int index);
    // Shows the frame due at main-loop tick `loop`; calls the finish
    // callback while the animation has played its repeats.
    virtual void animUpdate(unsigned int loop);
    // Whether animUpdate does nothing but show frames: no end is awaited.
    bool isAnimationEndless() const { return endless_; }
    // Whether the tick's animUpdate may be left to drawing, which shows the
    // frame of the tick drawn: the animation is endless and nothing acts on
    // its frames.
    bool framesWaitForDrawing() const { return endless_ && !actsOnFrames_; }

    virtual CAnimation* getAnimation() const { return animation_; }
    virtual void setAnimation(CAnimation* animation)
    {
        animation_ = animation;
        noteEnd();
    }
    virtual int getCurrentFrame() const { return currentFrame_; }
    virtual void setCurrentFrame(int frame) { currentFrame_ = frame; }
    virtual unsigned int getAnimationStartLoop() const { return animationStartLoop_; }
    virtual void setAnimationStartLoop(unsigned int loop) { animationStartLoop_ = loop; }
    virtual int getBaseDir() const { return baseDir_; }
    virtual void setBaseDir(int dir) { baseDir_ = dir; }
    virtual const AnimationKey& getKey() const { return key_; }
    virtual void setKey(const AnimationKey& key)
    {
        key_ = key;
        keyAnimations_ = nullptr;
    }

    // The frame "TYPE_id_variant/animation/imageNNNN.png" numbered
    // frame + dir * the current animation's frames per facing. A frame the
    // cache doesn't hold ends the program: the frame list is broken.
    eng::SpriteFrame* getSpriteFrameByKey(const std::string& typeName, int objectId, int variant, int animationId,
                                          int frame, int dir) const;
    // Shows `frame` of the current animation in the facing set `baseDir`.
    void showFrame(int frame);
    void setOnAnimationFinishCallback(std::function<void(int)> callback)
    {
        finishCallback_ = std::move(callback);
        noteEnd();
    }

protected:
    Avatar() = default;
    // The world's tick; 0 while no world exists.
    static unsigned int sceneMainLoop();

    CAnimation* animation_ = nullptr;  // shared, owned by the animation store
    int currentFrame_ = 0;
    unsigned int animationStartLoop_ = 0;
    int baseDir_ = 0;
    AnimationKey key_;
    std::function<void(int)> finishCallback_;
    // Set by an object that acts on its frame changes: its animation steps
    // every tick, drawn or not.
    bool actsOnFrames_ = false;

    // Animation steps played by main-loop tick `loop`, and the frame they
    // come to.
    unsigned int stepsAt(unsigned int loop) const;
    int frameAt(unsigned int loop) const;
    // Keeps isAnimationEndless up to date after a change of animation or
    // finish callback.
    void noteEnd() { endless_ = !animation_ || !(animation_->getRepeatTime() > 0 && finishCallback_); }

private:
    // The animations of key_, from the animation store, looked up once.
    const std::vector<eng::RefPtr<CAnimation>>& keyAnimations();

    const std::vector<eng::RefPtr<CAnimation>>* keyAnimations_ = nullptr;
    // Beside the flags the passes read.
    bool endless_ = true;
};
