/*
 * Reduces a scene, or the data a level is built from, to a digest that can be compared between
 * runs. Values go into the digest one after another, so the order of the calls is part of the
 * result: after a change to it, hashes and the level digests stored in recordings stop matching.
 * The two level functions differ in where the map bytes and the goal come from and meet in
 * digestOf. recordingMismatch picks one of them by the recording's source and compares the result
 * with the stored digest.
 */
#include "src/replay/StateHash.h"

#include "engine/base/Digest.h"
#include "src/world/MapLevel.h"
#include "engine/io/FileUtils.h"
#include "src/data/DataManager.h"
#include "src/objects/Player.h"
#include "src/replay/Recording.h"
#include "src/world/ConvertUtils.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileMap.h"

#include <cmath>

namespace {

void addCell(eng::Digest& digest, const eng::Vec2& cell)
{
    // The cast drops a fraction: 3.0 and 3.9 both go in as 3.
    digest.addInt(int64_t(cell.x));
    digest.addInt(int64_t(cell.y));
}

void addPlayer(eng::Digest& digest, const Player& player)
{
    addCell(digest, player.getMatrixPos());
    digest.addInt(player.getState());
    digest.addInt(player.getFacing());
    digest.addInt(player.getCurrentHp());
    digest.addInt(player.getScore());
    // Fuel of 12.3456 goes in as 12346, so smaller differences than about a thousandth may not
    // show in the hash.
    digest.addInt(std::llround(double(player.getFuel()) * 1000.0));
    // The counters go in without names, so only their place in this list tells them apart.
    for (const int counter :
         {player.getDiamondsLeft(), player.getEnemiesLeft(), player.getTimeAllowance(), player.getBombCount(),
          player.getTimeBombCount(), player.getRocketCount(), player.getMineCount(), player.getDiamondsCollected(),
          player.getEnemiesDestroyed()})
        digest.addInt(counter);
    digest.addInt(player.isInvulnerable());
}

} // namespace

uint64_t stateHash(const MainGameScene& scene)
{
    eng::Digest digest;
    digest.addInt(scene.getCurrentMainLoop());
    for (const bool flag :
         {scene.isPaused(), scene.isGoalReached(), scene.isDoorOpened(), scene.isGameOver(), scene.isGameWon()})
        digest.addInt(flag);
    digest.addInt(scene.getLevelClock().getSeconds());

    const TileMap& map = *scene.getTileMap();
    const int width = int(map.getMapSize().width), height = int(map.getMapSize().height);
    digest.addInt(width);
    digest.addInt(height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) digest.addInt(map.getIdTile({float(column), float(row)}));

    for (const ObjectList& list : scene.getObjectLists()) {
        // The length marks where a list ends, so an object that moves to the neighbouring list
        // changes the hash even when the overall order of objects stays the same.
        digest.addInt(int64_t(list.size()));
        for (const eng::RefPtr<DataObject>& object : list) {
            const ObjectKey& key = object->getKey();
            digest.addBytes(key.getTypeName());
            digest.addInt(key.getObjectId());
            digest.addInt(key.getObjectCode());
            addCell(digest,
                    ConvertUtils::convertCDMaptoMatrix(object->getPosition(), map.getTileSize(), map.getMapSize()));
            digest.addInt(object->getState());
            digest.addInt(object->isDestroyed());
        }
    }
    // Without a player nothing is added in its place.
    if (const Player* player = scene.getPlayer()) addPlayer(digest, *player);
    return digest.value();
}

namespace {

std::string digestOf(const std::string& mapBytes, const MapData& goal)
{
    eng::Digest digest;
    digest.addBytes(mapBytes);
    // Fuel loses its fraction here, unlike in addPlayer: 99.9 goes in as 99.
    for (const int value : {goal.diamond, int(goal.fuel), goal.enemy, goal.time, goal.bomb, goal.timebomb,
                            goal.rocket, goal.mine})
        digest.addInt(value);
    return eng::Digest::hex(digest.value());
}

} // namespace

std::string levelDigest(int land, int level, std::string& error)
{
    const std::string path = TileMap::mapPath(land, level);
    // Looks the level up through the FileUtils instance, with a size limit, while mapFileDigest
    // reads the path it is given.
    const std::optional<std::string> map = eng::FileUtils::getInstance()->getContents(path, eng::FileUtils::MAX_TEXT_SIZE);
    if (!map) {
        error = path + ": no such level";
        return "";
    }
    return digestOf(*map, DataManager::getInstance()->getMapDataAtLevel(land, level));
}

std::string mapFileDigest(const std::string& path, const MapData& goal, std::string& error)
{
    const std::optional<std::string> map = eng::FileUtils::readFile(path);
    if (!map) {
        error = path + ": can't read the map";
        return "";
    }
    return digestOf(*map, goal);
}

std::string recordingMismatch(const Recording& recording, const std::string& path)
{
    std::string error;
    std::string digest;
    // An empty digest stands for failure in both branches. When loadMapFile fails, no digest is
    // computed and its error is the one reported.
    if (recording.mapFile.empty()) {
        digest = levelDigest(recording.land, recording.level, error);
    } else if (const std::optional<MapFile> map = loadMapFile(recording.mapFile, error)) {
        // The goal is the one in the map file, so a run with any other goal could not be matched
        // here.
        digest = mapFileDigest(recording.mapFile, map->level.goal, error);
    }
    if (digest.empty()) return path + ": " + error;
    if (digest == recording.levelDigest) return "";
    const std::string what = recording.mapFile.empty() ? "other map or level data for land " +
                                                             std::to_string(recording.land) + ", level " +
                                                             std::to_string(recording.level)
                                                       : "another version of " + recording.mapFile;
    return path + ": made with " + what + " (level digest " + recording.levelDigest + ", here " + digest +
           "); it would not play back the same";
}
