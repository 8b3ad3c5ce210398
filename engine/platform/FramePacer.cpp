/*
 * Scales real time by the speed, gathers it in an accumulator and hands it out as whole steps, or
 * passes out single steps while held.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace eng {

void FramePacer::setSpeed(double speed)
{
    speed_ = std::clamp(speed, MIN_SPEED, MAX_SPEED);
}

void FramePacer::setHeld(bool held)
{
    held_ = held;
    accumulator_ = 0.0;
    // Requests not yet taken end with the hold, so a later hold starts with none.
    if (!held) singleSteps_ = 0;
}

void FramePacer::stepOnce()
{
    if (held_) ++singleSteps_;
}

int FramePacer::takeSteps(double seconds, double interval, int maxSteps)
{
    if (held_) {
        const int steps = std::min(singleSteps_, 1);
        singleSteps_ -= steps;
        return steps;
    }
    accumulator_ += seconds * speed_;
    int steps = int(accumulator_ / interval);
    // Rounding up keeps the cap at maxSteps or above: speed 0.25 counts as 1, speed 2.5 as 3.
    const int most = maxSteps * int(std::ceil(speed_));
    if (steps > most) {
        accumulator_ = 0.0;
        return most;
    }
    accumulator_ -= steps * interval;
    return steps;
}

} // namespace eng
