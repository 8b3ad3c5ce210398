#pragma once

#include "engine/actions/Action.h"

// Changes a lighter sprite's brightness ("rate") by `change`, evenly over
// its duration. A change made by someone else while it runs is kept. On
// any other target it only takes its time.
class CShading : public eng::ActionInterval {
public:
    static eng::RefPtr<CShading> create(float change, float duration);
    // The opposite change over the same time.
    eng::RefPtr<CShading> reverse() const;

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

protected:
    CShading(float change, float duration);

    float change;
    float lastWritten = 0.f;
    float base = 0.f;
};
