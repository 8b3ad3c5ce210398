/*
 * Keeps the sums of one shop visit: buy moves a weapon from the stock to the bought counts and
 * takes its price from the coins. Both counts are MapData, reached by weapon through countIn.
 */
#include "src/ui/WeaponShop.h"

#include <cstdio>

int WeaponShop::price(Weapon weapon)
{
    switch (weapon) {
    case Weapon::MINE: return 50;
    case Weapon::BOMB: return 75;
    case Weapon::TIME_BOMB: return 100;
    case Weapon::ROCKET: return 150;
    }
    return 0;
}

namespace {

// The member of `data` that counts `weapon`.
template <class Data>
auto& countIn(Data& data, Weapon weapon)
{
    // The rocket shares the final return, so every path returns a reference. For const data, auto&
    // makes it a const one.
    switch (weapon) {
    case Weapon::MINE: return data.mine;
    case Weapon::BOMB: return data.bomb;
    case Weapon::TIME_BOMB: return data.timebomb;
    case Weapon::ROCKET: break;
    }
    return data.rocket;
}

} // namespace

int WeaponShop::count(const MapData& data, Weapon weapon)
{
    return countIn(data, weapon);
}

int& WeaponShop::count(MapData& data, Weapon weapon)
{
    return countIn(data, weapon);
}

WeaponShop::WeaponShop(int coins) : coins_(coins)
{
    for (Weapon weapon : WEAPONS) count(stock_, weapon) = STOCK;
}

// Worked out from the counts: two mines and a rocket give 2 * 50 + 150 = 250.
int WeaponShop::getSpent() const
{
    int spent = 0;
    for (Weapon weapon : WEAPONS) spent += count(bought_, weapon) * price(weapon);
    return spent;
}

bool WeaponShop::canBuy(Weapon weapon) const
{
    return count(stock_, weapon) >= 1 && coins_ >= price(weapon);
}

bool WeaponShop::buy(Weapon weapon)
{
    // Checked before any change, so neither stock nor coins fall below 0 by buying.
    if (!canBuy(weapon)) return false;
    ++count(bought_, weapon);
    --count(stock_, weapon);
    coins_ -= price(weapon);
    return true;
}

std::string WeaponShop::freeText(int free, int bought)
{
    char text[32];
    if (bought == 0)
        std::snprintf(text, sizeof text, "%d", free);
    else
        std::snprintf(text, sizeof text, "%d+%d", free, bought);
    return text;
}

std::string WeaponShop::missionTime(int seconds)
{
    if (seconds < 0) return "0m0s";
    char text[32];
    // Seconds aren't padded: 185 gives "3m5s".
    std::snprintf(text, sizeof text, "%dm%ds", seconds / 60, seconds % 60);
    return text;
}
