/*
 * Turns what is left and collected at the end of a won level into bonus points, and its score into
 * stars and the pictures that show them.
 */
#include "src/ui/LevelResult.h"

#include "src/objects/Player.h"

#include <algorithm>

int LevelResult::bonus() const
{
    return enemiesDestroyed * POINTS_PER_ENEMY + diamondsCollected * POINTS_PER_DIAMOND +
           timeLeft * Player::BONUS_PER_SECOND + fuelLeft + weaponsLeft * Player::BONUS_PER_WEAPON +
           livesLeft * POINTS_PER_LIFE;
}

int LevelResult::stars(int score, int totalScoreFull, int livesLeft)
{
    const double s = score, full = totalScoreFull;
    // With a full score of 1000, 850 earns three stars, 600 two and 500 one; with a single life
    // left, 850 also gives one.
    const int earned = s >= THREE_STARS * full ? 3 : s >= TWO_STARS * full ? 2 : 1;
    return std::min(earned, livesLeft);
}

std::array<const char*, 3> LevelResult::starPictures(int stars)
{
    constexpr const char* SMALL = "GUI/PlayGame/PopupLevelComplete/icon_star_small.png";
    constexpr const char* BIG = "GUI/PlayGame/PopupLevelComplete/icon_star.png";
    constexpr const char* SMALL_FAIL = "GUI/PlayGame/PopupLevelComplete/icon_star_fail_small.png";
    constexpr const char* BIG_FAIL = "GUI/PlayGame/PopupLevelComplete/icon_star_fail.png";
    if (stars >= 3) return {SMALL, BIG, SMALL};
    if (stars == 2) return {SMALL, BIG, SMALL_FAIL};
    return {SMALL, BIG_FAIL, SMALL_FAIL};
}
