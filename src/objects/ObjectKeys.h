#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Type name of a family of objects: "CHAR", "ITEM" or "EFFECT".
class TypeKey {
public:
    TypeKey() = default;
    TypeKey(std::string typeName) : typeName_(std::move(typeName)) {}

    const std::string& getTypeName() const { return typeName_; }

    bool operator==(const TypeKey& o) const { return typeName_ == o.typeName_; }

private:
    std::string typeName_;
};

// One kind of object. Keys of the same kind compare equal whatever their
// type name: the code alone tells kinds apart (it indexes the world's
// per-kind object lists).
class ObjectKey : public TypeKey {
public:
    static constexpr uint32_t PLAYER_CODE = 4294967295u;

    ObjectKey() = default;
    ObjectKey(std::string typeName, int32_t objectId, uint32_t objectCode)
        : TypeKey(std::move(typeName)), objectId_(objectId), objectCode_(objectCode) {}
    ObjectKey(const TypeKey& type, int32_t objectId, uint32_t objectCode)
        : TypeKey(type), objectId_(objectId), objectCode_(objectCode) {}

    int32_t getObjectId() const { return objectId_; }
    uint32_t getObjectCode() const { return objectCode_; }

    bool operator==(const ObjectKey& o) const { return objectCode_ == o.objectCode_; }

    static const ObjectKey PLAYER_KEY, TRACKER_KEY, HAMMER_KEY, ROLLER_KEY, SHIPPER_KEY, TANKER_KEY;
    static const ObjectKey DIAMOND_KEY, STONE_KEY, GOLD_KEY, BOX_GOLD_KEY;
    static const ObjectKey BOMB_FIRE_KEY, BOMB_DROP_KEY, BOMB_TIME_KEY, BOMB_SPIKE_KEY, BOOM_BOMB_KEY;
    static const ObjectKey BOX_BOMB_DROP_KEY, BOX_BOMB_FIRE_KEY, BOX_BOMB_TIME_KEY, BOX_BOMB_SPIKE_KEY;
    static const ObjectKey HP_UP_KEY, FUEL_KEY, SNOW_FLAKE_KEY;
    static const ObjectKey BOOM_CHARACTER_KEY, BOOM_TIME_BOMB_KEY, BOOM_MINE_KEY, NEXT_STAGE_DOOR_KEY;
    static const ObjectKey EFFECT_LAND_KEY;

private:
    int32_t objectId_ = 0;
    uint32_t objectCode_ = PLAYER_CODE;
};

// One set of artwork of an object kind. Equality looks at type name, object
// id and variant, never at the code.
class AnimationKey : public ObjectKey {
public:
    AnimationKey() = default;
    AnimationKey(const TypeKey& type, int32_t objectId, uint32_t objectCode, int32_t variant)
        : ObjectKey(type, objectId, objectCode), variant_(variant) {}
    AnimationKey(std::string typeName, int32_t objectId, uint32_t objectCode, int32_t variant)
        : ObjectKey(std::move(typeName), objectId, objectCode), variant_(variant) {}
    AnimationKey(const ObjectKey& key, int32_t variant) : ObjectKey(key), variant_(variant) {}

    int32_t getVariant() const { return variant_; }
    // "TYPE_objectId_variant", the stem of the key's asset names.
    std::string toString() const;

    bool operator==(const AnimationKey& o) const
    {
        return getTypeName() == o.getTypeName() && getObjectId() == o.getObjectId() && variant_ == o.variant_;
    }

    static const AnimationKey PLAYER_KEY, TRACKER_KEY, HAMMER_KEY, ROLLER_KEY, SHIPPER_KEY, TANKER_KEY;
    static const AnimationKey DIAMOND1_KEY, DIAMOND2_KEY, DIAMOND3_KEY, STONE_KEY, GOLD_KEY, BOX_GOLD_KEY;
    static const AnimationKey BOMB_FIRE_KEY, BOMB_DROP_KEY, BOMB_TIME_KEY, BOMB_SPIKE_KEY, BOOM_BOMB_KEY;
    static const AnimationKey BOX_BOMB_DROP_KEY, BOX_BOMB_FIRE_KEY, BOX_BOMB_TIME_KEY, BOX_BOMB_SPIKE_KEY;
    static const AnimationKey HP_UP_KEY, FUEL_KEY, SNOW_FLAKE_KEY;
    static const AnimationKey BOOM_CHARACTER_KEY, BOOM_TIME_BOMB_KEY, BOOM_MINE_KEY, NEXT_STAGE_DOOR_KEY;

private:
    int32_t variant_ = 0;
};

struct AnimationKeyHash {
    size_t operator()(const AnimationKey& key) const;
};
