#pragma once

#include "src/objects/TickCounted.h"

enum EffectId : int {
    EFFECT_NONE = -1,
    EFFECT_FREEZE = 0,
};

// A timed effect on a world object, stepped from its effect map; the owner
// calls onStop when it drops a finished effect.
class CEffect : public TickCounted<EffectId, EFFECT_NONE> {
public:
    virtual void onStop() {}

protected:
    CEffect() = default;
};

// An owner drawn with a tint: 1.0 is its normal look.
class Tinted {
public:
    virtual void setTintValue(float tint) = 0;

protected:
    ~Tinted() = default;
};

// Holds a character still for a number of ticks, drawn with the frozen tint.
class CFreezeEffect : public CEffect {
public:
    static constexpr float FROZEN_TINT = 0.8f;
    static constexpr float NORMAL_TINT = 1.0f;

    static eng::RefPtr<CFreezeEffect> create(int ticks);
    bool initWithTotalLoop(int totalLoop) override;
    void startWithOwner(DataObject* owner) override;
    void update(float t) override;
    void onStop() override;
};
