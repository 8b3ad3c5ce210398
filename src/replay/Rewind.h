#pragma once

class MainGameScene;

// Takes a level back a few seconds. The level is built again from its seed
// and the attempt's recording so far is played into it, unseen and silent,
// up to the tick chosen; the rebuilt scene takes the old one's place, keeps
// recording the timeline the player kept, and waits for the player.
class Rewind {
public:
    // How far one rewind takes play back: 5 seconds of ticks.
    static constexpr unsigned int TICKS = 300;
    // Rewinds one attempt at a level may use.
    static constexpr int LIMIT = 3;

    // Whether `scene` takes a rewind now: a recorded level in play, not
    // paused (a popup, the wait after a rewind), not won or lost, with
    // rewinds left.
    static bool isAllowed(const MainGameScene& scene);
    // Rewinds the running `scene` at the start of the next frame, when it
    // takes one now; false when it doesn't.
    static bool request(MainGameScene& scene);
    // Rewinds `scene` (the running one) now, between frames: null when it
    // takes no rewind or the level can't be built again.
    static MainGameScene* perform(MainGameScene& scene);

    // The tick a rewind at `tick` goes back to.
    static unsigned int targetTick(unsigned int tick) { return tick > TICKS ? tick - TICKS : 0; }
};
