#pragma once

#include "src/combat/Weapon.h"
#include "src/world/MapData.h"

#include <array>
#include <string>

// One visit to the pre-level shop: the coins as shown and spent there, the
// weapons bought and how many of each may still be bought. Nothing leaves
// the shop until the level starts.
class WeaponShop {
public:
    static constexpr int STOCK = 3;
    // In the order of the buy buttons.
    static constexpr std::array<Weapon, 4> WEAPONS{Weapon::MINE, Weapon::BOMB, Weapon::TIME_BOMB, Weapon::ROCKET};

    static int price(Weapon weapon);
    // The count of `weapon` in a level's stock.
    static int count(const MapData& data, Weapon weapon);
    static int& count(MapData& data, Weapon weapon);

    // A fresh visit with `coins`: a full stock, nothing bought.
    explicit WeaponShop(int coins = 0);

    bool canBuy(Weapon weapon) const;
    // False, changing nothing, when it can't be bought.
    bool buy(Weapon weapon);

    int getCoins() const { return coins_; }
    // What the weapons bought cost together.
    int getSpent() const;
    const MapData& getBought() const { return bought_; }
    const MapData& getStock() const { return stock_; }

    // A weapon's free count as shown, with what was bought: "1" or "1+2".
    static std::string freeText(int free, int bought);
    // A time limit as "3m5s"; "0m0s" when negative.
    static std::string missionTime(int seconds);

private:
    int coins_;
    MapData bought_;
    MapData stock_;
};
