/*
 * Checks the on-screen stick, first the bare rule that turns an offset into a direction, then the
 * stick inside a running level. The level tests send touches in window points, run frames and read
 * the result from the player's cell and facing or from the stick's own parts. A touch has to begin
 * before it can move or end, and a direction reaches the player only as frames run. The
 * follow-finger setting is chosen when the level starts, so each level test picks it first.
 */
#include "tests/game/support/InterfaceTestSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/data/DataManager.h"
#include "src/ui/ControlJoystick.h"
#include "src/ui/ControlStick.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The dead zone is a circle of radius 1.8 with its rim included: (1.8, 0) gives nothing, (1.81, 0)
// right. (1.2, 1.2) is 1.70 from the centre and inside; (1.3, 1.3) is 1.84 away and outside, but
// lies on a border between sectors, so it gives nothing either. Elsewhere the larger axis decides:
// (3, 2.9) is right and (2.9, 3) up.
TEST(ControlStick, OffsetsTurnIntoDirectionsOutsideTheDeadZoneAndOffTheSectorBorders)
{
    struct Case {
        float x, y;
        int dir;
    };
    const Case cases[] = {
        {0.f, 0.f, DIR_NONE},       {1.8f, 0.f, DIR_NONE},     {0.f, -1.8f, DIR_NONE},   {1.81f, 0.f, DIR_RIGHT},
        {1.2f, 1.2f, DIR_NONE},     {1.3f, 1.3f, DIR_NONE},    {5.f, 0.1f, DIR_RIGHT},   {5.f, -0.1f, DIR_RIGHT},
        {0.1f, 5.f, DIR_UP},        {-0.1f, 5.f, DIR_UP},      {-5.f, 0.1f, DIR_LEFT},   {-5.f, -0.1f, DIR_LEFT},
        {0.1f, -5.f, DIR_DOWN},     {-0.1f, -5.f, DIR_DOWN},   {3.f, 2.9f, DIR_RIGHT},   {2.9f, 3.f, DIR_UP},
        // The borders between sectors.
        {3.f, 3.f, DIR_NONE},       {-3.f, 3.f, DIR_NONE},     {-3.f, -3.f, DIR_NONE},   {3.f, -3.f, DIR_NONE},
        // A drag straight left, as a mouse makes it, steers left.
        {-3.f, 0.f, DIR_LEFT},      {-3.f, -0.f, DIR_LEFT},
        // Off the borders, about the rim of the dead zone, which is round: within
        // it at 1.78 from the centre (though 2.5 as the sum of the two) ...
        {1.4f, 1.1f, DIR_NONE},     {-1.1f, 1.4f, DIR_NONE},   {-1.4f, -1.1f, DIR_NONE}, {1.1f, -1.4f, DIR_NONE},
        // ... and beyond it at 1.92 (though within it along either axis).
        {1.5f, 1.2f, DIR_RIGHT},    {-1.2f, 1.5f, DIR_UP},     {-1.5f, -1.2f, DIR_LEFT}, {1.2f, -1.5f, DIR_DOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlStick::directionOf(c.x, c.y), c.dir) << c.x << ", " << c.y;
}

// The player stands at column 5, row 3, with four free cells to the left and right and two above
// and below.
const Rows FIELD = {"###########", "#.........#", "#.........#", "#....@....#", "#.........#", "#.........#",
                    "###########"};

class StickTest : public RunningLevel {
protected:
    void startWithFollowFinger(bool follow)
    {
        // Written before the level is built, because the stick takes it up then, and put back to
        // false straight after so that later tests don't inherit it.
        DataManager::getInstance()->setSettingBool("control", follow);
        MapData goal;
        goal.fuel = 100.f;
        goal.time = 100;
        start(FIELD, goal);
        DataManager::getInstance()->setSettingBool("control", false);
        frames(1);
    }
    ControlJoystick& stick() const { return *scene->getControl()->getAnalog(); }
    // The player's cell after the touch and `n` frames.
    eng::Vec2 cellAfter(unsigned n)
    {
        frames(n);
        return player->getMatrixPos();
    }
    float distance(const eng::Vec2& a, const eng::Vec2& b) const { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(StickTest, ADragInTheLowerLeftSteersThePlayerUntilReleased)
{
    startWithFollowFinger(false);
    const eng::Vec2 home = player->getMatrixPos();
    touch(eng::TouchPhase::Began, 300.f, 200.f);
    EXPECT_TRUE(stick().isHeld());
    EXPECT_EQ(stick().getOpacity(), 160);
    touch(eng::TouchPhase::Moved, 380.f, 200.f);
    // Twenty frames of a held drag are enough for a step of one cell.
    EXPECT_EQ(cellAfter(20), home + eng::Vec2(1.f, 0.f));
    EXPECT_EQ(player->getFacing(), DIR_RIGHT);
    // The next command is taken when the move under way ends.
    touch(eng::TouchPhase::Moved, 300.f, 120.f);
    cellAfter(20);
    EXPECT_EQ(player->getFacing(), DIR_DOWN);

    touch(eng::TouchPhase::Ended, 300.f, 120.f);
    EXPECT_FALSE(stick().isHeld());
    EXPECT_EQ(stick().getOpacity(), 0);
    // The first 40 frames let a move already under way finish; the next 40 show that no new one
    // begins.
    const eng::Vec2 stopped = cellAfter(40);
    EXPECT_EQ(cellAfter(40), stopped);
    EXPECT_EQ(stick().getBaseBoard()->getPosition(), eng::Vec2(ControlStick::HOME_X, ControlStick::HOME_Y));
}

TEST_F(StickTest, AKnobNearTheCentreSendsNothing)
{
    startWithFollowFinger(false);
    const eng::Vec2 home = player->getMatrixPos();
    touch(eng::TouchPhase::Began, 300.f, 200.f);
    // 26 points on the screen are 17.3 of the stick's own at its scale of 1.5.
    touch(eng::TouchPhase::Moved, 326.f, 200.f);
    // The player faces right from the start, so after this drag to the right only the cell can
    // show that nothing was sent. The downward drag below tests the facing as well.
    EXPECT_EQ(cellAfter(30), home);
    EXPECT_EQ(player->getFacing(), DIR_RIGHT);
    touch(eng::TouchPhase::Moved, 300.f, 174.f);
    EXPECT_EQ(cellAfter(30), home);
    EXPECT_EQ(player->getFacing(), DIR_RIGHT);
    // 28 points are 18.7: just beyond.
    touch(eng::TouchPhase::Moved, 300.f, 172.f);
    // Two frames will do, as the facing turns when the command is taken, not when the move ends.
    cellAfter(2);
    EXPECT_EQ(player->getFacing(), DIR_DOWN);
}

// The strips are 230 points wide on the right and 150 high at the top. Touches at 229 and 149 from
// those edges are refused, and one at 231 and 151 is taken. Each refused touch is ended so that
// the next begins afresh.
TEST_F(StickTest, TouchesBeginningInTheRightOrTopStripLeaveTheStickAlone)
{
    startWithFollowFinger(false);
    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    const std::pair<float, float> outside[] = {
        {window.width - 229.f, 200.f}, {window.width - 10.f, 300.f}, {300.f, window.height - 149.f}, {20.f, window.height - 5.f}};
    for (const auto& [x, y] : outside) {
        touch(eng::TouchPhase::Began, x, y);
        EXPECT_FALSE(stick().isHeld()) << x << ", " << y;
        touch(eng::TouchPhase::Ended, x, y);
    }
    touch(eng::TouchPhase::Began, window.width - 231.f, window.height - 151.f);
    EXPECT_TRUE(stick().isHeld());
}

// The finger goes 400 points to the right, far past the rim, so the knob has to stop at the radius
// while the base stays put.
TEST_F(StickTest, WithoutFollowFingerTheBaseStaysAndTheKnobKeepsToTheRim)
{
    startWithFollowFinger(false);
    touch(eng::TouchPhase::Began, 300.f, 200.f);
    const eng::Vec2 board = stick().getBaseBoard()->getPosition();
    touch(eng::TouchPhase::Moved, 700.f, 200.f);
    EXPECT_EQ(stick().getBaseBoard()->getPosition(), board);
    EXPECT_NEAR(distance(stick().getKnob()->getPosition(), stick().getCentre()), stick().getRadius(), 0.01f);
    EXPECT_FLOAT_EQ(stick().getRadius(), 0.6f * stick().getBaseBoard()->getBoundingBox().size.width);
}

TEST_F(StickTest, WithFollowFingerTheBaseSlidesAfterTheFinger)
{
    startWithFollowFinger(true);
    touch(eng::TouchPhase::Began, 300.f, 200.f);
    const eng::Vec2 board = stick().getBaseBoard()->getPosition();
    touch(eng::TouchPhase::Moved, 700.f, 200.f);
    // The knob's position is in the stick's own coordinates, so the finger's window point is
    // converted before the two are compared.
    const eng::Vec2 finger = stick().convertToNodeSpace(eng::Vec2(700.f, 200.f));
    EXPECT_NEAR(distance(stick().getKnob()->getPosition(), finger), 0.f, 0.01f);
    EXPECT_GT(stick().getBaseBoard()->getPosition().x, board.x);
    // The knob is under the finger and yet on the rim, which holds only if the base has slid along
    // by the rest of the way.
    EXPECT_NEAR(distance(stick().getKnob()->getPosition(), stick().getCentre()), stick().getRadius(), 0.01f);
}

TEST_F(StickTest, WhilePausedTheKnobMovesButThePlayerDoesNot)
{
    startWithFollowFinger(false);
    const eng::Vec2 home = player->getMatrixPos();
    scene->pauseGame();
    touch(eng::TouchPhase::Began, 300.f, 200.f);
    touch(eng::TouchPhase::Moved, 380.f, 200.f);
    EXPECT_TRUE(stick().isHeld());
    frames(30);
    scene->resumeGame();
    // The touch ends before any frame runs after the pause; a drag still held then could steer the
    // player and hide what the paused frames did.
    touch(eng::TouchPhase::Ended, 380.f, 200.f);
    EXPECT_EQ(cellAfter(30), home);
}

TEST_F(StickTest, TheLastLifeSwitchesTheStickOff)
{
    startWithFollowFinger(false);
    touch(eng::TouchPhase::Began, 300.f, 200.f);
    // Three hits use up the player's lives. Invulnerability is taken off before each one, since a
    // hit on a shielded player might not count.
    for (int hit = 0; hit < 3; ++hit) {
        player->setInvulnerable(false);
        player->destroy();
    }
    ASSERT_TRUE(player->isGameOver());
    EXPECT_FALSE(stick().isEnabled());
    EXPECT_FALSE(stick().isHeld());
}

} // namespace
