#pragma once

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <limits>
#include <vector>

// One animation of a key: its frame count per facing, its number in the
// frame names, its speed in main-loop ticks per frame and how many plays
// end it (0: it loops for ever).
class CAnimation final : public eng::Ref {
public:
    // Ticks per frame that keep an animation on its frame 0 for ever.
    static constexpr int32_t STILL_SPEED = std::numeric_limits<int32_t>::max();

    static eng::RefPtr<CAnimation> create() { return eng::makeRef<CAnimation>(); }

    virtual int32_t getTotalFrame() const { return totalFrame_; }
    virtual void setTotalFrame(int32_t n) { totalFrame_ = n; }
    virtual int32_t getId() const { return id_; }
    virtual void setId(int32_t id) { id_ = id; }
    virtual int32_t getAnimSpeed() const { return animSpeed_; }
    virtual void setAnimSpeed(int32_t ticks) { animSpeed_ = ticks; }
    virtual int32_t getRepeatTime() const { return repeatTime_; }
    virtual void setRepeatTime(int32_t n) { repeatTime_ = n; }

    // The frame shown at `index` (both facings counted), once it was
    // looked up by name; null before.
    eng::SpriteFrame* getCachedFrame(int index) const
    {
        return size_t(index) < frames_.size() ? frames_[size_t(index)].get() : nullptr;
    }
    void cacheFrame(int index, eng::SpriteFrame* frame)
    {
        if (size_t(index) >= frames_.size()) frames_.resize(size_t(index) + 1);
        frames_[size_t(index)] = frame;
    }

private:
    int32_t totalFrame_ = 0;
    int32_t id_ = 0;
    int32_t animSpeed_ = 0;
    int32_t repeatTime_ = 0;
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames_;
};
