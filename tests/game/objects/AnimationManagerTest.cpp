/*
 * Checks the store that keeps a list of animations for each key: how many frames each one counts,
 * the order of the list, the timing given to it, and what happens on a repeated or failing load.
 * The fixture animations are loaded before each test, and the tests then read the lists by key.
 * Cases that end the program, or would disturb the shared frame cache, run in a child process and
 * are judged by its exit status and error output.
 */
#include "tests/game/support/GameTestSupport.h"

#include "engine/io/FileUtils.h"
#include "src/objects/AnimationManager.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

class AnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { useFixtureAnimations(); }
    // Hands out a reference to the manager's own list, so a later load can show through it; copy
    // the list to keep an earlier state.
    const AnimationList& list(const AnimationKey& key) { return AnimationManager::getInstance()->getAnimations(key); }
};

// The frame total is that of one facing. Halving is integer division, so 12 images give 6 and 7
// give 3, the odd one being left out, while the shipper keeps all 12 and items keep theirs.
TEST_F(AnimationManagerTest, CharactersOtherThanTheShipperHaveTwoFacingsPerAnimation)
{
    struct Row {
        AnimationKey key;
        int framesInFile;
        int totalFrame;
    };
    const Row rows[] = {
        {AnimationKey::HAMMER_KEY, 12, 6},
        {AnimationKey::SHIPPER_KEY, 12, 12},
        {AnimationKey::TANKER_KEY, 7, 3},
        {AnimationKey::BOOM_BOMB_KEY, 5, 5},  // items are never halved
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key.toString());
        ASSERT_EQ(list(row.key).size(), 1u);
        EXPECT_EQ(list(row.key)[0]->getTotalFrame(), row.totalFrame);
    }
}

TEST_F(AnimationManagerTest, ListsAreInAscendingAnimationNumberAndMayHaveGaps)
{
    const AnimationKey gaps("ITEM", 90, 0, 1);  // folders 2 and 0, in that order in the file
    // This key is loaded by hand, since a lookup of a key that isn't loaded would end the program.
    AnimationManager::getInstance()->loadAnimationDataFromFile(gaps);
    ASSERT_EQ(list(gaps).size(), 2u);
    EXPECT_EQ(list(gaps)[0]->getId(), 0);
    EXPECT_EQ(list(gaps)[0]->getTotalFrame(), 2);
    // Position in the list and animation number differ once there is a gap: index 1 holds number
    // 2.
    EXPECT_EQ(list(gaps)[1]->getId(), 2);
    EXPECT_EQ(list(gaps)[1]->getTotalFrame(), 3);
    // A key without an entry in the load list gets zero for both speed and repeats.
    EXPECT_EQ(list(gaps)[1]->getAnimSpeed(), 0);
    EXPECT_EQ(list(gaps)[1]->getRepeatTime(), 0);

    const AnimationList& player = list(AnimationKey::PLAYER_KEY);
    ASSERT_EQ(player.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(player[size_t(i)]->getId(), i);
}

TEST_F(AnimationManagerTest, SpeedsAndRepeatsOfTheLoadList)
{
    using A = AnimationKey;
    constexpr int32_t still = CAnimation::STILL_SPEED;
    struct Row {
        std::vector<AnimationKey> keys;
        // Position in the key's list, not the animation's number.
        size_t index;
        // Speed is in ticks per frame. A repeat of 0 loops without end, and 1 plays once and then
        // reports the finish.
        int32_t speed, repeat;
    };
    const std::vector<AnimationKey> lands = {A(ObjectKey::EFFECT_LAND_KEY, 1), A(ObjectKey::EFFECT_LAND_KEY, 2),
                                             A(ObjectKey::EFFECT_LAND_KEY, 3), A(ObjectKey::EFFECT_LAND_KEY, 4),
                                             A(ObjectKey::EFFECT_LAND_KEY, 5)};
    const std::vector<AnimationKey> boxes = {A::BOX_BOMB_DROP_KEY, A::BOX_BOMB_FIRE_KEY, A::BOX_BOMB_SPIKE_KEY,
                                             A::BOX_BOMB_TIME_KEY};
    const std::vector<AnimationKey> diamonds = {A::DIAMOND1_KEY, A::DIAMOND2_KEY, A::DIAMOND3_KEY};
    const Row rows[] = {
        {{A::PLAYER_KEY}, 0, 6, 0},
        {{A::PLAYER_KEY}, 1, 5, 0},
        {{A::ROLLER_KEY}, 0, 2, 0},
        {{A::SHIPPER_KEY}, 0, 1, 0},
        {{A::TANKER_KEY}, 0, 3, 0},
        {{A::TRACKER_KEY}, 0, 4, 0},
        {{A::HAMMER_KEY}, 0, 3, 0},
        {{A::BOMB_DROP_KEY}, 0, 5, 0},
        {{A::BOMB_FIRE_KEY}, 0, 5, 0},
        {{A::BOMB_SPIKE_KEY}, 0, still, 0},
        {{A::BOMB_TIME_KEY}, 0, 15, 1},
        {{A::BOOM_BOMB_KEY, A::BOOM_CHARACTER_KEY, A::BOOM_MINE_KEY, A::BOOM_TIME_BOMB_KEY}, 0, 5, 1},
        {diamonds, 0, 7, 0},
        {diamonds, 1, 7, 1},
        {{A::STONE_KEY}, 0, still, 0},
        {{A::BOX_GOLD_KEY}, 0, 7, 0},
        {{A::BOX_GOLD_KEY}, 1, 7, 1},
        {boxes, 0, still, 0},
        {boxes, 1, 7, 1},
        {{A::HP_UP_KEY}, 0, 7, 0},
        {{A::GOLD_KEY}, 0, 5, 0},
        {{A::SNOW_FLAKE_KEY}, 0, 3, 0},
        {{A::FUEL_KEY}, 0, still, 0},
        {{A::FUEL_KEY}, 1, 5, 1},
        {{A::NEXT_STAGE_DOOR_KEY}, 0, 4, 1},
        {{A::NEXT_STAGE_DOOR_KEY}, 1, 4, 0},
        {lands, 0, 2, 1},
        {lands, 1, 2, 1},
        {lands, 2, 2, 1},
        {lands, 3, 2, 1},
    };
    // The rows are spread out to one entry per key and index, so that a row with several keys
    // counts once for each of them. Two rows for the same key and index would overwrite each other
    // here without a failure.
    std::map<std::pair<std::string, size_t>, std::pair<int32_t, int32_t>> expected;
    for (const Row& row : rows)
        for (const AnimationKey& key : row.keys) expected[{key.toString(), row.index}] = {row.speed, row.repeat};

    // Every animation of every key: its timing from the table, or none.
    size_t listed = 0;
    // Walks the game's keys rather than the table, so an animation that gains a timing without a
    // row fails too. The player, for example, has three animations and rows for the first two; the
    // third must have 0 and 0.
    for (const AnimationKey& key : AnimationManager::gameAnimationKeys()) {
        for (size_t i = 0; i < list(key).size(); ++i) {
            SCOPED_TRACE(key.toString() + "[" + std::to_string(i) + "]");
            auto it = expected.find({key.toString(), i});
            const std::pair<int32_t, int32_t> timing = it == expected.end() ? std::pair(0, 0) : it->second;
            // Counts the entries met on the way. An entry whose key or index doesn't exist is
            // never met, which leaves the count short of the table's size.
            listed += it != expected.end();
            EXPECT_EQ(list(key)[i]->getAnimSpeed(), timing.first);
            EXPECT_EQ(list(key)[i]->getRepeatTime(), timing.second);
        }
    }
    EXPECT_EQ(listed, expected.size());  // every row's animation exists
}

using AnimationManagerDeathTest = AnimationManagerTest;

TEST_F(AnimationManagerDeathTest, LoadingAKeyAgainKeepsTheAnimationsObjectsPlay)
{
    // The game loads each key once. Loading one again puts fresh frames into
    // the sprite-frame cache, which the other tests of this program must not
    // see: the load runs in a child process, which reports through its status.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The list from before is a copy and the one after a reference, so the comparison sets the old
    // entries against what the manager holds after the second load. Checking the speed of 6 as
    // well catches a load that keeps the entries but resets their timing.
    EXPECT_EXIT(
        {
            const AnimationList before = list(AnimationKey::PLAYER_KEY);
            AnimationManager::getInstance()->loadAnimationDataFromFile(AnimationKey::PLAYER_KEY);
            const AnimationList& after = list(AnimationKey::PLAYER_KEY);
            const bool kept = after == before && after[0]->getAnimSpeed() == 6;
            std::fprintf(stderr, kept ? "kept\n" : "replaced\n");
            std::exit(kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "kept");
}

TEST_F(AnimationManagerDeathTest, BrokenFrameListsAndUnknownKeysEndTheProgramNamingThem)
{
    // In this style the child starts the test program anew and runs this test from its beginning,
    // SetUp included, so the fixture animations are loaded there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AnimationManager* store = AnimationManager::getInstance();
    // Each of the three cases must end with exit status 1 and a message naming the key or file: a
    // lookup without a load, a frame list that can't be loaded, and one that has no frames
    // dictionary. The expected text is a regular expression searched for in the child's error
    // output.
    EXPECT_EXIT(store->getAnimations(AnimationKey("ITEM", 77, 0, 1)), ::testing::ExitedWithCode(1),
                "ITEM_77_1 was never loaded");
    EXPECT_EXIT(store->loadAnimationDataFromFile(AnimationKey("ITEM", 78, 0, 1)), ::testing::ExitedWithCode(1),
                "res/avatar/ITEM_78_1.plist");
    EXPECT_EXIT(store->loadAnimationDataFromFile(AnimationKey("ITEM", 91, 0, 1)), ::testing::ExitedWithCode(1),
                "ITEM_91_1.plist: no \"frames\" dictionary");
}

} // namespace
