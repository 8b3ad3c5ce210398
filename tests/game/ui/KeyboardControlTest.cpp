/*
 * Checks how held keys become steering, first as a plain mapping from key to direction, then with
 * the control running in a scene. The fixture's callback appends each direction to one vector, and
 * a test dispatches key events, steps frames and compares what was sent. Since run() empties that
 * vector first, an expectation covers only the frames of its own call.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/objects/ObjectState.h"
#include "src/ui/KeyboardControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::KeyCode;

TEST(KeyboardControl, ArrowsAndWasdSteer)
{
    const std::pair<KeyCode, int> rows[] = {
        {KeyCode::Up, DIR_UP},       {KeyCode::W, DIR_UP},   {KeyCode::Left, DIR_LEFT}, {KeyCode::A, DIR_LEFT},
        {KeyCode::Down, DIR_DOWN},   {KeyCode::S, DIR_DOWN}, {KeyCode::Right, DIR_RIGHT}, {KeyCode::D, DIR_RIGHT},
        {KeyCode::Space, DIR_NONE}, {KeyCode::Q, DIR_NONE}, {KeyCode::Enter, DIR_NONE},
    };
    for (const auto& [key, dir] : rows) EXPECT_EQ(KeyboardControl::directionOfKey(key), dir) << int(key);
}

class KeyboardScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        // Only the steering callback records; the other three are empty because no test here looks
        // at them.
        control = KeyboardControl::create({[this](int dir) { sent.push_back(dir); }, [](Weapon) {}, [] {}, [] {}});
        scene->addChild(control.get());
        eng::Director::getInstance()->runWithScene(scene.get());
        runner.step();
        // Whatever the scene's first frame sent belongs to no test.
        sent.clear();
    }

    void key(KeyCode k, bool pressed) { eng::Director::getInstance()->getEventDispatcher()->dispatchKey(k, pressed); }
    // The directions sent by the next `frames` frames.
    std::vector<int> run(unsigned frames)
    {
        sent.clear();
        runner.step(frames);
        return sent;
    }

    // Members are destroyed in reverse order, so the control and the scene are released before the
    // runner.
    eng::HeadlessRunner runner;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<KeyboardControl> control;
    std::vector<int> sent;
};

TEST_F(KeyboardScene, HeldKeySteersEveryFrameAndNothingOnceReleased)
{
    EXPECT_TRUE(run(3).empty());
    key(KeyCode::Right, true);
    EXPECT_EQ(run(3), (std::vector<int>{DIR_RIGHT, DIR_RIGHT, DIR_RIGHT}));
    key(KeyCode::Right, false);
    EXPECT_TRUE(run(3).empty());
    EXPECT_EQ(control->getHeldDirection(), DIR_NONE);
}

TEST_F(KeyboardScene, LastPressedWinsAndTheEarlierKeyResumes)
{
    key(KeyCode::Left, true);
    key(KeyCode::W, true);
    EXPECT_EQ(run(2), (std::vector<int>{DIR_UP, DIR_UP}));
    key(KeyCode::W, false);
    EXPECT_EQ(run(1), (std::vector<int>{DIR_LEFT}));
    // Pressing a held key again makes it the latest.
    key(KeyCode::S, true);
    // Left was already held, so this moves it to the latest place instead of adding a second
    // entry: one release leaves S.
    key(KeyCode::Left, true);
    EXPECT_EQ(run(1), (std::vector<int>{DIR_LEFT}));
    key(KeyCode::Left, false);
    EXPECT_EQ(run(1), (std::vector<int>{DIR_DOWN}));
    // Other keys change nothing.
    key(KeyCode::Space, true);
    EXPECT_EQ(run(1), (std::vector<int>{DIR_DOWN}));
}

TEST_F(KeyboardScene, SteersNothingWhileTheDispatcherIsOff)
{
    // D stays held throughout, so steering resumes without a new press.
    key(KeyCode::D, true);
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    EXPECT_TRUE(run(2).empty());
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    EXPECT_EQ(run(1), (std::vector<int>{DIR_RIGHT}));
}

} // namespace
