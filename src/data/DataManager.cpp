/*
 * Holds the settings and the star record as JSON documents in memory, and reads the land files
 * afresh at each request. The constructor loads the settings; the stars wait for loadStar, which
 * updateStar calls itself when needed but getStar does not. Setting a value changes memory only,
 * until saveGameSetting writes it, while a better star result is stored at once. Damaged saved
 * data is mended as far as possible and logged. In the land files a missing value reads as 0, but
 * a broken goal file goes to exitOnAssetError.
 */
#include "src/data/DataManager.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "src/app/AssetError.h"
#include "src/data/JsonText.h"
#include "src/data/NativeUtils.h"
#include "src/platform/BrokenFile.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <utility>

DataManager* DataManager::_instance = nullptr;
const char* const DataManager::leaderboardId = QUARVO_LEADERBOARD_ID;

namespace {

using JsonInput = rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream>;

std::string compactText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

std::string positionFile(int land)
{
    return "data/map_level_" + std::to_string(land) + ".json";
}

std::string goalFile(int land)
{
    return "Maps/map_data_" + std::to_string(land) + ".json";
}

// The level comes before the land, the reverse of the parameters: land 2, level 5 gives
// "level_5_2". Stored records use these names, so another format would no longer find them.
std::string starKey(int land, int level)
{
    return "level_" + std::to_string(level) + "_" + std::to_string(land);
}

// Adds in 64 bits and clamps at the end, so two counts of INT_MAX give INT_MAX instead of
// overflowing. Every member must hold an int, which loadStar and updateStar see to.
int sumOfStars(const rapidjson::Document& record)
{
    std::int64_t sum = 0;
    for (const auto& m : record.GetObject()) sum += m.value.GetInt();
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// Collects the members of a star record that hold 32-bit integers, in order,
// up to the first syntax error.
class StarRecordReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StarRecordReader> {
public:
    // May hold the same name more than once; loadStar merges the repeats.
    std::vector<std::pair<std::string, int>> members;
    bool rootIsObject = false;
    bool leftOut = false; // a member holds something else

    // Receives the values without a handler of their own, such as strings, fractions and null.
    // Directly inside the root they are noted as left out; deeper ones need no note, since the
    // object or array around them was already noted. At depth 0 the false return stops the parse,
    // because the root itself is then a plain value.
    bool Default()
    {
        if (depth_ == 1) leftOut = true;
        return depth_ > 0;
    }
    bool Int(int i) { return depth_ == 1 ? add(i) : Default(); }
    // RapidJSON reports numbers without a minus sign here and negative ones through Int.
    // 2147483648 does not fit an int and is left out.
    bool Uint(unsigned u) { return depth_ == 1 && u <= INT_MAX ? add(static_cast<int>(u)) : Default(); }
    bool Key(const char* name, rapidjson::SizeType length, bool)
    {
        // Names inside nested objects are ignored, as only direct members of the root can be star
        // counts.
        if (depth_ == 1) key_.assign(name, length);
        return true;
    }
    bool StartObject()
    {
        if (depth_ == 0)
            rootIsObject = true;
        else
            Default();
        ++depth_;
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return --depth_, true; }
    bool StartArray()
    {
        // An array as the root ends the parse here, so depth 1 can only mean a member of the root
        // object.
        if (!Default()) return false;
        ++depth_;
        return true;
    }
    bool EndArray(rapidjson::SizeType) { return --depth_, true; }

private:
    bool add(int value)
    {
        members.emplace_back(key_, value);
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

// Replaces the value of the first member of that name, or adds the member.
void setMember(rapidjson::Document& doc, const char* key, rapidjson::Value value)
{
    // The name is copied with the document's allocator, so the caller's string need not outlive
    // the call.
    if (auto it = doc.FindMember(key); it != doc.MemberEnd())
        it->value = value;
    else
        doc.AddMember(rapidjson::Value(key, doc.GetAllocator()), value, doc.GetAllocator());
}

// An asset's JSON object, where it was found (empty when it wasn't) and what
// is wrong with it (empty when nothing is; the object is then empty).
struct AssetJson {
    rapidjson::Document doc;
    std::string path;
    std::string problem;
};

AssetJson parseAsset(const std::string& name)
{
    AssetJson asset;
    asset.path = eng::FileUtils::getInstance()->fullPathForFilename(name);
    auto text = asset.path.empty() ? std::nullopt : eng::FileUtils::readFile(asset.path);
    // The first failure in the chain gives the text: no path, then no readable content, then
    // whatever parseJson reports.
    asset.problem = asset.path.empty() ? "is missing" : text ? parseJson(*text, asset.doc) : "can't be read";
    if (asset.problem.empty() && !asset.doc.IsObject()) asset.problem = "is not a JSON object";
    // Clears what a failed parse left and makes the root an object, so callers can use FindMember
    // without testing the type.
    if (!asset.problem.empty()) asset.doc.SetObject();
    return asset;
}

// The asset's JSON object; an empty object (and one log line) when it is missing or unreadable.
rapidjson::Document readAsset(const std::string& name)
{
    AssetJson asset = parseAsset(name);
    if (!asset.problem.empty()) eng::logError(name + " " + asset.problem);
    // The move is needed because a member of a local is not moved out by itself, and a RapidJSON
    // document can't be copied.
    return std::move(asset.doc);
}

// A 32-bit integer member of an asset object; 0 (and one log line) when it is absent or not one.
int assetInt(const rapidjson::Value& object, const char* key, const std::string& where)
{
    // The type is tested first, since HasMember may only be asked of an object and an entry of a
    // "points" array can be anything.
    if (!object.IsObject() || !object.HasMember(key)) {
        eng::logError(where + " has no \"" + key + "\"");
        return 0;
    }
    const auto& value = object[key];
    if (!value.IsInt()) {
        eng::logError(where + ": \"" + key + "\" is not a 32-bit integer");
        return 0;
    }
    return value.GetInt();
}

} // namespace

DataManager* DataManager::getInstance()
{
    if (!_instance) _instance = new DataManager();
    return _instance;
}

DataManager::DataManager()
{
    // A new document is null, and member lookups need an object; this lets getStar answer -1
    // before the record is loaded.
    starData.SetObject();
    loadGameSetting();
}

// Empty when there is no writable folder. The name is appended without a separator, so the
// folder's path has to end in one.
std::string DataManager::settingPath() const
{
    const std::string folder = eng::FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? std::string() : folder + "setting.json";
}

void DataManager::useDefaultSettings()
{
    auto& a = gameSetting.GetAllocator();
    // Drops all earlier members first, as AddMember does not look for an existing name and would
    // leave duplicates.
    gameSetting.SetObject();
    gameSetting.AddMember("sound", 100, a);
    gameSetting.AddMember("music", 100, a);
    gameSetting.AddMember("difficult", 1, a);
    gameSetting.AddMember("control", true, a);
    gameSetting.AddMember("max_level", 1, a);
    gameSetting.AddMember("current_level", 1, a);
}

void DataManager::loadGameSetting()
{
    // A saved file is read where it is, never through the asset lookup.
    const std::string path = settingPath();
    if (!path.empty()) eng::FileUtils::removeInterruptedWrites(path);
    std::error_code ec;
    // This form reports errors through ec instead of throwing. An empty path does not exist
    // either, so without a writable folder the defaults at the end are used.
    if (std::filesystem::exists(path, ec)) {
        std::string problem;
        auto text = readSavedFile(path, problem);
        // Each later check runs only if the one before found nothing wrong, so problem keeps the
        // first reason.
        if (text) problem = parseJson(*text, gameSetting);
        if (problem.empty() && !gameSetting.IsObject()) problem = "is not a JSON object";
        if (problem.empty()) {
            repairSettingTypes(path);
            return;
        }
        // The broken file must be moved away before the defaults are saved, because that save goes
        // to the same path. If it can't be moved, settingsSavable turns false and saveGameSetting
        // refuses from then on.
        const std::string aside = keepBrokenFileAside(path);
        settingsSavable = !aside.empty();
        useDefaultSettings();
        const bool saved = settingsSavable && saveGameSetting();
        eng::logLine("settings: " + path + " " + problem + "; " +
                      (saved          ? "kept as " + aside + ", defaults restored"
                       : aside.empty() ? "left as it is and not saved over this run, defaults used"
                                       : "kept as " + aside + ", defaults used for this run"));
        return;
    }
    useDefaultSettings();
    // The result is not needed: if the file can't be written, the defaults still hold in memory.
    saveGameSetting();
}

// Mends the values in memory only; the file keeps the old ones until the next save. An absent
// member stays absent and reads as 0 or false.
void DataManager::repairSettingTypes(const std::string& path)
{
    struct Rule {
        const char* key;
        int low, high, fallback;  // low > high: any integer
    };
    // A low of 1 with a high of 0 switches the range test off, so "difficult" accepts every int,
    // negative ones included.
    static const Rule integers[] = {{"sound", 0, 100, 100}, {"music", 0, 100, 100}, {"difficult", 1, 0, 1},
                                    {"max_level", 1, 0, 1},  {"current_level", 1, 0, 1}};
    for (const Rule& rule : integers) {
        auto it = gameSetting.FindMember(rule.key);
        if (it == gameSetting.MemberEnd()) continue;
        const bool ranged = rule.low <= rule.high;
        std::string fault;
        int value = rule.fallback;
        if (!it->value.IsInt()) {
            fault = compactText(it->value) + " is no whole number";
        } else if (ranged && (it->value.GetInt() < rule.low || it->value.GetInt() > rule.high)) {
            // A volume of 130 becomes 100 and one of -5 becomes 0, while a wrong type such as 80.5
            // takes the fallback of 100.
            value = std::clamp(it->value.GetInt(), rule.low, rule.high);
            fault = std::to_string(it->value.GetInt()) + " is outside " + std::to_string(rule.low) + " to " +
                    std::to_string(rule.high);
        }
        if (fault.empty()) continue;
        eng::logLine("settings: " + path + ": \"" + rule.key + "\" " + fault + "; " + std::to_string(value) +
                      " used");
        it->value.SetInt(value);
    }
    if (auto it = gameSetting.FindMember("control"); it != gameSetting.MemberEnd() && !it->value.IsBool()) {
        eng::logLine("settings: " + path + ": \"control\" " + compactText(it->value) + " is no true or false; true used");
        it->value.SetBool(true);
    }
}

bool DataManager::saveGameSetting()
{
    const std::string path = settingPath();
    return settingsSavable && !path.empty() && writeToJsonFile(path, gameSetting);
}

bool DataManager::writeToJsonFile(const std::string& path, const rapidjson::Document& document) const
{
    return eng::FileUtils::getInstance()->writeFileAtomically(path, compactText(document));
}

int DataManager::getSettingInt(const char* key) const
{
    auto it = gameSetting.FindMember(key);
    return it != gameSetting.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

bool DataManager::getSettingBool(const char* key) const
{
    auto it = gameSetting.FindMember(key);
    return it != gameSetting.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

// No range is checked here; a volume outside 0 to 100 is clamped only when the saved file is
// loaded again.
void DataManager::setSettingInt(const char* key, int value)
{
    setMember(gameSetting, key, rapidjson::Value(value));
}

void DataManager::setSettingBool(const char* key, bool value)
{
    setMember(gameSetting, key, rapidjson::Value(value));
}

// Replaces the record in memory with what can be read from the stored text, and writes it back
// only if something had to be mended.
void DataManager::loadStar()
{
    const std::string text = NativeUtils::getDataString("userData");
    auto& a = starData.GetAllocator();
    starData.SetObject();
    starsLoaded = true;

    // A text too short to hold a member means there is no record yet.
    bool repaired = true;
    // With a shorter text, "{}" for example, repaired stays true, so the block below seeds the
    // record and stores it.
    if (text.size() >= 4) {
        rapidjson::MemoryStream memory(text.data(), text.size());
        // This stream skips a UTF-8 byte order mark, and the memory stream under it works by
        // length, without needing a terminator.
        JsonInput input(memory);
        StarRecordReader record;
        rapidjson::Reader reader;
        // The iterative mode keeps its state off the call stack, so deeply nested text can't
        // overflow it. After an error, the members collected so far are still used.
        bool complete = !reader.Parse<rapidjson::kParseIterativeFlag>(input, record).IsError();
        bool repeated = false;
        for (const auto& [name, stars] : record.members) {
            // Copies the name into the document's allocator, as record is gone at the end of this
            // block.
            rapidjson::Value key(name.data(), static_cast<rapidjson::SizeType>(name.size()), a);
            if (auto it = starData.FindMember(key); it != starData.MemberEnd()) {
                repeated = true;
                // Of repeated names the better count wins: 3 and then 1 keeps 3.
                it->value.SetInt(std::max(it->value.GetInt(), stars));
            } else {
                starData.AddMember(key, stars, a);
            }
        }
        repaired = !complete || !record.rootIsObject || record.leftOut || repeated;
        if (repaired)
            eng::logLine("star record: the stored text " +
                          std::string(!record.rootIsObject ? "is not a JSON object"
                                      : !complete          ? "is cut short or malformed"
                                                           : "holds members that are not star counts") +
                          "; " + std::to_string(starData.MemberCount()) + " star counts kept");
    }
    if (repaired) {
        // The 0 leaves the total unchanged.
        if (starData.ObjectEmpty()) starData.AddMember("level_0_0", 0, a);
        storeStars();
    }
    totalStars = sumOfStars(starData);
}

// A level won with 0 stars gives 0, so callers can tell it from the -1 of a level without an
// entry.
int DataManager::getStar(int land, int level) const
{
    auto it = starData.FindMember(starKey(land, level).c_str());
    return it == starData.MemberEnd() ? -1 : it->value.GetInt();
}

void DataManager::updateStar(int land, int level, int stars)
{
    // Never let an update replace a stored record that was not read yet.
    if (!starsLoaded) loadStar();

    const std::string name = starKey(land, level);
    auto& a = starData.GetAllocator();
    auto it = starData.FindMember(name.c_str());
    // An absent level is stored even with 0 stars. With 2 on record, a 3 replaces it and a 1
    // changes nothing.
    if (it == starData.MemberEnd() || it->value.GetInt() < stars) {
        if (it != starData.MemberEnd()) starData.EraseMember(it);
        starData.AddMember(rapidjson::Value(name.c_str(), a), rapidjson::Value(stars), a);
        storeStars();
    }
    totalStars = sumOfStars(starData);
    NativeUtils::updateData("scores", totalStars);
    NativeUtils::submitScore(leaderboardId, totalStars);
}

// Writes the whole record each time, not just the changed level.
void DataManager::storeStars() const
{
    NativeUtils::updateData("userData", compactText(starData));
}

rapidjson::Document DataManager::loadLevelPositionData(int land) const
{
    return readAsset(positionFile(land));
}

std::vector<eng::Vec2> DataManager::getPositionAtLevel(int land) const
{
    const std::string name = positionFile(land);
    rapidjson::Document doc = loadLevelPositionData(land);
    std::vector<eng::Vec2> points;
    auto it = doc.FindMember("points");
    if (it == doc.MemberEnd() || !it->value.IsArray()) {
        eng::logError(name + " has no \"points\" array");
        return points;
    }
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const std::string where = name + " point " + std::to_string(i);
        const auto& p = it->value[i];
        // A bad coordinate becomes 0 but its point is still added, so each index in the result
        // matches the one in the file.
        points.emplace_back(static_cast<float>(assetInt(p, "x", where)), static_cast<float>(assetInt(p, "y", where)));
    }
    return points;
}

rapidjson::Document DataManager::loadMapData(int land) const
{
    // No level starts from level data that are there but broken.
    AssetJson asset = parseAsset(goalFile(land));
    // A path that was found together with a problem means the file is there but broken; an empty
    // path means it is missing, which is only logged.
    if (!asset.problem.empty() && !asset.path.empty()) exitOnAssetError(asset.path + " " + asset.problem);
    if (!asset.problem.empty()) eng::logError(goalFile(land) + " " + asset.problem);
    return std::move(asset.doc);
}

// Parses the land's whole file at every call and takes the member "map3" for level 3. If that
// entry is missing, the result is a MapData as its default construction leaves it.
MapData DataManager::getMapDataAtLevel(int land, int level) const
{
    const std::string member = "map" + std::to_string(level);
    const std::string where = goalFile(land) + " " + member;
    rapidjson::Document doc = loadMapData(land);
    MapData data;
    auto it = doc.FindMember(member.c_str());
    if (it == doc.MemberEnd() || !it->value.IsObject()) {
        eng::logError(where + " is missing or not an object");
        return data;
    }
    const auto& v = it->value;
    data.diamond = assetInt(v, "diamond", where);
    // Fuel is a float in the result but must be a whole number in the file: 12.5 would be logged
    // and read as 0.
    data.fuel = static_cast<float>(assetInt(v, "fuel", where));
    data.enemy = assetInt(v, "enemy", where);
    data.time = assetInt(v, "time", where);
    data.bomb = assetInt(v, "bomb", where);
    data.timebomb = assetInt(v, "timebomb", where);
    data.rocket = assetInt(v, "rocket", where);
    data.mine = assetInt(v, "mine", where);
    return data;
}
