#include "tests/engine/RenderTestSupport.h"
#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/SimTestSupport.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/app/AppDelegate.h"
#include "src/combat/BaseEnemy.h"
#include "src/world/MainGameScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Draw calls a level screen may take, whatever the enemies on screen (they
// share one program state, their tints being the quads' own).
constexpr int MOST_DRAW_CALLS = 10;
// Frames between two frames drawn.
constexpr unsigned DRAW_EVERY = 20;

// The rows of the solution table that buy nothing.
std::vector<Solution> solutions()
{
    std::vector<Solution> rows;
    for (const Solution& s : committedSolutions())
        if (s.land > 0 && s.bought == "-") rows.push_back(s);
    return rows;
}

int enemiesOnScreen(eng::Node& root, const eng::Rect& visible)
{
    int count = 0;
    std::function<void(eng::Node&)> walk = [&](eng::Node& node) {
        if (!node.isVisible()) return;
        if (dynamic_cast<BaseEnemy*>(&node)) {
            const eng::Rect box =
                node.getNodeToWorldTransform().applyToRect(eng::Rect(eng::Vec2(), node.getContentSize()));
            count += box.intersectsRect(visible) ? 1 : 0;
        }
        for (const eng::RefPtr<eng::Node>& child : node.getChildren()) walk(*child);
    };
    walk(root);
    return count;
}

// A small hidden window with a GL context, made once per process and
// current through the suite. The count of draw calls does not depend on the
// pixels, and a small drawable keeps a software rasteriser cheap. The
// shipped animations are read anew with the context current, so that their
// pictures go into the shared pages whatever an earlier test read headless;
// the suite drops them again at its end.
class LevelDrawCallsTest : public ::testing::TestWithParam<Solution> {
protected:
    static void SetUpTestSuite()
    {
        if (!context().window) return;
        SDL_GL_MakeCurrent(context().window, context().gl);
        dropAnimations();
    }
    static void TearDownTestSuite()
    {
        if (!context().window) return;
        dropAnimations();
        SDL_GL_MakeCurrent(context().window, nullptr);
    }
    void SetUp() override
    {
        if (!context().window) GTEST_SKIP() << "no GL context can be made here: " << context().error;
    }

private:
    static const rendertest::GLContext& context() { return rendertest::lastingContext(142, 80); }
};

// A shipped level played with its committed winning script (whose win the
// solution table's own test checks) and its textures on the GPU: every
// drawn frame of play keeps to the budget.
TEST_P(LevelDrawCallsTest, PlayKeepsToTenDrawCallsWhateverTheEnemiesOnScreen)
{
    const Solution solution = GetParam();
    const WritableFolder folder;
    GameOptions options;
    options.land = solution.land;
    options.level = solution.level;
    options.scriptFile = solutionScript(solution);
    const MainGameScene::SeedScope seed(solution.seed);
    eng::HeadlessRunner runner;
    AppDelegate app(options);
    ASSERT_TRUE(runner.launch(app));
    std::unique_ptr<eng::GLRenderer> renderer = eng::GLRenderer::create();
    ASSERT_TRUE(renderer);
    eng::Director* director = eng::Director::getInstance();
    const eng::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    MainGameScene* scene = MainGameScene::_instance;
    ASSERT_NE(scene, nullptr);
    int most = 0, drawn = 0, mostEnemies = 0;
    for (unsigned frame = 0; frame < solution.frames && !scene->isGameWon(); ++frame) {
        runner.step();
        if (frame % DRAW_EVERY || scene->isPaused()) continue;
        renderer->drawScene(*director->getRunningScene());
        const int enemies = enemiesOnScreen(*director->getRunningScene(), visible);
        ASSERT_LE(renderer->getDrawCallCount(), MOST_DRAW_CALLS)
            << "frame " << frame << " with " << enemies << " enemies on screen";
        most = std::max(most, renderer->getDrawCallCount());
        mostEnemies = std::max(mostEnemies, enemies);
        ++drawn;
    }
    RecordProperty("mostDrawCalls", most);
    RecordProperty("mostEnemiesOnScreen", mostEnemies);
    EXPECT_GT(drawn, 20);
    EXPECT_GT(most, 2);  // the map, its objects and the interface were drawn
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelDrawCallsTest, ::testing::ValuesIn(solutions()),
                         [](const ::testing::TestParamInfo<Solution>& info) {
                             return "Land" + std::to_string(info.param.land) + "Level" +
                                    std::to_string(info.param.level);
                         });

} // namespace
