/*
 * Turns main-loop ticks into sprite frames. playAnim picks one of the key's shared animations and
 * notes the starting tick; animUpdate then derives the frame from the ticks elapsed since, so
 * skipped updates cause no drift. Start tick, current frame and facing belong to each sprite,
 * while frames already looked up are cached in the shared animation.
 */
#include "src/objects/Avatar.h"

#include "engine/render/SpriteFrameCache.h"
#include "src/app/AssetError.h"
#include "src/objects/AnimationManager.h"
#include "src/world/World.h"

#include <cstdio>

bool Avatar::initWithKey(const AnimationKey& key)
{
    key_ = key;
    // The cached list belongs to the previous key and has to be looked up again.
    keyAnimations_ = nullptr;
    eng::SpriteFrame* first = getSpriteFrameByKey(key.getTypeName(), key.getObjectId(), key.getVariant(), 0, 0, 0);
    if (!initWithSpriteFrame(first)) return false;
    playAnim(0);
    return true;
}

const AnimationList& Avatar::keyAnimations()
{
    // A loaded key keeps its list for the life of the store.
    if (!keyAnimations_) keyAnimations_ = &AnimationManager::getInstance()->getAnimations(key_);
    return *keyAnimations_;
}

void Avatar::playAnim(int index)
{
    if (index < 0) return;
    const AnimationList& list = keyAnimations();
    if (size_t(index) >= list.size())
        exitOnAssetError(key_.toString() + " has no animation at index " + std::to_string(index));
    CAnimation* next = list[size_t(index)].get();
    if (next == animation_) return;
    animation_ = next;
    // Must follow the assignment, as it reads the new animation's repeat count.
    noteEnd();
    animationStartLoop_ = sceneMainLoop();
    currentFrame_ = 0;
    showFrame(0);
}

unsigned int Avatar::stepsAt(unsigned int loop) const
{
    const int32_t speed = animation_->getAnimSpeed();
    // An animation without a speed or with one frame stays on its frame 0;
    // its frames are counted only when its end is awaited.
    const bool counted = animation_->getTotalFrame() > 1 || !endless_;
    // With speed 6 and start 100, tick 113 gives 13 / 6 = 2 steps. The unsigned subtraction stays
    // right when the tick counter wraps.
    return speed > 0 && counted ? (loop - animationStartLoop_) / unsigned(speed) : 0u;
}

int Avatar::frameAt(unsigned int loop) const
{
    const int32_t total = animation_->getTotalFrame();
    return total > 1 ? int(stepsAt(loop) % unsigned(total)) : 0;
}

void Avatar::animUpdate(unsigned int loop)
{
    if (!animation_) return;
    const int32_t total = animation_->getTotalFrame();
    const int32_t repeat = animation_->getRepeatTime();
    const unsigned int n = stepsAt(loop);
    const int f = total > 1 ? int(n % unsigned(total)) : 0;

    // Four frames repeated once end at step 4. The test holds on later ticks too, so the callback
    // runs on each update until the animation or callback changes. The product is taken in 64 bits
    // so that it can't overflow.
    if (!endless_ && uint64_t(n) >= uint64_t(total) * uint64_t(repeat)) {
        // Remembered because f was computed for this animation and would be wrong for one the
        // callback starts.
        CAnimation* played = animation_;
        finishCallback_(played->getId());
        if (animation_ != played) return;  // the callback moved on to another animation
    }
    if (f != currentFrame_) {
        showFrame(f);
        currentFrame_ = f;
    }
}

eng::SpriteFrame* Avatar::getSpriteFrameByKey(const std::string& typeName, int objectId, int variant,
                                              int animationId, int frame, int dir) const
{
    // Facing sets follow one another: frame 2 in facing 1 with 6 frames per facing is number 8,
    // "image0008.png".
    const int index = frame + (dir != 0 && animation_ ? dir * animation_->getTotalFrame() : 0);
    char name[160];
    std::snprintf(name, sizeof name, "%s_%d_%d/%d/image%.4d.png", typeName.c_str(), objectId, variant, animationId,
                  index);
    eng::SpriteFrame* found = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!found) exitOnAssetError(std::string("sprite frame \"") + name + "\" is missing from the frame lists");
    return found;
}

void Avatar::showFrame(int frame)
{
    // Every object of the key shows the same frames: look each up by name once.
    const int index = frame + baseDir_ * animation_->getTotalFrame();
    // The slot uses the same number as the image name, so the two facings never share an entry.
    eng::SpriteFrame* shown = index >= 0 ? animation_->getCachedFrame(index) : nullptr;
    if (!shown) {
        shown = getSpriteFrameByKey(key_.getTypeName(), key_.getObjectId(), key_.getVariant(), animation_->getId(),
                                    frame, baseDir_);
        if (index >= 0) animation_->cacheFrame(index, shown);
    }
    setSpriteFrame(shown);
}

unsigned int Avatar::sceneMainLoop()
{
    return World::current() ? World::current()->getCurrentMainLoop() : 0u;
}
