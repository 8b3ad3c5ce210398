/*
 * Ties the level data keys to MapData's fields: intField turns a key into a pointer to an int
 * field, and both setter and getter handle the float fuel before asking it.
 */
#include "src/world/MapData.h"

namespace {

int* intField(MapData& data, const std::string& key)
{
    if (key == "diamond") return &data.diamond;
    if (key == "enemy") return &data.enemy;
    if (key == "time") return &data.time;
    if (key == "bomb") return &data.bomb;
    if (key == "timebomb") return &data.timebomb;
    if (key == "rocket") return &data.rocket;
    if (key == "mine") return &data.mine;
    return nullptr;
}

} // namespace

bool setMapDataValue(MapData& data, const std::string& key, int value)
{
    if (key == "fuel") {
        data.fuel = float(value);
        return true;
    }
    int* field = intField(data, key);
    if (field) *field = value;
    return field != nullptr;
}

int getMapDataValue(const MapData& data, const std::string& key)
{
    if (key == "fuel") return int(data.fuel);
    // intField needs a mutable MapData, so a const one is read through a local copy, which
    // outlives the pointer.
    MapData copy = data;
    const int* field = intField(copy, key);
    return field ? *field : 0;
}
