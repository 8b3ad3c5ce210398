#include "src/combat/WeaponUse.h"

#include "engine/audio/AudioEngine.h"
#include "src/combat/BomDrop.h"
#include "src/combat/BomFire.h"
#include "src/combat/BomSpikes.h"
#include "src/combat/BomTime.h"
#include "src/objects/Player.h"
#include "src/world/ConvertUtils.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

namespace {

eng::Vec2 cellCentre(const TileMap& map, const eng::Vec2& cell)
{
    return ConvertUtils::convertCDMatrixtoMap(cell, map.getTileSize(), map.getMapSize());
}

bool isDirection(int dir)
{
    return dir >= DIR_UP && dir <= DIR_RIGHT;
}

template <class Bomb>
eng::RefPtr<DroppingObject> makeBomb()
{
    return Bomb::create();
}

// One kind of bomb the player puts down: its stock, where it goes and how
// it is made.
struct BombUse {
    int (Player::*stock)() const;
    void (Player::*setStock)(int);
    bool behind;  // a mine goes behind the player
    eng::RefPtr<DroppingObject> (*make)();
    const char* sound;
};

BombUse bombUse(Weapon weapon)
{
    switch (weapon) {
    case Weapon::TIME_BOMB:
        return {&Player::getTimeBombCount, &Player::setTimeBombCount, false, &makeBomb<BomTime>,
                "Sound/Effect/itemuse_dynomite_1.mp3"};
    case Weapon::MINE:
        return {&Player::getMineCount, &Player::setMineCount, true, &makeBomb<BomSpikes>, "Sound/Effect/mine_1.mp3"};
    default:
        return {&Player::getBombCount, &Player::setBombCount, false, &makeBomb<BomDrop>, "Sound/Effect/bomb_1.mp3"};
    }
}

} // namespace

bool WeaponUse::use(MainGameScene& scene, Weapon weapon)
{
    return weapon == Weapon::ROCKET ? fireRocket(scene) : placeBomb(scene, weapon);
}

bool WeaponUse::placeBomb(MainGameScene& scene, Weapon weapon)
{
    const BombUse use = bombUse(weapon);
    Player* player = scene.getPlayer();
    const int stock = (player->*use.stock)();
    const int facing = player->getFacing();
    if (stock < 1 || !isDirection(facing)) return false;
    // At rest the front and back positions are both the player's own
    // cell; during a move the cell being entered and the cell being left.
    const eng::Vec2 step = directionCellStep(facing);
    const eng::Vec2 cell = use.behind ? player->getBackMatrixPosition() - step : player->getFrontMatrixPosition() + step;
    const TileMap& map = *scene.getTileMap();
    const int code = map.getIdTile(cell);
    if (code != TILE_EMPTY && code != TILE_DIRT && code != TILE_DIRT_GOLD) return false;

    eng::RefPtr<DroppingObject> bomb = use.make();
    if (!bomb) return false;
    bomb->setPosition(cellCentre(map, cell));
    bomb->loadToMap();
    scene.addObject(bomb.get(), 0);
    (player->*use.setStock)(stock - 1);
    player->updateSkills();
    eng::AudioEngine::getInstance()->playEffect(use.sound);
    return true;
}

bool WeaponUse::fireRocket(MainGameScene& scene)
{
    Player* player = scene.getPlayer();
    const int facing = player->getFacing();
    if (player->getRocketCount() < 1 || !isDirection(facing)) return false;
    if (!player->isFirable()) return false;
    eng::RefPtr<BomFire> rocket = BomFire::createWithDir(facing);
    if (!rocket) return false;
    rocket->setOwner(player);
    rocket->setPosition(cellCentre(*scene.getTileMap(), player->getFrontMatrixPosition() + directionCellStep(facing)));
    // The rocket holds its cell from the start: a player stepping into it
    // before it has flown on must not lose its own code to the rocket's leaving one.
    rocket->loadToMap();
    scene.addObject(rocket.get(), 0);
    player->setRocketCount(player->getRocketCount() - 1);
    player->updateSkills();
    return true;
}
