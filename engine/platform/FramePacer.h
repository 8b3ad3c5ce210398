#pragma once

namespace eng {

// Turns real time into fixed steps for a frame loop that plays faster or
// slower than real time, holds, or runs one step at a time.
class FramePacer {
public:
    static constexpr double MIN_SPEED = 0.25;
    static constexpr double MAX_SPEED = 64.0;

    double getSpeed() const { return speed_; }
    // Clamped to MIN_SPEED to MAX_SPEED.
    void setSpeed(double speed);
    // Twice or half the speed, within the limits.
    void faster() { setSpeed(speed_ * 2.0); }
    void slower() { setSpeed(speed_ / 2.0); }

    bool isHeld() const { return held_; }
    // Holding drops the time gathered towards the next step.
    void setHeld(bool held);
    // While held: the next displayed frame runs one step.
    void stepOnce();
    // Holds for good: what is paced has nothing more to play (a replay at
    // its end). A frame loop told to run a number of frames ends there.
    void finish()
    {
        setHeld(true);
        finished_ = true;
    }
    bool isFinished() const { return finished_; }

    // Steps for `seconds` of real time, `interval` seconds a step at speed
    // 1; at most `maxSteps` times the speed (rounded up), the rest of the
    // delay dropped. While held only the single steps asked for.
    int takeSteps(double seconds, double interval, int maxSteps);

private:
    double speed_ = 1.0;
    bool held_ = false;
    bool finished_ = false;
    int singleSteps_ = 0;
    double accumulator_ = 0.0;
};

} // namespace eng
