#pragma once

class Player;

// What a won level earns: the bonus added to the score, and one to three
// stars for the score against the level's best possible score.
struct LevelResult {
    static constexpr int POINTS_PER_DIAMOND = 10;
    static constexpr int POINTS_PER_ENEMY = 30;
    static constexpr int POINTS_PER_LIFE = 700;
    // Shares of the best possible score for three and for two stars.
    static constexpr double THREE_STARS = 0.8;
    static constexpr double TWO_STARS = 0.55;

    int diamondsCollected = 0;
    int enemiesDestroyed = 0;
    int timeLeft = 0;      // seconds on the clock
    int fuelLeft = 0;      // whole units, as the fuel gauge shows them
    int weaponsLeft = 0;   // bombs, time bombs, rockets and mines not used
    int livesLeft = 0;
    int scoreBefore = 0;   // before the bonus
    int score = 0;         // with the bonus
    int stars = 0;

    // The player winning now, with `secondsLeft` on the level's clock, in a
    // level whose best possible score is `totalScoreFull`.
    static LevelResult ofWin(const Player& player, int secondsLeft, int totalScoreFull);
    // Fuel in whole units from 0 to 100, truncated.
    static int wholeFuel(float fuel);

    int bonus() const;
    // Never more stars than lives left.
    static int starsFor(int score, int totalScoreFull, int livesLeft);
};
