/*
 * Builds the table of animations that sprites look up by key, and ends the program on any missing
 * or malformed frame list, so later lookups need no fallback. The first getInstance call loads the
 * list of each game key, counting its frames per animation number and handing the same file to the
 * sprite-frame cache. Speeds and repeats are not in the lists; they are set by position once
 * loading is done. The resulting CAnimation objects are shared by all sprites of a key, so a
 * timing set here applies to every one of them.
 */
#include "src/objects/AnimationManager.h"

#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "src/app/AssetError.h"

#include <charconv>
#include <map>

AnimationManager* AnimationManager::_instance = nullptr;

namespace {

std::string framesPath(const AnimationKey& key)
{
    return "res/avatar/" + key.toString() + ".plist";
}

// Collects the names under "frames" of a sprite-frame list; what is wrong
// with the text, or empty.
std::string readFrameNames(const std::string& text, std::vector<std::string>& names)
{
    // Names are appended in the dictionary's order, which doesn't matter: the caller only counts
    // them per animation number. An empty "frames" is reported as a fault, so a successful call
    // leaves at least one name.
    eng::PlistValue root;
    std::string error;
    if (!eng::parsePropertyList(text, root, error)) return error;
    const eng::PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) return "no \"frames\" entry";
    for (const auto& [name, frame] : frames->dict) names.push_back(name);
    return names.empty() ? "\"frames\" holds no frame" : std::string();
}

// The animation number of "TYPE_id_variant/number/imageNNNN.png".
bool animationNumber(const std::string& frameName, int& number)
{
    size_t first = frameName.find('/');
    // A missing first slash is passed on as npos; searching from first + 1 would otherwise wrap to
    // 0 and start over.
    size_t second = first == std::string::npos ? first : frameName.find('/', first + 1);
    if (second == std::string::npos) return false;
    const char* begin = frameName.data() + first + 1;
    const char* end = frameName.data() + second;
    // In "CHAR_5_1/2/image0003.png" the slashes are at 8 and 10, so the range holds "2" and number
    // becomes 2. Requiring ptr == end rejects text such as "2a", which from_chars alone would
    // accept as 2.
    auto [ptr, ec] = std::from_chars(begin, end, number);
    return ec == std::errc() && ptr == end && begin != end;
}

} // namespace

AnimationManager* AnimationManager::getInstance()
{
    if (!_instance) {
        // The pointer is set before loading starts, so a getInstance call made while the lists
        // load gets this object instead of starting a second load.
        _instance = new AnimationManager();
        _instance->loadGameAnimations();
    }
    return _instance;
}

void AnimationManager::loadAnimationDataFromFile(const AnimationKey& key)
{
    const std::string path = framesPath(key);
    std::optional<std::string> text = eng::FileUtils::getInstance()->getContents(path, eng::FileUtils::MAX_TEXT_SIZE);
    if (!text) exitOnMissingAsset(path);
    std::vector<std::string> names;
    const std::string fault = readFrameNames(*text, names);
    if (!fault.empty()) exitOnAssetError(path + ": " + fault);
    // Sprites later fetch their frames from the cache by name, so the list has to be registered
    // there as well as counted here.
    if (!eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path))
        exitOnAssetError(path + ": the sprite-frame list can't be loaded");

    std::map<int, int32_t> framesPerNumber;  // ascending animation numbers
    for (const std::string& name : names) {
        int number = 0;
        if (!animationNumber(name, number)) exitOnAssetError(path + ": frame \"" + name + "\" has no animation number");
        ++framesPerNumber[number];
    }

    // Characters other than the shipper hold every animation twice, once per facing.
    const bool twoFacings = key.getTypeName() == "CHAR" && key.getObjectId() != 5;
    AnimationList list;
    for (const auto& [number, count] : framesPerNumber) {
        eng::RefPtr<CAnimation> animation = CAnimation::create();
        // The id keeps the number used in the frame names, while the position in the list is only
        // its rank. Numbers 0, 1 and 3 land at indexes 0, 1 and 2, and the last still looks for
        // its frames under "/3/".
        animation->setId(number);
        // With 12 images under one number, a two-facing character gets 6 frames per facing; Avatar
        // reaches the second set by adding 6 to the frame number.
        animation->setTotalFrame(twoFacings ? count / 2 : count);
        list.push_back(animation);
    }
    // A key loaded before keeps its list: objects point at its animations.
    animations_.try_emplace(key, std::move(list));
}

// The reference stays valid while more keys are loaded, because an unordered_map doesn't move its
// elements when it grows and loading never replaces a list. Avatar depends on this when it keeps
// the address.
const AnimationList& AnimationManager::getAnimations(const AnimationKey& key) const
{
    auto it = animations_.find(key);
    if (it == animations_.end()) exitOnAssetError("animation key " + key.toString() + " was never loaded");
    return it->second;
}

// Speed is the number of ticks each frame stays; repeat is the number of runs before the end is
// reported, 0 for a loop. Avatar works out whether an animation ends when it is chosen, so the
// repeat has to be set before any sprite plays it.
void AnimationManager::setTiming(const AnimationKey& key, size_t index, int32_t speed, int32_t repeat)
{
    const AnimationList& list = getAnimations(key);
    // The index is a position in the list, not an animation number: index 1 on a list of one
    // reports that 2 are needed.
    if (index >= list.size())
        exitOnAssetError(framesPath(key) + ": needs at least " + std::to_string(index + 1) + " animations, has " +
                         std::to_string(list.size()));
    list[index]->setAnimSpeed(speed);
    list[index]->setRepeatTime(repeat);
}

// The list is built on the first call and shared afterwards. A key missing here is not loaded at
// startup, and asking for its animations then ends the program.
const std::vector<AnimationKey>& AnimationManager::gameAnimationKeys()
{
    using K = AnimationKey;
    static const std::vector<AnimationKey> keys = {
        K::PLAYER_KEY, K::HAMMER_KEY, K::SHIPPER_KEY, K::TANKER_KEY, K::TRACKER_KEY, K::ROLLER_KEY,
        K::BOMB_DROP_KEY, K::BOMB_FIRE_KEY, K::BOMB_SPIKE_KEY, K::BOMB_TIME_KEY,
        K::BOOM_BOMB_KEY, K::BOOM_CHARACTER_KEY, K::BOOM_MINE_KEY, K::BOOM_TIME_BOMB_KEY,
        K::DIAMOND1_KEY, K::DIAMOND2_KEY, K::DIAMOND3_KEY, K::STONE_KEY, K::BOX_GOLD_KEY,
        K::BOX_BOMB_DROP_KEY, K::BOX_BOMB_FIRE_KEY, K::BOX_BOMB_SPIKE_KEY, K::BOX_BOMB_TIME_KEY,
        K::GOLD_KEY, K::SNOW_FLAKE_KEY, K::FUEL_KEY, K::NEXT_STAGE_DOOR_KEY, K::HP_UP_KEY,
        K(ObjectKey::EFFECT_LAND_KEY, 1), K(ObjectKey::EFFECT_LAND_KEY, 2), K(ObjectKey::EFFECT_LAND_KEY, 3),
        K(ObjectKey::EFFECT_LAND_KEY, 4), K(ObjectKey::EFFECT_LAND_KEY, 5),
    };
    return keys;
}

void AnimationManager::loadGameAnimations()
{
    using K = AnimationKey;
    // All lists come first, since setTiming goes through getAnimations, which ends the program for
    // a key not yet loaded.
    for (const AnimationKey& key : gameAnimationKeys()) loadAnimationDataFromFile(key);

    constexpr int32_t still = CAnimation::STILL_SPEED;
    setTiming(K::PLAYER_KEY, 0, 6, 0);
    setTiming(K::PLAYER_KEY, 1, 5, 0);
    setTiming(K::ROLLER_KEY, 0, 2, 0);
    setTiming(K::SHIPPER_KEY, 0, 1, 0);
    setTiming(K::TANKER_KEY, 0, 3, 0);
    setTiming(K::TRACKER_KEY, 0, 4, 0);
    setTiming(K::HAMMER_KEY, 0, 3, 0);
    setTiming(K::BOMB_DROP_KEY, 0, 5, 0);
    setTiming(K::BOMB_FIRE_KEY, 0, 5, 0);
    setTiming(K::BOMB_SPIKE_KEY, 0, still, 0);
    // Played once: with 4 frames at 15 ticks each, the end would be reached 60 ticks after the
    // start.
    setTiming(K::BOMB_TIME_KEY, 0, 15, 1);
    for (const AnimationKey& key : {K::BOOM_BOMB_KEY, K::BOOM_CHARACTER_KEY, K::BOOM_MINE_KEY, K::BOOM_TIME_BOMB_KEY})
        setTiming(key, 0, 5, 1);
    // Animation 0 loops while animation 1 plays once, so each of these lists must hold at least
    // two animations.
    for (const AnimationKey& key : {K::DIAMOND1_KEY, K::DIAMOND2_KEY, K::DIAMOND3_KEY}) {
        setTiming(key, 0, 7, 0);
        setTiming(key, 1, 7, 1);
    }
    setTiming(K::STONE_KEY, 0, still, 0);
    setTiming(K::BOX_GOLD_KEY, 0, 7, 0);
    setTiming(K::BOX_GOLD_KEY, 1, 7, 1);
    for (const AnimationKey& key : {K::BOX_BOMB_DROP_KEY, K::BOX_BOMB_FIRE_KEY, K::BOX_BOMB_SPIKE_KEY, K::BOX_BOMB_TIME_KEY}) {
        setTiming(key, 0, still, 0);
        setTiming(key, 1, 7, 1);
    }
    setTiming(K::HP_UP_KEY, 0, 7, 0);
    setTiming(K::GOLD_KEY, 0, 5, 0);
    setTiming(K::SNOW_FLAKE_KEY, 0, 3, 0);
    setTiming(K::FUEL_KEY, 0, still, 0);
    setTiming(K::FUEL_KEY, 1, 5, 1);
    // The reverse of the boxes: animation 0 plays once and animation 1 loops.
    setTiming(K::NEXT_STAGE_DOOR_KEY, 0, 4, 1);
    setTiming(K::NEXT_STAGE_DOOR_KEY, 1, 4, 0);
    // Indexes 0 to 3 are set for each of the five variants, so a list with fewer than four
    // animations stops the program at startup.
    for (int land = 1; land <= 5; ++land)
        for (size_t i = 0; i < 4; ++i) setTiming(AnimationKey(ObjectKey::EFFECT_LAND_KEY, land), i, 2, 1);
}
