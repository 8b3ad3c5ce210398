#pragma once

// The level's time limit: the seconds left, counted down once a second of
// running play. It knows nothing of how the seconds are shown.
class LevelClock {
public:
    // Once a second of running play.
    static constexpr float SECOND = 1.f;
    // The clock counts among the per-frame updates right after the game
    // scene's tick (priority 0): a second ends with the tick that ends it.
    static constexpr int PRIORITY = 1;
    // Seconds left from which every second sounds a warning.
    static constexpr int WARNING_SECONDS = 15;

    // Seconds left; below 0 once the time has run out.
    int getSeconds() const { return seconds; }
    void setSeconds(int s) { seconds = s; }
    bool isUp() const { return seconds < 0; }

    // The clock runs on from where it stopped.
    void resumeTime() { running = true; }
    // The clock stops; the part of the second that has passed is kept.
    void pauseTime() { running = false; }
    bool isRunning() const { return running; }

    // Counts a frame's time while the clock runs; true when a second ended
    // with it. The clock stops by itself when the time runs out.
    bool advance(float dt);

private:
    int seconds = 0;
    bool running = false;
    // Of the current second.
    float secondPassed = 0.f;
};
