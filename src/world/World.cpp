/*
 * Runs one level: it builds the grid, objects and player, advances them tick by tick, and reports
 * events to the view. setLevel() comes before build(), which uses the land and any seeding done
 * there. Each tick runs the input, world and effect passes, then releases removed objects, and
 * only then considers the exit door. Goal, door, loss and win are flags that the passes and the
 * clock set along the way.
 */
#include "src/world/World.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "src/combat/WeaponUse.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/BaseItem.h"
#include "src/objects/Player.h"
#include "src/world/ConvertUtils.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"
#include "src/world/WorldView.h"

World::World(WorldView& v) : view(v)
{
    current_ = this;
}

World::~World()
{
    // The objects go while the tile map still exists and current() still answers, in case their
    // destruction reaches for either.
    objectLists.clear();
    vanishingObjects.clear();
    removedObjects.clear();
    player = nullptr;
    tileMap.reset();
    // A newer world may have become the current one already; it must stay so.
    if (current_ == this) current_ = nullptr;
}

void World::makeCurrent()
{
    current_ = this;
}

void World::setLevel(LAND l, int level, const MapData& goal, const MapData& bought, std::optional<uint32_t> seed)
{
    randomSeed = seed;
    if (randomSeed) {
        eng::Random::seed(*randomSeed);
        eng::Rand48::shared().srand48(*randomSeed);
    }
    land = l;
    levelMap = level;
    mapData = bought;
    levelGoal = goal;
    AnimationManager::getInstance();
}

bool World::build(const std::string& tmxPath, eng::Node* decorationLayer)
{
    createKey();
    if (!createTileMap(tmxPath, decorationLayer)) return false;
    createPlayer();
    return true;
}

void World::createKey()
{
    objectLists.clear();
}

bool World::createTileMap(const std::string& tmxPath, eng::Node* decorationLayer)
{
    std::unique_ptr<TileMap> map = TileMap::create(land, tmxPath, decorationLayer);
    if (!map) return false;
    // Installed before the objects are made, so that they can reach the grid through
    // World::current() while being set up.
    setTileMap(std::move(map));
    tileMap->addItem();
    tileMap->addObject();
    return true;
}

void World::createPlayer()
{
    player = Player::create();
    player->setPosition(tileMap->getPlayerStart());
    player->loadToMap();
    levelClock.setSeconds(player->getTimeAllowance());
}

void World::setTileMap(std::unique_ptr<TileMap> map)
{
    tileMap = std::move(map);
}

void World::setPlayer(Player* p)
{
    player = p;
}

void World::appendObject(DataObject* object)
{
    const uint32_t code = object->getKey().getObjectCode();
    // ObjectLists indexes its arrays by this code unchecked, so codes from 25 up are turned away
    // here.
    if (code >= uint32_t(OBJECT_LIST_COUNT)) {
        eng::logError("object of key " + object->getKey().toString() + " has no object list");
        return;
    }
    objectLists.append(object);
}

void World::addObject(DataObject* object, int z)
{
    view.objectPlaced(*object, z);
    appendObject(object);
}

void World::addVanishing(DataObject* object)
{
    view.objectVanishing(*object);
    vanishingObjects.emplace_back(object);
}

void World::pause()
{
    paused = true;
    levelClock.pauseTime();
}

void World::resume()
{
    paused = false;
    levelClock.resumeTime();
}

void World::updateGoal(const Player& p)
{
    if (p.getEnemiesLeft() == 0 && p.getDiamondsLeft() == 0) goalReached = true;
}

void World::steerPlayer(int dir)
{
    if (!paused) player->executeControl(dir);
}

void World::useWeapon(Weapon weapon)
{
    if (!paused) WeaponUse::use(*this, weapon);
}

void World::countTime(float dt)
{
    if (!levelClock.advance(dt)) return;
    view.timeChanged(levelClock.getSeconds());
    if (!levelClock.isUp()) return;
    // Time is up: the level is lost whatever lives are left, even within the
    // moments after a hit in which hits cost nothing.
    player->setCurrentHp(1);
    player->setInvulnerable(false);
    player->destroy();
}

const LevelResult& World::settleWin()
{
    levelResult = LevelResult::ofWin(*player, levelClock.getSeconds(), tileMap->getTotalScoreFull());
    // The result is complete before the player's own values are overwritten, since it is worked
    // out from them.
    player->setTimeLeft(levelResult.timeLeft);
    player->setFuelLeft(float(levelResult.fuelLeft));
    player->setScore(levelResult.score);
    player->updateScore();
    return levelResult;
}

void World::setGameOver()
{
    if (gameOver) return;
    gameOver = true;
    view.lost();
}

void World::setGameWin()
{
    gameWon = true;
    levelClock.pauseTime();
    view.won();
}

void World::shake()
{
    if (shaking) return;
    shaking = true;
    view.shakeScreen();
}

void World::openTheDoor()
{
    const int facing = player->getFacing();
    if (facing < DIR_UP || facing > DIR_RIGHT) return;
    // The cell the player comes from, then one more away from where it faces.
    const eng::Vec2 cell = player->getBackMatrixPosition() + directionCellStep(oppositeDirection(facing));
    // Leaving here keeps doorOpened false, so tick() tries again next tick, when the player may
    // have moved or turned.
    if (tileMap->getIdTile(cell) != TILE_EMPTY) return;

    eng::RefPtr<BaseItem> door = BaseItem::createWithKey(ObjectKey::NEXT_STAGE_DOOR_KEY, TILE_DOOR);
    // Capturing the RefPtr instead would make the door hold itself and never be freed.
    BaseItem* opening = door.get();  // the callback lives in the door
    door->setOnAnimationFinishCallback([opening](int id) {
        if (id == 0) opening->playAnim(1);
    });
    door->setPosition(ConvertUtils::convertCDMatrixtoMap(cell, tileMap->getTileSize(), tileMap->getMapSize()));
    tileMap->setIdTile(cell, TILE_DOOR);
    eng::AudioEngine::getInstance()->playEffect("Sound/Effect/pop_teleport.mp3");
    addObject(door.get(), 0);
    doorOpened = true;
}

bool World::startExplosionSound()
{
    if (explosionSoundDelay != 0) return false;
    // A sound started in tick 10 sets 3, and the ends of ticks 10, 11 and 12 count it down to 0,
    // so the next can start in tick 13.
    explosionSoundDelay = EXPLOSION_SOUND_GAP;
    return true;
}

void World::inputUpdate()
{
    const unsigned int loop = currentMainLoop;
    if (player && !player->isGameOver()) player->update(loop);
    objectLists.walk([loop](DataObject& object) { return object.update(loop); });
}

void World::worldUpdate()
{
    if (player && !player->isGameOver()) player->worldUpdate();
    objectLists.walk([](DataObject& object) { return object.worldUpdate(); });
}

void World::effectUpdate()
{
    // Finishing a vanishing animation takes the object out of the list.
    for (size_t i = 0; i < vanishingObjects.size();) {
        // Holds the object through animUpdate(), which may take it out of the list. If it did, the
        // next object has moved into slot i, so i stays: when A of A, B, C finishes, B is at 0.
        eng::RefPtr<DataObject> object = vanishingObjects[i];
        object->animUpdate(currentMainLoop);
        if (i < vanishingObjects.size() && vanishingObjects[i] == object) ++i;
    }
}

void World::cleanUp()
{
    removedObjects.clear();
}

void World::tick()
{
    // Kept because the counter rises at the end: after the first tick lastTick is 0 and
    // currentMainLoop is 1.
    lastTick = currentMainLoop;
    inputUpdate();
    worldUpdate();
    effectUpdate();
    cleanUp();
    // After the passes, so a new door gets its first update in the next tick.
    if (goalReached && !doorOpened && player) openTheDoor();
    if (explosionSoundDelay > 0) --explosionSoundDelay;
    ++currentMainLoop;
}

void World::keepBuiltRandom()
{
    // Copies the generators' whole state, not the seed, so play draws the same numbers however
    // many were drawn in between.
    builtRandom = eng::Random::engine();
    builtRand48 = eng::Rand48::shared();
}

void World::restoreBuiltRandom()
{
    eng::Random::engine() = builtRandom;
    eng::Rand48::shared() = builtRand48;
}
