#pragma once

#include "engine/base/Types.h"
#include "src/world/MapData.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

// The game's saved and data-driven values: the settings file "setting.json"
// in the writable folder, the star record kept on the platform side under
// "userData", the total of stars, and the level-button and level-goal files
// of each land.
class DataManager {
public:
    static DataManager* getInstance();
    static DataManager* _instance;

    // Loads the settings (creating the file on a first run). The game uses the
    // one instance of getInstance; tests make their own.
    DataManager();

    // Reads setting.json from the data folder (by its path, never through
    // the asset lookup), after removing the temporaries of interrupted saves
    // of it; a missing file is created with the defaults. A file
    // that is no JSON object, or larger than kMaxSavedFileSize, is kept aside
    // as setting.json.bad and replaced by the defaults; one log line says
    // which of that could be done. A broken file that can't be kept aside
    // stays, and this run saves nothing over it. Members of the wrong type or
    // range are mended (repairSettingTypes).
    void loadGameSetting();
    // False when the file could not be written (or there is no data folder,
    // or a broken file stays in its place).
    bool saveGameSetting();
    // Compact JSON, replacing the file atomically. False when it could not be written.
    bool writeToJsonFile(const std::string& path, const rapidjson::Document& document) const;

    // Settings members ("sound", "music", "control", ...). A member that is
    // absent or of another type reads as 0 or false.
    int getSettingInt(const char* key) const;
    bool getSettingBool(const char* key) const;
    void setSettingInt(const char* key, int value);
    void setSettingBool(const char* key, bool value);

    // Reads the star record from "userData"; a missing one starts as
    // {"level_0_0":0}, and an unreadable one keeps the star counts it still
    // holds; either is stored back at once.
    void loadStar();
    // Best stars of a level, -1 when it was never won.
    int getStar(int land, int level) const;
    // Records a won level: keeps the best stars, stores the record when it
    // changed, and always sends the new total to "scores" and the leaderboard.
    void updateStar(int land, int level, int stars);
    int getTotalStars() const { return totalStars; }

    // "data/map_level_<land>.json": the bottom centre of each level button.
    rapidjson::Document loadLevelPositionData(int land) const;
    std::vector<eng::Vec2> getPositionAtLevel(int land) const;
    // "Maps/map_data_<land>.json": goals and free weapons per level. A file
    // that is there but does not parse as a JSON object is an error of the
    // asset set (exitOnAssetError); a missing one reads as empty.
    rapidjson::Document loadMapData(int land) const;
    MapData getMapDataAtLevel(int land, int level) const;

    static const char* const leaderboardId;

private:
    std::string settingPath() const;
    // Members of the wrong type are replaced by their default, volumes out of
    // 0 to 100 clamped, each with one log line.
    void repairSettingTypes(const std::string& path);
    void useDefaultSettings();
    void storeStars() const;

    rapidjson::Document gameSetting;
    rapidjson::Document starData;
    int totalStars = 0;
    bool starsLoaded = false;
    bool settingsSavable = true;
};
