/*
 * Runs levels frame by frame and checks that the menu bar shows what the level's clock and the
 * player's counters hold. The clock spends a second for every 60 ticks of play, the bar turns it
 * into text, and the countdown sound and the loss of the level follow from the same ticks. Pausing
 * the scene stops the clock and keeps the part of a second already played, which the tests show by
 * stepping to the last frame before a tick and then one further.
 */
#include "tests/game/support/InterfaceTestSupport.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/TextLabel.h"
#include "src/ui/ControlJoystick.h"
#include "src/ui/ControlStick.h"
#include "src/ui/MenuBar.h"

#include <gtest/gtest.h>

namespace {

const Rows ROOM = {"#######", "#.....#", "#..@..#", "#.....#", "#######"};
const char* const COUNTDOWN = "Sound/Effect/ui_countdown.mp3";

// A goal with a full fuel gauge and the given time, so that the time is what a test varies.
MapData allowing(int seconds)
{
    MapData goal;
    goal.fuel = 100.f;
    goal.time = seconds;
    return goal;
}

TEST(MenuBar, TheClockShowsMinutesAndSeconds)
{
    // -1 is a value the clock really reaches, one second after zero, and it must still read 00:00.
    const std::pair<int, const char*> cases[] = {
        {75, "01:15"}, {5, "00:05"}, {0, "00:00"}, {-1, "00:00"}, {600, "10:00"}, {59, "00:59"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MenuBar::convertTime(seconds), text) << seconds;
}

// Steps a running level until its clock shows a wanted text, which lines a test up with the start
// of a second.
class ClockTest : public RunningLevel {
protected:
    MenuBar& bar() const { return *scene->getMenuBar(); }
    // Runs frames until the clock shows `text`; false if it never does.
    bool runUntilShown(const std::string& text, unsigned most)
    {
        // The text is checked before each frame and once more after the last, so a text already
        // showing costs no frame and at most `most` frames are run.
        for (unsigned i = 0; i < most; ++i) {
            if (bar().getTimeText() == text) return true;
            frames(1);
        }
        return bar().getTimeText() == text;
    }
};

TEST_F(ClockTest, CountsDownWarnsFromFifteenAndLosesASecondAfterZero)
{
    // Two seconds above the first warning, so that the tick to 16 can be seen to make no sound.
    start(ROOM, allowing(17));
    EXPECT_EQ(bar().getTimeText(), "00:17");
    // Stopping on the frame where 16 appears puts the test on a tick: from here the next change is
    // exactly 60 frames off, 59 without it and one with it.
    ASSERT_TRUE(runUntilShown("00:16", 61));
    EXPECT_EQ(soundCount(COUNTDOWN), 0u);
    frames(59);
    EXPECT_EQ(bar().getTimeText(), "00:16");
    frames(1);
    EXPECT_EQ(bar().getTimeText(), "00:15");
    EXPECT_EQ(soundCount(COUNTDOWN), 1u);
    // Fifteen more seconds take the clock from 15 to 0, and the level is still on.
    frames(15 * 60);
    EXPECT_EQ(bar().getTime(), 0);
    EXPECT_EQ(bar().getTimeText(), "00:00");
    EXPECT_FALSE(scene->isGameOver());

    // Lives are left, but the time is up a second after 00:00.
    ASSERT_EQ(player->getCurrentHp(), 3);
    frames(59);
    EXPECT_FALSE(scene->isGameOver());
    frames(1);
    EXPECT_TRUE(scene->isGameOver());
    EXPECT_TRUE(player->isGameOver());
    // The clock itself goes to -1, while its text stays at 00:00.
    EXPECT_EQ(bar().getTime(), -1);
    EXPECT_EQ(bar().getTimeText(), "00:00");
    EXPECT_EQ(bar().getLabelPlayerLives()->getString(), "0");
    // 15, 14, ..., 0 and the final tick.
    EXPECT_EQ(soundCount(COUNTDOWN), 17u);
    EXPECT_FALSE(scene->getLevelClock().isRunning());
    // Two more seconds would add two sounds if the clock still ran.
    frames(120);
    EXPECT_EQ(soundCount(COUNTDOWN), 17u);
}

// Play in stretches of `playing` frames with pauses of `paused` frames.
struct Cadence {
    unsigned playing, paused;
};

class PausedClockTest : public ClockTest, public ::testing::WithParamInterface<Cadence> {};

// However often play stops, the clock spends one second for every 60 ticks
// of play, and none while paused: a pause neither costs time nor gains any.
TEST_P(PausedClockTest, SpendsASecondEverySixtyTicksOfPlay)
{
    const Cadence cadence = GetParam();
    start(ROOM, allowing(100));
    // The main loop counts ticks of play and not paused frames, so the loop ends after at least 40
    // seconds of play, however many frames that takes.
    while (scene->getCurrentMainLoop() < 2400) {
        frames(cadence.playing);
        scene->pauseGame();
        const int shown = bar().getTime();
        frames(cadence.paused);
        ASSERT_EQ(bar().getTime(), shown);
        scene->resumeGame();
    }
    const unsigned played = scene->getCurrentMainLoop();
    EXPECT_EQ(bar().getTime(), 100 - int(played / 60)) << played << " ticks";
    // Steps to the last tick before the next second. After 2420 ticks, for example, 40 seconds are
    // spent and 20 ticks are over: 39 frames change nothing and the 40th takes the clock from 60
    // to 59.
    frames(60 - played % 60 - 1);
    EXPECT_EQ(bar().getTime(), 100 - int(played / 60));
    frames(1);
    EXPECT_EQ(bar().getTime(), 99 - int(played / 60));
}

// Each stretch of play is shorter than 60 ticks. A clock that dropped its started second at a
// pause would therefore never lose one.
INSTANTIATE_TEST_SUITE_P(Cadences, PausedClockTest,
                         ::testing::Values(Cadence{55, 1}, Cadence{48, 48}, Cadence{59, 120}, Cadence{1, 1}),
                         [](const ::testing::TestParamInfo<Cadence>& info) {
                             // Gives names like Play55Pause1; GoogleTest doesn't accept spaces or
                             // punctuation in them.
                             return "Play" + std::to_string(info.param.playing) + "Pause" +
                                    std::to_string(info.param.paused);
                         });

TEST_F(ClockTest, TimeRunningOutJustAfterAHitStillLosesTheLevel)
{
    start(ROOM, allowing(1));
    ASSERT_TRUE(runUntilShown("00:00", 61));
    // 55 of the last 60 frames pass before the hit, so the time runs out 5 frames later, while the
    // player is still invulnerable.
    frames(55);
    player->destroy();
    ASSERT_TRUE(player->isInvulnerable());
    frames(5);
    EXPECT_TRUE(scene->isGameOver());
    // The player had lives left after the hit; running out of time takes them all, invulnerable or
    // not.
    EXPECT_EQ(player->getCurrentHp(), 0);
}

TEST_F(ClockTest, ThePauseButtonStopsTheClockAndReleasesTheStick)
{
    start(ROOM, allowing(30));
    frames(1);
    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    ControlJoystick* stick = scene->getControl()->getAnalog();
    // This touch stays down, so the stick is still held when the pause button is pressed by
    // another one.
    touch(eng::TouchPhase::Began, 300.f, 200.f);
    ASSERT_TRUE(stick->isHeld());

    // The pause button is at the right end of the top strip.
    runner->touch(eng::TouchPhase::Began, eng::Vec2(window.width - 100.f, window.height - 42.f), 1);
    runner->touch(eng::TouchPhase::Ended, eng::Vec2(window.width - 100.f, window.height - 42.f), 1);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_FALSE(scene->getLevelClock().isRunning());
    EXPECT_FALSE(stick->isHeld());
    // Over three seconds of frames, none of which may reach the clock.
    frames(200);
    EXPECT_EQ(bar().getTime(), 30);

    // Without a pause popup, pressing it again goes on playing.
    tap(window.width - 100.f, window.height - 42.f);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_TRUE(scene->getLevelClock().isRunning());
}

TEST(MenuBarLabels, FollowThePlayersCounters)
{
    MapData goal;
    goal.fuel = 100.f;
    goal.diamond = 2;
    goal.enemy = 4;
    std::unique_ptr<Playground> world = Playground::build({"######", "#@*..#", "######"}, goal);
    ASSERT_TRUE(world);
    MenuBar& bar = *world->scene->getMenuBar();
    EXPECT_EQ(bar.getLabelDiamonds()->getString(), "2");
    EXPECT_EQ(bar.getLabelEnemies()->getString(), "4");
    EXPECT_EQ(bar.getLabelPlayerLives()->getString(), "3");
    EXPECT_EQ(bar.getLabelScore()->getString(), "0");
    EXPECT_EQ(bar.getProgressBarFuel()->getPercent(), 100);

    // The diamond is in the next cell to the right, and 20 ticks are enough for the player to
    // reach and collect it.
    world->player->executeControl(DIR_RIGHT);
    world->tick(20);
    EXPECT_EQ(world->player->getDiamondsLeft(), 1);
    EXPECT_EQ(bar.getLabelDiamonds()->getString(), "1");
    EXPECT_EQ(bar.getLabelScore()->getString(), std::to_string(world->player->getScore()));
    // The label started at "0", so a score that never changed would pass the comparison above.
    EXPECT_NE(world->player->getScore(), 0);
    EXPECT_EQ(bar.getProgressBarFuel()->getPercent(), 99);

    world->player->destroy();
    EXPECT_EQ(bar.getLabelPlayerLives()->getString(), "2");
    // The label takes the number it is given; no enemy has been destroyed here.
    bar.showEnemies(3);
    EXPECT_EQ(bar.getLabelEnemies()->getString(), "3");
}

} // namespace
