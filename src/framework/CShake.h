#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

// Shakes its target around its place: every frame a fresh random offset
// within the strengths. A move made by someone else while it runs is kept;
// when it stops, the target is back at its place (moved as others moved it).
class CShake : public eng::ActionInterval {
public:
    static eng::RefPtr<CShake> create(float duration, float strengthX, float strengthY);
    static eng::RefPtr<CShake> create(float duration, float strength);

    // Uniform in [low, high), drawn from the shared 48-bit generator.
    static float fgRangeRand(float low, float high);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    CShake(float duration, float strengthX, float strengthY);

    float strengthX;
    float strengthY;
    eng::Vec2 lastSet;
    eng::Vec2 rest;
};
