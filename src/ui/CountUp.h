#pragma once

#include "engine/actions/Action.h"
#include "engine/render/Label.h"

// Counts a label's number up from one value to another over its duration
// ("%d").
class CountUp : public eng::ActionInterval {
public:
    static eng::RefPtr<CountUp> create(float duration, int from, int to);
    void update(float t) override;

protected:
    CountUp(float duration, int from, int to) : ActionInterval(duration), from_(from), to_(to) {}

private:
    int from_;
    int to_;
};
