/*
 * Writes a scene, or a map as the loader read it, as JSON text. describeScene and describeMap each
 * own a buffer and pass one writer down through the helpers, so the order of the calls is the
 * order of the output. Inside an object a key must be written right before its value, and each
 * start needs its end. Helpers named for members write keys into an object the caller has opened,
 * while those for a point, a cell or a grid write one value after the caller's key.
 */
#include "src/sim/SimReport.h"

#include "engine/base/Digest.h"
#include "engine/io/TmxMap.h"
#include "src/combat/SkillItem.h"
#include "src/combat/SkillLayer.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/objects/Player.h"
#include "src/replay/StateHash.h"
#include "src/ui/GameWin.h"
#include "src/ui/MenuBar.h"
#include "src/world/ConvertUtils.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileMap.h"


namespace {

// Holds the key's address, not a copy, so the table can be set up without relying on the keys
// being constructed first.
struct NamedKey {
    const ObjectKey* key;
    const char* name;
};

// Takes the address and the spelling from one word, so they can't drift apart: NAMED(STONE_KEY)
// gives the address of ObjectKey::STONE_KEY and "STONE_KEY". Renaming a key therefore changes the
// report.
#define NAMED(K) {&ObjectKey::K, #K}
// A key missing from this table is reported with an empty name, so a new kind of object needs an
// entry here.
const NamedKey KEY_NAMES[] = {
    NAMED(PLAYER_KEY), NAMED(TRACKER_KEY), NAMED(HAMMER_KEY), NAMED(ROLLER_KEY), NAMED(SHIPPER_KEY),
    NAMED(TANKER_KEY), NAMED(DIAMOND_KEY), NAMED(STONE_KEY), NAMED(GOLD_KEY), NAMED(BOX_GOLD_KEY),
    NAMED(BOMB_FIRE_KEY), NAMED(BOMB_DROP_KEY), NAMED(BOMB_TIME_KEY), NAMED(BOMB_SPIKE_KEY), NAMED(BOOM_BOMB_KEY),
    NAMED(BOX_BOMB_DROP_KEY), NAMED(BOX_BOMB_FIRE_KEY), NAMED(BOX_BOMB_TIME_KEY), NAMED(BOX_BOMB_SPIKE_KEY),
    NAMED(HP_UP_KEY), NAMED(FUEL_KEY), NAMED(SNOW_FLAKE_KEY), NAMED(BOOM_CHARACTER_KEY), NAMED(BOOM_TIME_BOMB_KEY),
    NAMED(BOOM_MINE_KEY), NAMED(NEXT_STAGE_DOOR_KEY), NAMED(EFFECT_LAND_KEY),
};
#undef NAMED

void writeBool(JsonWriter& json, const char* name, bool value)
{
    json.Key(name);
    json.Bool(value);
}

// Writes members only; describeScene opens and closes the object around them.
void writeMapMembers(JsonWriter& json, const TileMap& map)
{
    json.Key("width");
    json.Int(int(map.getMapSize().width));
    json.Key("height");
    json.Int(int(map.getMapSize().height));
    json.Key("totalScoreFull");
    json.Int(map.getTotalScoreFull());
    json.Key("diamondCount");
    json.Int(map.getDiamondCount());
    json.Key("playerStart");
    writePoint(json, map.getPlayerStart());
}

// One inner array per row, starting at row 0, so a cell is read as grid[row][column]. A map 3 wide
// and 2 high gives two arrays of three codes. stateHash goes through the cells in the same order.
void writeGrid(JsonWriter& json, const TileMap& map)
{
    json.StartArray();
    for (int row = 0; row < int(map.getMapSize().height); ++row) {
        json.StartArray();
        for (int column = 0; column < int(map.getMapSize().width); ++column)
            json.Int(map.getIdTile({float(column), float(row)}));
        json.EndArray();
    }
    json.EndArray();
}

// The objects of all lists end up in one flat array, so the list index is written with each of
// them. The cell is worked out from the position as in stateHash, and the exact position beside it
// also shows movement within a cell.
void writeObject(JsonWriter& json, uint32_t list, const DataObject& object, const TileMap& map)
{
    json.StartObject();
    json.Key("list");
    json.Uint(list);
    json.Key("key");
    json.String(keyName(object.getKey()));
    json.Key("cell");
    writeCell(json, ConvertUtils::convertCDMaptoMatrix(object.getPosition(), map.getTileSize(), map.getMapSize()));
    json.Key("position");
    writePoint(json, object.getPosition());
    json.Key("state");
    json.String(stateName(object.getState()));
    writeBool(json, "destroyed", object.isDestroyed());
    json.EndObject();
}

// What the menu bar shows, and whether the level's clock runs.
void writeMenuBar(JsonWriter& json, const MenuBar& bar, const LevelClock& clock)
{
    json.StartObject();
    json.Key("time");
    json.Int(bar.getTime());
    json.Key("timeText");
    json.String(bar.getTimeText().c_str());
    // These are the label texts as displayed, written as strings, so they can be compared with the
    // numbers in the player's part of the report.
    const std::pair<const char*, const eng::TextLabel*> labels[] = {
        {"score", bar.getLabelScore()},
        {"lives", bar.getLabelPlayerLives()},
        {"diamonds", bar.getLabelDiamonds()},
        {"enemies", bar.getLabelEnemies()},
    };
    for (const auto& [name, label] : labels) {
        json.Key(name);
        json.String(label->getString().c_str());
    }
    json.Key("fuel");
    json.Int(bar.getProgressBarFuel()->getPercent());
    // Comes from the level's clock, not from the bar, which is why both are passed in.
    writeBool(json, "clockRunning", clock.isRunning());
    json.EndObject();
}

// Each weapon button: its badge and whether it takes clicks.
void writeSkills(JsonWriter& json, const SkillLayer& skills)
{
    // The names become the keys of the report. Each weapon listed must have a button, because the
    // button is used without a test.
    const std::pair<const char*, Weapon> weapons[] = {
        {"bomb", Weapon::BOMB}, {"timebomb", Weapon::TIME_BOMB}, {"mine", Weapon::MINE}, {"rocket", Weapon::ROCKET}};
    json.StartObject();
    for (const auto& [name, weapon] : weapons) {
        const SkillItem* button = skills.getButton(weapon);
        json.Key(name);
        json.StartObject();
        json.Key("badge");
        json.String(button->getTextAmount()->getTitleText().c_str());
        writeBool(json, "enabled", button->isEnabled());
        json.EndObject();
    }
    json.EndObject();
}

// The stars the win popup gave and what the star record holds since.
void writeWin(JsonWriter& json, const MainGameScene& scene, const GameWin& win)
{
    json.StartObject();
    json.Key("stars");
    json.Int(win.getStars());
    json.Key("record");
    // Read from the data manager at the time of the report, so it can differ from the stars the
    // popup gave.
    json.Int(DataManager::getInstance()->getStar(scene.getLand(), scene.getLevelMap()));
    json.Key("userData");
    json.String(NativeUtils::getDataString("userData").c_str());
    json.EndObject();
}

void writeProperties(JsonWriter& json, const eng::TmxProperties& properties)
{
    json.StartObject();
    for (const auto& [name, value] : properties) {
        // Values stay strings, even when they hold numbers, just as the loader keeps them.
        json.Key(name.c_str());
        json.String(value.c_str());
    }
    json.EndObject();
}

} // namespace

// Compares type name and id but not the object code, so objects that differ only in code share a
// name; stateHash tells them apart. The first match in the table wins, and an unknown key gives
// "". The result points to a literal and needs no freeing.
const char* keyName(const ObjectKey& key)
{
    for (const NamedKey& named : KEY_NAMES)
        if (named.key->getTypeName() == key.getTypeName() && named.key->getObjectId() == key.getObjectId())
            return named.name;
    return "";
}

const char* stateName(State state)
{
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // state without a name. Until it has one, it is reported as "".
    switch (state) {
    case IDLE: return "IDLE";
    case MOVE: return "MOVE";
    case FALL: return "FALL";
    case ROLL: return "ROLL";
    case PUSH: return "PUSH";
    case PUSHED: return "PUSHED";
    }
    return "";
}

// A float coordinate is widened to double before it is written, so 0.1f appears as
// 0.10000000149011612.
void writePoint(JsonWriter& json, const eng::Vec2& point)
{
    json.StartArray();
    json.Double(point.x);
    json.Double(point.y);
    json.EndArray();
}

// Whole numbers, with any fraction cut off as in addCell, so the reported cell is the one that was
// hashed.
void writeCell(JsonWriter& json, const eng::Vec2& cell)
{
    json.StartArray();
    json.Int(int(cell.x));
    json.Int(int(cell.y));
    json.EndArray();
}

std::string describeScene(const MainGameScene& scene, const SimFrameState& state)
{
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    json.Key("frame");
    // Frame comes from the caller and tick from the scene. They need not agree, because the
    // scene's tick goes back with a rewind.
    json.Uint64(state.frame);
    json.Key("tick");
    json.Uint(scene.getCurrentMainLoop());
    writeBool(json, "paused", scene.isPaused());
    writeBool(json, "goalReached", scene.isGoalReached());
    writeBool(json, "doorOpened", scene.isDoorOpened());
    writeBool(json, "gameOver", scene.isGameOver());
    writeBool(json, "won", scene.isGameWon());
    json.Key("stateHash");
    // Written as hex text, since many JSON readers keep numbers as doubles, which can't hold every
    // 64-bit value exactly.
    json.String(eng::Digest::hex(stateHash(scene)).c_str());

    const TileMap& map = *scene.getTileMap();
    json.Key("map");
    json.StartObject();
    writeMapMembers(json, map);
    json.EndObject();
    json.Key("grid");
    writeGrid(json, map);

    // This part and the next three are left out, key and all, when the scene doesn't have them. A
    // reader of the report has to test for the key rather than for null.
    if (const Player* player = scene.getPlayer()) {
        json.Key("player");
        json.StartObject();
        writePlayerMembers(json, *player);
        json.EndObject();
    }

    if (const MenuBar* bar = scene.getMenuBar()) {
        json.Key("menuBar");
        writeMenuBar(json, *bar, scene.getLevelClock());
    }
    if (const SkillLayer* skills = scene.getSkillLayer()) {
        json.Key("skills");
        writeSkills(json, *skills);
    }
    // The cast gives null both for no layer and for a layer of another type. A win popup that
    // hasn't given stars yet is left out as well.
    if (const auto* win = dynamic_cast<const GameWin*>(scene.getLayer(LAYER_GAME_WIN)); win && win->getStars() > 0) {
        json.Key("win");
        writeWin(json, scene, *win);
    }

    json.Key("objects");
    json.StartArray();
    const auto& lists = scene.getObjectLists();
    // Goes by index because the list's number is part of each object's entry.
    for (uint32_t i = 0; i < lists.size(); ++i)
        for (const eng::RefPtr<DataObject>& object : lists[i]) writeObject(json, i, *object, map);
    json.EndArray();

    json.Key("sounds");
    json.StartArray();
    for (const eng::AudioEvent& sound : state.sounds) {
        json.StartObject();
        json.Key("frame");
        // The event's tick field is reported under the name "frame".
        json.Uint64(sound.tick);
        json.Key("file");
        json.String(sound.file.c_str());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    // Copies the text into a string, because the buffer ends with this function.
    return text.GetString();
}

// Needs an open object and leaves it open, so a caller can add members of its own.
void writePlayerMembers(JsonWriter& json, const Player& player)
{
    json.Key("cell");
    writeCell(json, player.getMatrixPos());
    json.Key("position");
    writePoint(json, player.getPosition());
    json.Key("state");
    json.String(stateName(player.getState()));
    json.Key("facing");
    json.Int(player.getFacing());
    json.Key("lives");
    json.Int(player.getCurrentHp());
    json.Key("score");
    json.Int(player.getScore());
    json.Key("fuel");
    // Written unrounded, while stateHash rounds to thousandths, so two reports can show slightly
    // different fuel with the same hash.
    json.Double(player.getFuel());
    const std::pair<const char*, int> counters[] = {
        {"diamondsLeft", player.getDiamondsLeft()},
        {"enemiesLeft", player.getEnemiesLeft()},
        {"timeAllowance", player.getTimeAllowance()},
        {"bombs", player.getBombCount()},
        {"timeBombs", player.getTimeBombCount()},
        {"rockets", player.getRocketCount()},
        {"mines", player.getMineCount()},
        {"diamondsCollected", player.getDiamondsCollected()},
        {"enemiesDestroyed", player.getEnemiesDestroyed()},
    };
    for (const auto& [name, value] : counters) {
        json.Key(name);
        json.Int(value);
    }
    json.Key("invulnerable");
    json.Bool(player.isInvulnerable());
}

// Shows the map as the loader holds it, before any game object is made from it: tile ids per
// layer, then the object groups with their properties.
std::string describeMap(const eng::TmxMap& map)
{
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    json.Key("width");
    json.Int(map.getWidth());
    json.Key("height");
    json.Int(map.getHeight());
    json.Key("tileWidth");
    json.Int(map.getTileWidth());
    json.Key("tileHeight");
    json.Int(map.getTileHeight());
    json.Key("layers");
    json.StartArray();
    for (const eng::TmxLayer& layer : map.getLayers()) {
        json.StartObject();
        json.Key("name");
        json.String(layer.name.c_str());
        json.Key("ids");
        json.StartArray();
        // Uses the layer's own size, not the map's. The ids are nested by row like the grid in
        // describeScene, though gidAt takes the column first.
        for (int row = 0; row < layer.height; ++row) {
            json.StartArray();
            for (int column = 0; column < layer.width; ++column) json.Uint(layer.gidAt(column, row));
            json.EndArray();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("objectGroups");
    json.StartArray();
    for (const eng::TmxObjectGroup& group : map.getObjectGroups()) {
        json.StartObject();
        json.Key("name");
        json.String(group.name.c_str());
        json.Key("objects");
        json.StartArray();
        for (const eng::TmxObject& object : group.objects) {
            json.StartObject();
            json.Key("name");
            json.String(object.name.c_str());
            json.Key("x");
            // Positions are written as the loader gives them, with no conversion to cells.
            json.Double(object.x);
            json.Key("y");
            json.Double(object.y);
            json.Key("properties");
            writeProperties(json, object.properties);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return text.GetString();
}
