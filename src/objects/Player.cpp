/*
 * Turns direction commands into one-cell moves and settles what the player meets in the cell it
 * enters. executeControl wants no running move, enough fuel and a yes from isMovable, which may
 * leave a loose object in objectPushing and so make the move a push. While the move runs,
 * worldUpdate settles the cell ahead once: it collects, takes a hit or calls off a falling object,
 * then marks the cell as the player's. The map's cell codes and targetPending tie these steps
 * together.
 */
#include "src/objects/Player.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "src/combat/EffectDrill.h"
#include "src/objects/DroppingObject.h"
#include "src/world/ConvertUtils.h"
#include "src/world/World.h"
#include "src/world/WorldView.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A world must be current before this is called; view and tileMap go through it too.
World& world()
{
    return *World::current();
}

WorldView& view()
{
    return world().getView();
}

TileMap* tileMap()
{
    return world().getTileMap();
}

void playSound(const std::string& file)
{
    eng::AudioEngine::getInstance()->playEffect(file);
}

eng::Vec2 cellCentre(const eng::Vec2& cell)
{
    return ConvertUtils::convertCDMatrixtoMap(cell, tileMap()->getTileSize(), tileMap()->getMapSize());
}

// The object list holding what a cell code stands for; -1 for codes the
// player doesn't collect.
int collectedList(int code)
{
    switch (code) {
    case TILE_DIAMOND: return int(ObjectKey::DIAMOND_KEY.getObjectCode());
    case TILE_FUEL: return int(ObjectKey::FUEL_KEY.getObjectCode());
    case TILE_BOX_BOMB: return int(ObjectKey::BOX_BOMB_DROP_KEY.getObjectCode());
    case TILE_BOX_ROCKET: return int(ObjectKey::BOX_BOMB_FIRE_KEY.getObjectCode());
    case TILE_BOX_TIME_BOMB: return int(ObjectKey::BOX_BOMB_TIME_KEY.getObjectCode());
    case TILE_BOX_MINE: return int(ObjectKey::BOX_BOMB_SPIKE_KEY.getObjectCode());
    case TILE_HP_UP: return int(ObjectKey::HP_UP_KEY.getObjectCode());
    case TILE_SNOW_FLAKE: return int(ObjectKey::SNOW_FLAKE_KEY.getObjectCode());
    case TILE_GOLD: return int(ObjectKey::GOLD_KEY.getObjectCode());
    case TILE_DOOR: return int(ObjectKey::NEXT_STAGE_DOOR_KEY.getObjectCode());
    default: return -1;
    }
}

// The object list of the loose objects a cell code stands for (those the
// player may push); -1 for other codes.
int looseList(int code)
{
    switch (code) {
    case TILE_STONE: return int(ObjectKey::STONE_KEY.getObjectCode());
    case TILE_BOMB: return int(ObjectKey::BOMB_DROP_KEY.getObjectCode());
    case TILE_BOX_GOLD: return int(ObjectKey::BOX_GOLD_KEY.getObjectCode());
    case TILE_TIME_BOMB: return int(ObjectKey::BOMB_TIME_KEY.getObjectCode());
    default: return -1;
    }
}

} // namespace

eng::RefPtr<Player> Player::create()
{
    eng::RefPtr<Player> player(new Player());
    return player->initPlayer() ? player : nullptr;
}

bool Player::initPlayer()
{
    if (!initWithKey(AnimationKey::PLAYER_KEY)) return false;
    speed = 3.3f;
    idTile = TILE_PLAYER;
    facing = DIR_RIGHT;
    maxHp = 3;
    currentHp = 3;

    const MapData& goal = world().getLevelGoal();
    const MapData& extra = world().getMapData();
    diamondsLeft = MapData::total(goal.diamond, extra.diamond);
    // Summed as doubles, cut to a whole number and kept within 0 and MAX_COUNT before it becomes a
    // float: 60.5 + 10.2 starts the level with 70.
    fuel = float(std::clamp(std::trunc(double(goal.fuel) + double(extra.fuel)), 0.0, double(MapData::MAX_COUNT)));
    enemiesLeft = MapData::total(goal.enemy, extra.enemy);
    timeAllowance = MapData::total(goal.time, extra.time);
    bombCount = MapData::total(goal.bomb, extra.bomb);
    timeBombCount = MapData::total(goal.timebomb, extra.timebomb);
    rocketCount = MapData::total(goal.rocket, extra.rocket);
    mineCount = MapData::total(goal.mine, extra.mine);

    TileMap* map = tileMap();
    // Needs the stock and time set above. Adds to what the map already holds: 5 weapons and 60
    // seconds add 30 * 5 + 3 * 60 = 330.
    map->setTotalScoreFull(map->getTotalScoreFull() +
                           BONUS_PER_WEAPON * (bombCount + mineCount + rocketCount + timeBombCount) +
                           BONUS_PER_SECOND * timeAllowance);
    return true;
}

void Player::setObjectPushing(DroppingObject* object)
{
    objectPushing = object;
}

int Player::stateToAnimation(State state) const
{
    switch (state) {
    case IDLE: return 0;
    case MOVE:
    case PUSH: return 1;
    default: return -1;
    }
}

void Player::executeControl(int dir)
{
    // After the last life the world no longer runs the player.
    if (gameOver || isActing()) return;
    // Comes before the checks, so it runs even for a command that is then refused.
    flip(dir);
    // isMovable comes last because it may set objectPushing; without fuel no object is picked.
    if (double(fuel) < FUEL_PER_CELL || !isMovable(dir)) return;
    if (objectPushing) {
        // Only this step starts at half speed, 1.65 instead of 3.3. The walking speed is put back
        // at once, as pushSpeed halves the player's current speed and would otherwise give a
        // quarter.
        const float walking = speed;
        speed = walking * 0.5f;
        move(dir, PUSH);
        speed = walking;
        objectPushing->setPush(dir);
        // Let go once the object has its push, so the next command is a plain move unless
        // isMovable picks an object again.
        objectPushing = nullptr;
    } else {
        move(dir, MOVE);
    }
}

void Player::pushRefused()
{
    // Does nothing when the player is no longer pushing.
    if (state_ != PUSH) return;
    stop();
    resetPos();
    targetPending = false;
    const eng::Vec2 cell = getMatrixPos();
    // Only a cell still marked as being left goes back to the player; a code written there since
    // is kept.
    if (tileMap()->getIdTile(cell) == TILE_PLAYER_LEAVING) tileMap()->setIdTile(cell, TILE_PLAYER);
}

DroppingObject* Player::findPushable(uint32_t listCode, int dir) const
{
    const bool timeBomb = listCode == ObjectKey::BOMB_TIME_KEY.getObjectCode();
    eng::Rect reach = getCollisionBound();
    // The step is 59 points and is scaled by speed / 59, so the bounds shift by one tick's travel:
    // 3.3 points in `dir` at normal speed.
    reach.origin = reach.origin + directionPointStep(dir) * (speed / TILE_POINTS);
    for (const eng::RefPtr<DataObject>& listed : world().getObjectList(listCode)) {
        auto* object = dynamic_cast<DroppingObject*>(listed.get());
        if (!object || object->isDestroyed()) continue;
        // A stone is judged by its state, so one in PUSHED counts even while its move runs; the
        // other kinds count when no move runs.
        const bool atRest = listCode == ObjectKey::STONE_KEY.getObjectCode()
                                ? object->getState() == IDLE || object->getState() == PUSHED
                                : !object->isActing();
        if (!atRest || !object->getCollisionBound().intersectsRect(reach)) continue;
        // Something about to fall can't be pushed. Time bombs are exempt, since they may be pushed
        // downwards as well.
        if (!timeBomb && object->isMovable(DIR_DOWN)) continue;
        if (object->isMovable(dir)) return object;
    }
    return nullptr;
}

DroppingObject* Player::fallingInto(const eng::Vec2& cell, int code) const
{
    const int list = looseList(code);
    if (list < 0) return nullptr;
    for (const eng::RefPtr<DataObject>& listed : world().getObjectList(uint32_t(list))) {
        auto* object = dynamic_cast<DroppingObject*>(listed.get());
        // The list can hold many objects of this kind; the one wanted is in a running fall with
        // this very cell in front of it.
        if (object && !object->isDestroyed() && object->getState() == FALL && object->isActing() &&
            object->getFrontMatrixPosition() == cell)
            return object;
    }
    return nullptr;
}

bool Player::isMovable(int dir)
{
    if (dir < DIR_UP || dir > DIR_RIGHT) return false;
    // By cell, not by point: a point beyond the left or top edge would
    // truncate into the edge cell itself.
    const int code = tileMap()->getIdTile(getMatrixPos() + directionCellStep(dir));
    switch (code) {
    case TILE_WALL:
    case TILE_FIRE:
    case TILE_BREAKABLE_WALL:
    case TILE_FALLING:
    case TILE_OUTSIDE: return false;  // a map without a closing frame
    default: break;
    }
    const int pushedList = looseList(code);
    // Cells that hold no loose object may be entered, mines and enemies included; worldUpdate
    // deals with what is there.
    if (pushedList < 0) return true;
    if (code != TILE_TIME_BOMB && dir != DIR_LEFT && dir != DIR_RIGHT) return false;
    DroppingObject* pushed = findPushable(uint32_t(pushedList), dir);
    if (!pushed) return false;
    // Kept for executeControl, which turns the move into a push when this is set.
    objectPushing = pushed;
    return true;
}

bool Player::move(int dir, State state)
{
    const bool pending = stepTo(dir, state, TILE_PLAYER_LEAVING);
    // A push costs the same as a walk. executeControl has checked that enough is left, so this
    // doesn't go below zero; a full 100 lasts 833 cells.
    fuel = float(double(fuel) - FUEL_PER_CELL);
    view().fuelChanged(fuel);
    return pending;
}

bool Player::updateTile(const eng::Vec2& cell)
{
    switch (tileMap()->getIdTile(cell)) {
    case TILE_EMPTY:
        tileMap()->setIdTile(cell, TILE_PLAYER);
        return true;
    case TILE_DIRT_GOLD:
        // Scores 10 points, then is dug like plain dirt.
        score += 10;
        updateScore();
        [[fallthrough]];
    case TILE_DIRT:
        tileMap()->setIdTile(cell, TILE_PLAYER);
        dig(cell);
        return true;
    // Other codes stay on the map, so worldUpdate can still read what the cell holds.
    default:
        return false;
    }
}

void Player::dig(const eng::Vec2& cell)
{
    const LAND land = world().getLand();
    eng::RefPtr<EffectDrill> effect = EffectDrill::createWithKey(AnimationKey(ObjectKey::EFFECT_LAND_KEY, land));
    if (effect) {
        // Directions 1 to 4 select animations 0 to 3: facing right, 4, plays 3.
        effect->playAnim(facing - 1);
        effect->setPosition(cellCentre(cell));
        world().addObject(effect.get(), -1);
    }
    if (land == 1) {
        playSound("Sound/Effect/dig_dirt_1.mp3");
    } else if (land == 4) {
        playSound("Sound/Effect/dig_dirt_2.mp3");
    } else {
        char file[64];
        std::snprintf(file, sizeof file, "Sound/Effect/dig_sand_snow_%d.mp3", eng::Random::intBetween(1, 2));
        playSound(file);
    }
}

void Player::inputUpdate()
{
    if (!isActing()) stop();
}

void Player::collectFrom(uint32_t listCode, const eng::Rect& area)
{
    for (const eng::RefPtr<DataObject>& object : world().getObjectList(listCode)) {
        if (!object->isDestroyed() && object->getCollisionBound().intersectsRect(area)) {
            // Held here because collectItem normally destroys the object; returning straight after
            // means the list isn't walked further once it may have changed.
            eng::RefPtr<DataObject> kept = object;
            collectItem(kept.get());
            return;
        }
    }
}

bool Player::worldUpdate()
{
    // The tenth tick after a hit ends the protection and refills the count for the next one.
    if (invulnerable && --invulnerableTicks == 0) {
        invulnerable = false;
        invulnerableTicks = INVULNERABLE_TICKS;
    }

    const eng::Vec2 front = getFrontMatrixPosition();
    const int code = tileMap()->getIdTile(front);
    // Runs ahead of the check below, so an empty front cell is claimed on any tick. `code` keeps
    // the value read before the claim.
    if (code == TILE_EMPTY) tileMap()->setIdTile(front, TILE_PLAYER);
    if (!isActing() || !targetPending) return false;

    // The cell held something when the move began.
    if (const int list = collectedList(code); list >= 0) {
        // The 57-point square stays one point inside the 59-point tile on each side, so things in
        // neighbouring cells are not picked up.
        const eng::Vec2 centre = cellCentre(front);
        collectFrom(uint32_t(list), eng::Rect(centre.x - 28.5f, centre.y - 28.5f, 57.f, 57.f));
    } else if (code == TILE_MINE || code == TILE_ENEMY) {
        destroy();
    } else if (code == TILE_ENEMY_LEAVING) {
        // Entering a cell that an enemy is leaving is a hit only while besideAcross reports the
        // enemy; after that the cell is simply taken.
        if (besideAcross(front, frontDir, TILE_ENEMY))
            destroy();
        else
            tileMap()->setIdTile(front, TILE_PLAYER);
    } else if (DroppingObject* faller = fallingInto(front, code)) {
        // It saw the cell free once what was leaving it had gone, after this
        // move had begun: the player was first.
        faller->callOffFall();
    }
    // Fire is left in place. The map is read again because the branches above may have changed the
    // cell.
    if (tileMap()->getIdTile(front) != TILE_FIRE) tileMap()->setIdTile(front, TILE_PLAYER);
    // The cell is settled once per move: later ticks return at the check above.
    targetPending = false;
    return false;
}

void Player::collectItem(DataObject* object)
{
    const AnimationKey& key = object->getKey();
    switch (key.getObjectId()) {
    case 1:  // diamond, of level 1 to 3
        // Diamonds beyond the goal still score and count as collected, but the number left stays
        // at zero.
        if (diamondsLeft > 0) {
            --diamondsLeft;
            view().diamondsLeftChanged(diamondsLeft);
            world().updateGoal(*this);
        }
        ++diamondsCollected;
        // 45, 50 or 55 points for levels 1, 2 and 3.
        score += 40 + 5 * key.getVariant();
        playSound(eng::Random::intBetween(0, 1) ? "Sound/Effect/gem_3.mp3" : "Sound/Effect/gem_2.mp3");
        break;
    case 3:  // gold
        score += 100;
        playSound("Sound/Effect/itemget_6.mp3");
        break;
    case 10:  // bomb box
        bombCount += 3;
        updateSkills();
        playSound("Sound/Effect/itemget_3.mp3");
        break;
    case 11:  // rocket box
        rocketCount += 3;
        updateSkills();
        playSound("Sound/Effect/itemget_4.mp3");
        break;
    case 12:  // time-bomb box
        timeBombCount += 3;
        updateSkills();
        playSound("Sound/Effect/itemget_3.mp3");
        break;
    case 13:  // mine box
        mineCount += 3;
        updateSkills();
        playSound("Sound/Effect/itemget_3.mp3");
        break;
    case 14:  // extra life
        ++currentHp;
        view().livesChanged(currentHp);
        playSound("Sound/Effect/itemget_5.mp3");
        break;
    case 15:  // fuel
        // Capped at a full tank: 85 + 40 gives 100.
        fuel = std::min(fuel + 40.f, FULL_FUEL);
        view().fuelChanged(fuel);
        score += 75;
        playSound("Sound/Effect/itemget_2.mp3");
        break;
    case 16:  // snowflake: every character freezes
        for (const ObjectList& list : world().getObjectLists())
            for (const eng::RefPtr<DataObject>& listed : list)
                if (listed->getKey().getTypeName() == "CHAR") listed->addEffect(CFreezeEffect::create(300).get());
        playSound("Sound/Effect/itemget_1.mp3");
        break;
    case 21:  // the exit door
        world().setGameWin();
        // Skips the score update and the destroy below, so the door stays in play.
        return;
    default:
        break;
    }
    updateScore();
    object->destroy();
}

void Player::updateScore()
{
    view().scoreChanged(score);
}

void Player::updateSkills()
{
    view().stockChanged();
}

bool Player::destroy()
{
    // A level lost, or won through the door, takes no more hits.
    if (world().isGameOver() || world().isGameWon()) return false;
    // Dropped so that the next command doesn't push an object picked before the hit.
    objectPushing = nullptr;
    // Protection saves only the life: the stop, the snap to the cell and the blast below still
    // follow.
    if (!invulnerable) {
        --currentHp;
        view().livesChanged(currentHp);
        if (currentHp > 0) {
            invulnerable = true;
        } else {
            gameOver = true;
            pauseUpdate();
            world().setGameOver();
            setVisible(false);
            view().controlsOff();
        }
    }
    // The player is brought back to its cell first, so the blast starts from there.
    stop();
    resetPos();
    onDestroyObject();
    return false;
}

void Player::onDestroyObject()
{
    BaseBomb::onDestroyObject();
}
