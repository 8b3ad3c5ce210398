/*
 * Turns uneven real time into whole Director steps of equal length. A loop calls due() with the
 * elapsed seconds, then run() with the answer; time short of a step stays in the accumulator for
 * the next call, unless a pacer does the counting.
 */
#include "engine/platform/FixedSteps.h"

#include "engine/platform/FramePacer.h"
#include "engine/scene/Director.h"

namespace eng {

// Keeps a reference to the options, so they must outlive this object.
FixedSteps::FixedSteps(const DesktopLoopOptions& options)
    : options_(options), accumulator_(Director::getInstance()->getAnimationInterval())
{
}

int FixedSteps::due(double seconds, bool forget)
{
    accumulator_ = forget ? 0.0 : accumulator_ + seconds;
    const double step = Director::getInstance()->getAnimationInterval();
    // The pacer is handed all the gathered time, so keeping it here too would count it twice.
    if (options_.pacer) {
        const int steps = options_.pacer->takeSteps(accumulator_, step, options_.maxStepsPerFrame);
        accumulator_ = 0.0;
        return steps;
    }
    // With a step of 1/60 s, 40 ms gives 2 steps and keeps about 6.7 ms; 210 ms gives 12, cut to 5
    // by default with the rest dropped.
    int steps = int(accumulator_ / step);
    if (steps > options_.maxStepsPerFrame) {
        steps = options_.maxStepsPerFrame;
        accumulator_ = 0.0;
    } else {
        accumulator_ -= steps * step;
    }
    return steps;
}

double FixedSteps::untilNext() const
{
    return Director::getInstance()->getAnimationInterval() - accumulator_;
}

bool FixedSteps::held() const
{
    return options_.pacer && options_.pacer->isHeld();
}

int FixedSteps::run(int steps)
{
    Director* director = Director::getInstance();
    int ran = 0;
    while (ran < steps && !finished()) {
        // The first step is exempt, so a single step asked for while held still runs.
        if (ran > 0 && held()) break;
        director->tick(director->getAnimationInterval());
        ++ran;
        ++frames_;
    }
    return ran;
}

bool FixedSteps::finished() const
{
    return (options_.maxFrames && frames_ >= *options_.maxFrames) || Director::getInstance()->isEnding();
}

} // namespace eng
