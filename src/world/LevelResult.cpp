/*
 * Turns the player's counts at the moment of winning into a bonus and a final score, and grades
 * that score against the level's best possible one.
 */
#include "src/world/LevelResult.h"

#include "src/objects/Player.h"

#include <algorithm>

LevelResult LevelResult::ofWin(const Player& player, int secondsLeft, int totalScoreFull)
{
    LevelResult result;
    result.diamondsCollected = player.getDiamondsCollected();
    result.enemiesDestroyed = player.getEnemiesDestroyed();
    result.timeLeft = secondsLeft;
    result.fuelLeft = wholeFuel(player.getFuel());
    result.weaponsLeft =
        player.getBombCount() + player.getTimeBombCount() + player.getRocketCount() + player.getMineCount();
    result.livesLeft = player.getCurrentHp();
    result.scoreBefore = player.getScore();
    // bonus() reads the fields filled above, so it has to come after them.
    result.score = result.scoreBefore + result.bonus();
    result.stars = starsFor(result.score, totalScoreFull, result.livesLeft);
    return result;
}

int LevelResult::wholeFuel(float fuel)
{
    return std::clamp(int(fuel), 0, 100);
}

int LevelResult::bonus() const
{
    return enemiesDestroyed * POINTS_PER_ENEMY + diamondsCollected * POINTS_PER_DIAMOND +
           timeLeft * Player::BONUS_PER_SECOND + fuelLeft + weaponsLeft * Player::BONUS_PER_WEAPON +
           livesLeft * POINTS_PER_LIFE;
}

int LevelResult::starsFor(int score, int totalScoreFull, int livesLeft)
{
    // With a full score of 1000, 850 earns three stars, 600 two and 400 one; with two lives left
    // the 850 also gives only two.
    const double s = score, full = totalScoreFull;
    const int earned = s >= THREE_STARS * full ? 3 : s >= TWO_STARS * full ? 2 : 1;
    return std::min(earned, livesLeft);
}
