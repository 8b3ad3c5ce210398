/*
 * Defines the fixed keys that name the game's objects and their animations, with the text form and
 * hash of an animation key. An AnimationKey is an ObjectKey plus a variant number, and both
 * functions work from the type name, object id and variant, leaving the object's code out.
 */
#include "src/objects/ObjectKeys.h"

#include <functional>

std::string AnimationKey::toString() const
{
    // DIAMOND2_KEY, type ITEM with id 1 and variant 2, gives "ITEM_1_2".
    return getTypeName() + "_" + std::to_string(getObjectId()) + "_" + std::to_string(variant_);
}

size_t AnimationKeyHash::operator()(const AnimationKey& key) const
{
    size_t h = std::hash<std::string>()(key.getTypeName());
    // Comes down to the halved name hash XOR id XOR twice the variant. The three diamonds mix in
    // 1^2 = 3, 1^4 = 5 and 1^6 = 7, so they differ. Other pairs can meet, as id 7 with variant 2
    // also gives 3, and then key equality has to decide.
    h = ((h ^ (size_t(key.getObjectId()) << 1)) >> 1) ^ (size_t(key.getVariant()) << 1);
    return h;
}

// The last number is a code, separate from the id before it. Leaving PLAYER_CODE aside, the CHAR
// and ITEM rows use each code from 0 to 24 once, so a new row needs a number outside that range to
// stay distinct.
const ObjectKey ObjectKey::PLAYER_KEY{"CHAR", 1, PLAYER_CODE};
const ObjectKey ObjectKey::TRACKER_KEY{"CHAR", 2, 18};
const ObjectKey ObjectKey::HAMMER_KEY{"CHAR", 3, 15};
const ObjectKey ObjectKey::ROLLER_KEY{"CHAR", 4, 19};
const ObjectKey ObjectKey::SHIPPER_KEY{"CHAR", 5, 16};
const ObjectKey ObjectKey::TANKER_KEY{"CHAR", 6, 17};
const ObjectKey ObjectKey::DIAMOND_KEY{"ITEM", 1, 5};
const ObjectKey ObjectKey::STONE_KEY{"ITEM", 2, 6};
const ObjectKey ObjectKey::GOLD_KEY{"ITEM", 3, 12};
const ObjectKey ObjectKey::BOX_GOLD_KEY{"ITEM", 4, 7};
const ObjectKey ObjectKey::BOMB_FIRE_KEY{"ITEM", 5, 1};
const ObjectKey ObjectKey::BOMB_DROP_KEY{"ITEM", 6, 0};
const ObjectKey ObjectKey::BOMB_TIME_KEY{"ITEM", 7, 3};
const ObjectKey ObjectKey::BOMB_SPIKE_KEY{"ITEM", 8, 2};
const ObjectKey ObjectKey::BOOM_BOMB_KEY{"ITEM", 9, 4};
const ObjectKey ObjectKey::BOX_BOMB_DROP_KEY{"ITEM", 10, 8};
const ObjectKey ObjectKey::BOX_BOMB_FIRE_KEY{"ITEM", 11, 9};
const ObjectKey ObjectKey::BOX_BOMB_TIME_KEY{"ITEM", 12, 11};
const ObjectKey ObjectKey::BOX_BOMB_SPIKE_KEY{"ITEM", 13, 10};
const ObjectKey ObjectKey::HP_UP_KEY{"ITEM", 14, 24};
const ObjectKey ObjectKey::FUEL_KEY{"ITEM", 15, 14};
const ObjectKey ObjectKey::SNOW_FLAKE_KEY{"ITEM", 16, 13};
const ObjectKey ObjectKey::BOOM_CHARACTER_KEY{"ITEM", 17, 20};
const ObjectKey ObjectKey::BOOM_TIME_BOMB_KEY{"ITEM", 18, 22};
const ObjectKey ObjectKey::BOOM_MINE_KEY{"ITEM", 19, 21};
// Id 20 is skipped. Renumbering to close the gap would change this key's text and hash.
const ObjectKey ObjectKey::NEXT_STAGE_DOOR_KEY{"ITEM", 21, 23};
// Id 1 and code 0 also occur under ITEM; the type name tells them apart.
const ObjectKey ObjectKey::EFFECT_LAND_KEY{"EFFECT", 1, 0};

// Constants in one file are initialised from top to bottom, so the ObjectKey rows must stay above
// the rows built from them.
const AnimationKey AnimationKey::PLAYER_KEY{ObjectKey::PLAYER_KEY, 1};
const AnimationKey AnimationKey::TRACKER_KEY{ObjectKey::TRACKER_KEY, 1};
const AnimationKey AnimationKey::HAMMER_KEY{ObjectKey::HAMMER_KEY, 1};
const AnimationKey AnimationKey::ROLLER_KEY{ObjectKey::ROLLER_KEY, 1};
const AnimationKey AnimationKey::SHIPPER_KEY{ObjectKey::SHIPPER_KEY, 1};
const AnimationKey AnimationKey::TANKER_KEY{ObjectKey::TANKER_KEY, 1};
// Three variants share one ObjectKey, so they have the same id and code; the other keys here use
// variant 1 alone.
const AnimationKey AnimationKey::DIAMOND1_KEY{ObjectKey::DIAMOND_KEY, 1};
const AnimationKey AnimationKey::DIAMOND2_KEY{ObjectKey::DIAMOND_KEY, 2};
const AnimationKey AnimationKey::DIAMOND3_KEY{ObjectKey::DIAMOND_KEY, 3};
const AnimationKey AnimationKey::STONE_KEY{ObjectKey::STONE_KEY, 1};
const AnimationKey AnimationKey::GOLD_KEY{ObjectKey::GOLD_KEY, 1};
const AnimationKey AnimationKey::BOX_GOLD_KEY{ObjectKey::BOX_GOLD_KEY, 1};
const AnimationKey AnimationKey::BOMB_FIRE_KEY{ObjectKey::BOMB_FIRE_KEY, 1};
const AnimationKey AnimationKey::BOMB_DROP_KEY{ObjectKey::BOMB_DROP_KEY, 1};
const AnimationKey AnimationKey::BOMB_TIME_KEY{ObjectKey::BOMB_TIME_KEY, 1};
const AnimationKey AnimationKey::BOMB_SPIKE_KEY{ObjectKey::BOMB_SPIKE_KEY, 1};
const AnimationKey AnimationKey::BOOM_BOMB_KEY{ObjectKey::BOOM_BOMB_KEY, 1};
const AnimationKey AnimationKey::BOX_BOMB_DROP_KEY{ObjectKey::BOX_BOMB_DROP_KEY, 1};
const AnimationKey AnimationKey::BOX_BOMB_FIRE_KEY{ObjectKey::BOX_BOMB_FIRE_KEY, 1};
const AnimationKey AnimationKey::BOX_BOMB_TIME_KEY{ObjectKey::BOX_BOMB_TIME_KEY, 1};
const AnimationKey AnimationKey::BOX_BOMB_SPIKE_KEY{ObjectKey::BOX_BOMB_SPIKE_KEY, 1};
const AnimationKey AnimationKey::HP_UP_KEY{ObjectKey::HP_UP_KEY, 1};
const AnimationKey AnimationKey::FUEL_KEY{ObjectKey::FUEL_KEY, 1};
const AnimationKey AnimationKey::SNOW_FLAKE_KEY{ObjectKey::SNOW_FLAKE_KEY, 1};
const AnimationKey AnimationKey::BOOM_CHARACTER_KEY{ObjectKey::BOOM_CHARACTER_KEY, 1};
const AnimationKey AnimationKey::BOOM_TIME_BOMB_KEY{ObjectKey::BOOM_TIME_BOMB_KEY, 1};
const AnimationKey AnimationKey::BOOM_MINE_KEY{ObjectKey::BOOM_MINE_KEY, 1};
const AnimationKey AnimationKey::NEXT_STAGE_DOOR_KEY{ObjectKey::NEXT_STAGE_DOOR_KEY, 1};
