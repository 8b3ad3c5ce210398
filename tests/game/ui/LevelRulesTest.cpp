/*
 * Checks the rules behind the level-end and shop screens by calling them directly, with no frames
 * run. A WeaponShop starts with a number of coins; a purchase moves one weapon from its stock into
 * the bought counts and takes the price from the coins, and the tests follow these three values
 * together. MapInformation counts what a fixture map holds and hands back either the counts or an
 * error text.
 */
#include "tests/game/support/WorldTestSupport.h"

#include "src/ui/GameWin.h"
#include "src/ui/MapInformation.h"
#include "src/ui/WeaponShop.h"

#include <gtest/gtest.h>

namespace {

TEST(GameWinTest, StarPicturesShowTheStarsFromTheLeft)
{
    // Index 0 is the left star, 1 the middle and 2 the right. The middle picture is the full-size
    // one, so its name lacks "_small" whether the star is won or failed.
    const std::string dir = "GUI/PlayGame/PopupLevelComplete/";
    const auto three = GameWin::starPictures(3);
    const auto two = GameWin::starPictures(2);
    const auto one = GameWin::starPictures(1);
    EXPECT_EQ(dir + "icon_star_small.png", three[0]);
    EXPECT_EQ(dir + "icon_star.png", three[1]);
    EXPECT_EQ(dir + "icon_star_small.png", three[2]);
    EXPECT_EQ(dir + "icon_star_fail_small.png", two[2]);
    EXPECT_EQ(dir + "icon_star.png", two[1]);
    EXPECT_EQ(dir + "icon_star_fail.png", one[1]);
    EXPECT_EQ(dir + "icon_star_fail_small.png", one[2]);
}

TEST(WeaponShopTest, ButtonsOpenForTheCoinsAndStockThereAre)
{
    // Prices 50, 75, 100 and 150.
    WeaponShop shop(120);
    // 120 coins cover 50, 75 and 100 but not 150, so the rocket alone is refused.
    EXPECT_TRUE(shop.canBuy(Weapon::MINE));
    EXPECT_TRUE(shop.canBuy(Weapon::BOMB));
    EXPECT_TRUE(shop.canBuy(Weapon::TIME_BOMB));
    EXPECT_FALSE(shop.canBuy(Weapon::ROCKET));

    EXPECT_TRUE(shop.buy(Weapon::BOMB));
    EXPECT_EQ(shop.getCoins(), 45);
    // 120 - 75 leaves 45, below the cheapest price of 50. The bomb is shut as well, though two are
    // still in stock.
    for (Weapon weapon : WeaponShop::WEAPONS) EXPECT_FALSE(shop.canBuy(weapon));
    // A refused purchase must change neither the coins nor the counts.
    EXPECT_FALSE(shop.buy(Weapon::MINE));
    EXPECT_EQ(shop.getCoins(), 45);
    EXPECT_EQ(shop.getBought().bomb, 1);
    EXPECT_EQ(shop.getBought().mine, 0);
    EXPECT_EQ(shop.getStock().bomb, 2);
}

// Each weapon is bought with exactly its price, and not with a coin less.
TEST(WeaponShopTest, EachWeaponCostsItsPrice)
{
    struct Row {
        Weapon weapon;
        int price;
    };
    const Row rows[] = {{Weapon::MINE, 50}, {Weapon::BOMB, 75}, {Weapon::TIME_BOMB, 100}, {Weapon::ROCKET, 150}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.price);
        EXPECT_EQ(WeaponShop::price(row.weapon), row.price);
        // One coin short, such as 49 for the mine, which proves the limit is the price itself and
        // not something near it.
        WeaponShop shortOfIt(row.price - 1);
        EXPECT_FALSE(shortOfIt.buy(row.weapon));
        EXPECT_EQ(shortOfIt.getCoins(), row.price - 1);
        WeaponShop exact(row.price);
        EXPECT_TRUE(exact.buy(row.weapon));
        EXPECT_EQ(exact.getCoins(), 0);
        // count() picks the field belonging to the weapon out of the bought counts.
        EXPECT_EQ(WeaponShop::count(exact.getBought(), row.weapon), 1);
    }
}

TEST(WeaponShopTest, AWeaponSoldOutStaysShutWhateverTheCoins)
{
    // Far more coins than the purchases need, so that only the stock can refuse the fourth mine.
    WeaponShop shop(100000);
    for (int i = 0; i < WeaponShop::STOCK; ++i) EXPECT_TRUE(shop.buy(Weapon::MINE));
    EXPECT_FALSE(shop.canBuy(Weapon::MINE));
    EXPECT_FALSE(shop.buy(Weapon::MINE));
    EXPECT_EQ(shop.getBought().mine, 3);
    EXPECT_EQ(shop.getStock().mine, 0);
    EXPECT_EQ(shop.getCoins(), 100000 - 150);
    // Stock is kept per weapon: selling out the mines leaves the rocket on sale.
    EXPECT_TRUE(shop.canBuy(Weapon::ROCKET));
}

TEST(WeaponShopTest, BoughtWeaponsAreTheOnlyCountsHandedOn)
{
    WeaponShop shop(500);
    shop.buy(Weapon::MINE);
    shop.buy(Weapon::MINE);
    shop.buy(Weapon::ROCKET);
    // The purchases come as a MapData, which also has goal fields such as time and fuel. Those
    // must stay zero, because the shop sells weapons alone.
    const MapData& bought = shop.getBought();
    EXPECT_EQ(bought.mine, 2);
    EXPECT_EQ(bought.rocket, 1);
    EXPECT_EQ(bought.bomb, 0);
    EXPECT_EQ(bought.timebomb, 0);
    EXPECT_EQ(bought.diamond, 0);
    EXPECT_EQ(bought.enemy, 0);
    EXPECT_EQ(bought.time, 0);
    EXPECT_EQ(bought.fuel, 0.f);
}

TEST(WeaponShopTest, Texts)
{
    // The second number appears only when it isn't zero; a zero first number is still shown.
    EXPECT_EQ(WeaponShop::freeText(1, 0), "1");
    EXPECT_EQ(WeaponShop::freeText(1, 1), "1+1");
    EXPECT_EQ(WeaponShop::freeText(0, 3), "0+3");
    // 185 is 3 x 60 + 5. Seconds aren't padded to two digits, and a negative time reads as zero.
    EXPECT_EQ(WeaponShop::missionTime(185), "3m5s");
    EXPECT_EQ(WeaponShop::missionTime(0), "0m0s");
    EXPECT_EQ(WeaponShop::missionTime(-1), "0m0s");
}

TEST(MapInformationTest, CountsDiamondsAndEachKindOfEnemy)
{
    std::string error;
    const std::optional<MapInformation> shop = MapInformation::count(fixtureMap("shop.tmx"), error);
    // On failure the optional is empty and the error says why, so the test must stop here before
    // reading any count.
    ASSERT_TRUE(shop) << error;
    EXPECT_EQ(shop->diamond, 3);
    EXPECT_EQ(shop->tanker, 2);
    EXPECT_EQ(shop->hammer, 1);
    EXPECT_EQ(shop->roller + shop->shipper + shop->tracker, 0);

    const std::optional<MapInformation> items = MapInformation::count(fixtureMap("items.tmx"), error);
    ASSERT_TRUE(items) << error;
    EXPECT_EQ(items->diamond, 4);
    for (int n : {items->tanker, items->roller, items->shipper, items->hammer, items->tracker}) EXPECT_EQ(n, 1);
}

TEST(MapInformationTest, AMissingMapIsNamed)
{
    std::string error;
    EXPECT_FALSE(MapInformation::count(fixtureMap("nosuch.tmx"), error));
    EXPECT_NE(error.find("nosuch.tmx"), std::string::npos) << error;
}

} // namespace
