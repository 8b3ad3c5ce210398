/*
 * Pins down the key constants and the rules by which keys compare, hash, convert and print, along
 * with the direction helpers. Keys come in three layers: a type name, then an id and code, then a
 * variant. Each layer has its own idea of equality, and the tests show where the layers disagree.
 * Object keys look only at the code, while animation keys ignore it.
 */
#include "src/objects/ObjectKeys.h"
#include "src/objects/ObjectState.h"

#include <gtest/gtest.h>

namespace {

struct KeyRow {
    const ObjectKey* key;
    const char* type;
    int32_t id;
    uint32_t code;
};

TEST(ObjectKeys, ConstantsHoldTheirTypeIdAndCode)
{
    using K = ObjectKey;
    // Type and id together name a constant, but codes may repeat: BOMB_DROP_KEY and
    // EFFECT_LAND_KEY both have 0. The ITEM ids jump from 19 to 21. The player's 4294967295 is the
    // largest uint32_t, the value -1 takes when converted to that type.
    const KeyRow rows[] = {
        {&K::PLAYER_KEY, "CHAR", 1, 4294967295u}, {&K::TRACKER_KEY, "CHAR", 2, 18},
        {&K::HAMMER_KEY, "CHAR", 3, 15},          {&K::ROLLER_KEY, "CHAR", 4, 19},
        {&K::SHIPPER_KEY, "CHAR", 5, 16},         {&K::TANKER_KEY, "CHAR", 6, 17},
        {&K::DIAMOND_KEY, "ITEM", 1, 5},          {&K::STONE_KEY, "ITEM", 2, 6},
        {&K::GOLD_KEY, "ITEM", 3, 12},            {&K::BOX_GOLD_KEY, "ITEM", 4, 7},
        {&K::BOMB_FIRE_KEY, "ITEM", 5, 1},        {&K::BOMB_DROP_KEY, "ITEM", 6, 0},
        {&K::BOMB_TIME_KEY, "ITEM", 7, 3},        {&K::BOMB_SPIKE_KEY, "ITEM", 8, 2},
        {&K::BOOM_BOMB_KEY, "ITEM", 9, 4},        {&K::BOX_BOMB_DROP_KEY, "ITEM", 10, 8},
        {&K::BOX_BOMB_FIRE_KEY, "ITEM", 11, 9},   {&K::BOX_BOMB_TIME_KEY, "ITEM", 12, 11},
        {&K::BOX_BOMB_SPIKE_KEY, "ITEM", 13, 10}, {&K::HP_UP_KEY, "ITEM", 14, 24},
        {&K::FUEL_KEY, "ITEM", 15, 14},           {&K::SNOW_FLAKE_KEY, "ITEM", 16, 13},
        {&K::BOOM_CHARACTER_KEY, "ITEM", 17, 20}, {&K::BOOM_TIME_BOMB_KEY, "ITEM", 18, 22},
        {&K::BOOM_MINE_KEY, "ITEM", 19, 21},      {&K::NEXT_STAGE_DOOR_KEY, "ITEM", 21, 23},
        {&K::EFFECT_LAND_KEY, "EFFECT", 1, 0},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.type + std::to_string(row.id));
        EXPECT_EQ(row.key->getTypeName(), row.type);
        EXPECT_EQ(row.key->getObjectId(), row.id);
        EXPECT_EQ(row.key->getObjectCode(), row.code);
    }
}

TEST(ObjectKeys, AnimationConstantsAreTheirObjectKeysWithAVariant)
{
    using A = AnimationKey;
    using K = ObjectKey;
    // The first member points at the constant itself and the second is built afresh from the
    // object key and a variant, so a constant with a wrong id or variant shows up as a mismatch.
    const std::pair<const A*, A> rows[] = {
        {&A::PLAYER_KEY, A(K::PLAYER_KEY, 1)},     {&A::SHIPPER_KEY, A(K::SHIPPER_KEY, 1)},
        {&A::DIAMOND1_KEY, A(K::DIAMOND_KEY, 1)}, {&A::DIAMOND2_KEY, A(K::DIAMOND_KEY, 2)},
        {&A::DIAMOND3_KEY, A(K::DIAMOND_KEY, 3)}, {&A::NEXT_STAGE_DOOR_KEY, A(K::NEXT_STAGE_DOOR_KEY, 1)},
    };
    for (const auto& [constant, expected] : rows) {
        SCOPED_TRACE(expected.toString());
        EXPECT_EQ(*constant, expected);
        // Equality of animation keys ignores the code, so a wrong code would pass the check above
        // and needs its own.
        EXPECT_EQ(constant->getObjectCode(), expected.getObjectCode());
    }
    // The text is type, id and variant joined by underscores: type CHAR, id 1, variant 1 gives
    // CHAR_1_1. The code is not part of it.
    EXPECT_EQ(A::PLAYER_KEY.toString(), "CHAR_1_1");
    EXPECT_EQ(A(K::EFFECT_LAND_KEY, 4).toString(), "EFFECT_1_4");
}

TEST(ObjectKeys, DefaultsAreEmptyWithThePlayerCode)
{
    EXPECT_EQ(TypeKey().getTypeName(), "");
    const ObjectKey object;
    EXPECT_EQ(object.getObjectId(), 0);
    EXPECT_EQ(object.getObjectCode(), 4294967295u);
    EXPECT_EQ(AnimationKey().getVariant(), 0);
}

TEST(ObjectKeys, ObjectKeysCompareByCodeOnly)
{
    // Both codes are 0, so the two count as equal although one is an EFFECT and the other an ITEM.
    // Code that must tell them apart has to compare the type as well.
    EXPECT_TRUE(ObjectKey::EFFECT_LAND_KEY == ObjectKey::BOMB_DROP_KEY);
    EXPECT_TRUE(ObjectKey("ITEM", 2, 6) == ObjectKey("CHAR", 40, 6));
    EXPECT_TRUE(ObjectKey::STONE_KEY != ObjectKey::DIAMOND_KEY);
    EXPECT_TRUE(TypeKey("ITEM") == TypeKey(ObjectKey::STONE_KEY));
    EXPECT_TRUE(TypeKey("ITEM") != TypeKey("CHAR"));
}

TEST(ObjectKeys, AnimationKeysCompareAndHashByTypeIdAndVariant)
{
    struct Row {
        AnimationKey a, b;
        bool equal;
    };
    const Row rows[] = {
        {AnimationKey("ITEM", 2, 6, 1), AnimationKey("ITEM", 2, 99, 1), true},  // code ignored
        {AnimationKey("ITEM", 2, 6, 1), AnimationKey("ITEM", 2, 6, 2), false},
        {AnimationKey("ITEM", 2, 6, 1), AnimationKey("ITEM", 3, 6, 1), false},
        {AnimationKey("ITEM", 1, 5, 1), AnimationKey("CHAR", 1, 5, 1), false},
        {AnimationKey(ObjectKey::EFFECT_LAND_KEY, 3), AnimationKey("EFFECT", 1, 0, 3), true},
    };
    const AnimationKeyHash hash;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a.toString() + " vs " + row.b.toString());
        EXPECT_EQ(row.a == row.b, row.equal);
        EXPECT_EQ(row.a != row.b, !row.equal);
        if (row.equal) {
            // Equal keys must hash alike or a hash table would miss them. Nothing is asked of
            // unequal keys, since collisions are allowed.
            EXPECT_EQ(hash(row.a), hash(row.b));
        }
    }
}

TEST(ObjectKeys, AssignmentKeepsOnlyWhatTheTargetHolds)
{
    ObjectKey object;
    // The target has no room for a variant, so of DIAMOND3_KEY only ITEM, id 1 and code 5 remain.
    object = AnimationKey::DIAMOND3_KEY;
    EXPECT_EQ(object.getTypeName(), "ITEM");
    EXPECT_EQ(object.getObjectId(), 1);
    EXPECT_EQ(object.getObjectCode(), 5u);
    TypeKey type;
    type = AnimationKey::PLAYER_KEY;
    EXPECT_EQ(type.getTypeName(), "CHAR");
}

TEST(Directions, StepsAndOpposites)
{
    struct Row {
        int dir, opposite;
        eng::Vec2 cell, points;
    };
    // Cell rows count downwards while points count upwards, so the two y steps have opposite
    // signs: up is -1 in cells and +59 in points. One cell is 59 points. The last row passes 7,
    // which is no direction, and must give no opposite and no step.
    const Row rows[] = {
        {DIR_NONE, DIR_NONE, {0, 0}, {0, 0}},    {DIR_UP, DIR_DOWN, {0, -1}, {0, 59}},
        {DIR_LEFT, DIR_RIGHT, {-1, 0}, {-59, 0}}, {DIR_DOWN, DIR_UP, {0, 1}, {0, -59}},
        {DIR_RIGHT, DIR_LEFT, {1, 0}, {59, 0}},   {7, DIR_NONE, {0, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dir);
        EXPECT_EQ(oppositeDirection(row.dir), row.opposite);
        EXPECT_EQ(directionCellStep(row.dir), row.cell);
        EXPECT_EQ(directionPointStep(row.dir), row.points);
    }
}

} // namespace
