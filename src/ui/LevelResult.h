#pragma once

#include <array>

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
    int fuelLeft = 0;      // the fuel gauge
    int weaponsLeft = 0;   // bombs, time bombs, rockets and mines not used
    int livesLeft = 0;

    int bonus() const;
    // Never more stars than lives left.
    static int stars(int score, int totalScoreFull, int livesLeft);
    // The left, middle and right star pictures.
    static std::array<const char*, 3> starPictures(int stars);
};
