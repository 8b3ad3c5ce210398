/*
 * Runs timed actions and effects on test objects and checks, tick by tick, what they do to the
 * owner and when they leave it. An action is handed over with runAct and then waits in the
 * object's pool until actionUpdate steps it; once finished it is gone from the pool. Effects go in
 * through addEffect and advance with the character's whole update, which also drives its actions
 * and its own turn. The expected values are therefore tick counts, and an off-by-one in the order
 * of these passes shows up as a failure.
 */
#include "tests/game/support/GameTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Records the progress values it is given.
class RecordingAction : public CAction {
public:
    // The tick count given here is the whole that each reported progress value is a share of.
    static eng::RefPtr<RecordingAction> create(int ticks)
    {
        eng::RefPtr<RecordingAction> action(new RecordingAction());
        action->initWithTotalLoop(ticks);
        return action;
    }
    void update(float t) override { progress.push_back(t); }
    std::vector<float> progress;
};

class ActionTest : public ::testing::Test {
protected:
    // Animations are loaded before anything is created, because looking up a key that was never
    // loaded ends the program.
    void SetUp() override
    {
        useFixtureAnimations();
        scene = MainGameScene::create();
    }
    eng::RefPtr<MainGameScene> scene;
};

// The action must not be done before any of its four steps, and must be done and out of the pool
// straight after the last. Quarters are exact in binary, so the floats can be compared for
// equality.
TEST_F(ActionTest, StepsReportTheShareOfTicksRun)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);
    auto action = RecordingAction::create(4);
    object->runAct(action);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(action->isDone());
        object->actionUpdate();
    }
    EXPECT_EQ(action->progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_TRUE(action->isDone());
    EXPECT_TRUE(object->getActionPool().empty());
}

TEST_F(ActionTest, MoveByStepsEvenlyAndEndsExactlyOneTileAway)
{
    auto character = TestCharacter::create();
    character->setPosition(88.5f, 265.5f);
    auto move = CMoveBy::create({0.f, -59.f}, 17);
    EXPECT_EQ(move->getId(), ACT_MOVE_BY);
    character->runAct(move);

    character->actionUpdate();
    // One step is the whole distance over the tick count: 59 / 17, about 3.47 downwards.
    EXPECT_NEAR(character->delta.y, -59.f / 17.f, 1e-4f);
    EXPECT_EQ(character->delta.x, 0.f);
    EXPECT_NEAR(character->getPositionY(), 265.5f - 59.f / 17.f, 1e-4f);
    for (int i = 1; i < 17; ++i) character->actionUpdate();
    // Compared exactly, not within a tolerance: 265.5 - 59 = 206.5. Rounding errors from 17 float
    // steps must not leave the character slightly off its tile.
    EXPECT_EQ(character->getPosition(), eng::Vec2(88.5f, 206.5f));
    EXPECT_TRUE(character->getActionPool().empty());
}

TEST_F(ActionTest, MoveByFollowsAlongWhenTheOwnerIsMovedMeanwhile)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);
    object->setPosition(29.5f, 29.5f);
    object->runAct(CMoveBy::create({59.f, 0.f}, 10));
    for (int i = 0; i < 4; ++i) object->actionUpdate();
    // Four of ten steps have brought x to about 53.1 when the owner is pushed up by 12. The move
    // has to add its remaining steps to wherever the owner is now: x still ends at 29.5 + 59 =
    // 88.5, and y keeps the push at 41.5. Positions worked out from the starting point would undo
    // it.
    object->setPosition(object->getPosition() + eng::Vec2(0.f, 12.f));
    for (int i = 4; i < 10; ++i) object->actionUpdate();
    EXPECT_EQ(object->getPosition(), eng::Vec2(88.5f, 41.5f));
}

TEST_F(ActionTest, MoveByWithoutOwnerDoesNothing)
{
    auto move = CMoveBy::create({59.f, 0.f}, 17);
    // Stepped directly, without runAct, so there is no owner to move; the tick is counted all the
    // same.
    move->step();
    EXPECT_EQ(move->getLoadedLoop(), 1);
}

// In one pass a sequence goes on from a finished entry to the next, but no further. With a move of
// 17 ticks and two callbacks, tick 17 ends the move and fires the first callback, and the second
// waits for tick 18. Three callbacks alone fire at 1, 1 and 2 for the same reason.
TEST_F(ActionTest, SequencesRunFromTheLastListedAndCallBackInTheTickTheMoveEnds)
{
    struct Row {
        const char* name;
        int moveTicks;               // 0: no move
        int callbacks;               // listed before the move, the last one first to run
        std::vector<int> firedAt;    // tick at which each callback runs, in running order
        int doneAfter;
    };
    const Row rows[] = {
        {"callback, move", 17, 1, {17}, 17},
        {"callback, callback, move", 17, 2, {17, 18}, 18},
        {"callback, move of one tick", 1, 1, {1}, 1},
        // A finished callback lets the one listed before it run at once.
        {"callbacks only", 0, 3, {1, 1, 2}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto object = TestObject::create(AnimationKey::STONE_KEY);
        int tick = 0;
        std::vector<int> fired;
        std::vector<eng::RefPtr<CAction>> list;
        for (int i = 0; i < row.callbacks; ++i) list.push_back(CCallback::create([&] { fired.push_back(tick); }));
        if (row.moveTicks > 0) list.push_back(CMoveBy::create({59.f, 0.f}, row.moveTicks));
        auto sequence = CSequence::create(list);
        EXPECT_EQ(sequence->getId(), ACT_SEQUENCE);
        object->runAct(sequence);
        // The limit of 100 ticks stops a sequence that never finishes from hanging the test; the
        // check of doneAfter then fails instead.
        while (!object->getActionPool().empty() && tick < 100) {
            ++tick;
            object->actionUpdate();
        }
        EXPECT_EQ(fired, row.firedAt);
        EXPECT_EQ(tick, row.doneAfter);
        EXPECT_TRUE(sequence->isDone());
    }
}

TEST_F(ActionTest, ACallbackOnItsOwnFiresOnceAtTheNextPass)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);
    int calls = 0;
    auto callback = CCallback::create([&] { ++calls; });
    EXPECT_EQ(callback->getId(), ACT_CALLBACK);
    object->runAct(callback);
    EXPECT_EQ(calls, 0);
    object->actionUpdate();
    // A second pass shows that the callback left the pool after firing and isn't called again.
    object->actionUpdate();
    EXPECT_EQ(calls, 1);
    // An empty function is allowed: the action calls nothing and still finishes.
    object->runAct(CCallback::create(nullptr));
    object->actionUpdate();
    EXPECT_TRUE(object->getActionPool().empty());
}

TEST_F(ActionTest, AFreezeHoldsACharacterUntilItsLastTick)
{
    for (int ticks : {1, 2, 5, 300}) {
        SCOPED_TRACE(ticks);
        auto character = TestCharacter::create();
        auto freeze = CFreezeEffect::create(ticks);
        EXPECT_EQ(freeze->getId(), EFFECT_FREEZE);
        character->addEffect(freeze);
        EXPECT_FLOAT_EQ(character->tint, 0.8f);

        // Given between two ticks: it skips its own turn until the freeze's
        // last tick, in which it is released and acts again.
        int skipped = 0;
        // The freeze counts down before the character's turn, so its last tick is already a free
        // one. A freeze of 5 skips ticks 1 to 4 and acts in tick 5; a freeze of 1 skips nothing.
        for (int tick = 1; tick <= ticks; ++tick) {
            const int before = character->inputCalls;
            character->update(unsigned(tick));
            if (character->inputCalls == before) ++skipped;
            if (tick < ticks) {
                EXPECT_FALSE(character->isUpdateEnabled());
            }
        }
        EXPECT_EQ(skipped, ticks - 1);
        EXPECT_TRUE(character->isUpdateEnabled());
        EXPECT_FLOAT_EQ(character->tint, 1.f);
        EXPECT_FALSE(character->isEffected(EFFECT_FREEZE));
    }
}

TEST_F(ActionTest, ASecondFreezeReplacesTheFirstWithoutReleasing)
{
    auto character = TestCharacter::create();
    character->addEffect(CFreezeEffect::create(10));
    for (unsigned tick = 1; tick <= 5; ++tick) character->update(tick);
    character->addEffect(CFreezeEffect::create(10));
    EXPECT_FLOAT_EQ(character->tint, 0.8f);
    // The first freeze would have ended at tick 10, the second, given after tick 5, ends at 15.
    // Staying disabled through tick 14 proves that the first one's release no longer happens.
    for (unsigned tick = 6; tick <= 14; ++tick) {
        character->update(tick);
        EXPECT_FALSE(character->isUpdateEnabled()) << tick;
    }
    character->update(15);
    EXPECT_TRUE(character->isUpdateEnabled());
    EXPECT_FLOAT_EQ(character->tint, 1.f);
}

TEST_F(ActionTest, AFrozenCharactersMoveWaitsForTheFreeze)
{
    auto character = TestCharacter::create();
    character->setPosition(29.5f, 29.5f);
    character->runAct(CMoveBy::create({59.f, 0.f}, 17));
    character->update(1);
    character->addEffect(CFreezeEffect::create(30));
    // The freeze covers ticks 2 to 31 and releases in the last of them, so these 29 updates leave
    // the move at its first step.
    for (unsigned tick = 2; tick <= 30; ++tick) character->update(tick);
    EXPECT_NEAR(character->getPositionX(), 29.5f + 59.f / 17.f, 1e-4f);
    // Sixteen more steps, starting with the release tick 31, complete the 17 of the move.
    for (unsigned tick = 31; tick <= 46; ++tick) character->update(tick);
    EXPECT_EQ(character->getPositionX(), 88.5f);
}

} // namespace
