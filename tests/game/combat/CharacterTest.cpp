/*
 * Checks the behaviour characters share: facing, claiming and leaving cells, meeting the player or
 * a mine, scoring a kill, aiming and the look while frozen. The fixture builds a small world from
 * text rows, and a test puts in a walker that moves only on request, so that each step and its
 * ticks can be checked apart from enemy behaviour. Much of the outcome is read from the tile
 * codes, which movement both consults and rewrites. Some tests write those codes directly to pose
 * a situation without the object that would normally cause it.
 */
#include "tests/game/support/PlaygroundSupport.h"

#include "engine/io/FileUtils.h"
#include "engine/render/RenderQueue.h"
#include "src/combat/BaseCharacter.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

namespace {

// A hammer that steps only when told to.
class Walker : public BaseCharacter {
public:
    // Returns null when the animation set can't be loaded. The speed of 3 sets the length of a
    // step, and idTile is the code the walker writes into a cell it claims.
    static eng::RefPtr<Walker> create()
    {
        eng::RefPtr<Walker> walker(new Walker());
        if (!walker->initWithKey(AnimationKey::HAMMER_KEY)) return nullptr;
        walker->speed = 3.0f;
        walker->idTile = TILE_ENEMY;
        return walker;
    }

private:
    Walker() = default;
};

class CharacterTest : public ::testing::Test {
protected:
    // May be called several times in one test, once per case. Each call replaces the world, so the
    // player pointer is fetched again; walkers and pointers from the previous world must not be
    // used afterwards.
    void play(const Rows& rows)
    {
        world = Playground::build(rows);
        ASSERT_TRUE(world);
        player = world->scene->getPlayer();
    }
    // A walker on a cell, in the scene's hammer list.
    eng::RefPtr<Walker> walkerAt(int column, int row)
    {
        // The position is set before the walker is entered in the map and the scene. The returned
        // reference keeps the walker alive after its destruction, so a test can still query it.
        eng::RefPtr<Walker> walker = Walker::create();
        walker->setPosition(ConvertUtils::convertCDMatrixtoMap({float(column), float(row)}, world->map->getTileSize(),
                                                               world->map->getMapSize()));
        walker->loadToMap();
        world->scene->addObject(walker.get(), 0);
        return walker;
    }
    // The "blue" value queued with the character's quad.
    static float queuedBlue(BaseCharacter& character)
    {
        eng::RenderQueue queue;
        character.visit(queue, eng::AffineTransform::identity(), 0);
        EXPECT_EQ(queue.quads().size(), 1u);
        // The result for an empty queue, -1, matches neither the plain value 1.0 nor the frozen
        // 0.8, so the caller's comparison fails too instead of reading a quad that isn't there.
        return queue.quads().empty() ? -1.f : queue.quads().at(0).programValue;
    }

    std::unique_ptr<Playground> world;
    Player* player = nullptr;
};

TEST_F(CharacterTest, FlipTurnsTheArtAndTheMirroring)
{
    play({"####", "#@.#", "####"});
    struct Case {
        int dir, baseDir;
        bool mirrorX, mirrorY;
    };
    // There are two sets of images, 0 for sideways and 1 for up and down. Left and down reuse the
    // set of the opposite facing, mirrored along one axis.
    const Case cases[] = {
        {DIR_UP, 1, false, false},
        {DIR_LEFT, 0, true, false},
        {DIR_DOWN, 1, false, true},
        {DIR_RIGHT, 0, false, false},
    };
    const int frames = player->getAnimation()->getTotalFrame();
    for (const Case& c : cases) {
        player->flip(c.dir);
        EXPECT_EQ(player->getFacing(), c.dir);
        EXPECT_EQ(player->getBaseDir(), c.baseDir) << c.dir;
        EXPECT_EQ(player->isFlippedX(), c.mirrorX) << c.dir;
        EXPECT_EQ(player->isFlippedY(), c.mirrorY) << c.dir;
        // The frame shown at once comes from the facing's set of images.
        EXPECT_EQ(player->getSpriteFrame(), fixtureFrame(AnimationKey::PLAYER_KEY, 0, c.baseDir * frames)) << c.dir;
    }
    // Facing that way already, or no way at all: nothing changes.
    player->flip(DIR_DOWN);
    // Clearing the mirroring by hand makes a repeated flip visible: had the second call done its
    // work again, it would have switched the mirroring back on.
    player->setFlippedY(false);
    player->flip(DIR_DOWN);
    EXPECT_FALSE(player->isFlippedY());
    player->flip(DIR_NONE);
    EXPECT_EQ(player->getFacing(), DIR_DOWN);
}

TEST_F(CharacterTest, AStepClaimsAFreeCellAndLeaves35Behind)
{
    play({"######", "#@...#", "######"});
    eng::RefPtr<Walker> walker = walkerAt(2, 1);
    // False means that the step did not run into the player. Both cells change at once, before any
    // tick: the old one is marked as being left and the new one is taken.
    EXPECT_FALSE(walker->move(DIR_RIGHT, MOVE));
    EXPECT_EQ(walker->getFacing(), DIR_RIGHT);
    EXPECT_EQ(world->code(2, 1), TILE_ENEMY_LEAVING);
    EXPECT_EQ(world->code(3, 1), TILE_ENEMY);
    // A cell is 59 wide, so at speed 3 a step takes 59 / 3 = 19.67, cut to 19 ticks, after which
    // the old cell is free again.
    world->tick(int(59.f / 3.0f));  // 19 ticks
    EXPECT_EQ(world->code(2, 1), TILE_EMPTY);
    EXPECT_EQ(world->code(3, 1), TILE_ENEMY);
}

TEST_F(CharacterTest, WhereACharacterMayStep)
{
    struct Case {
        int code;
        State state;
        bool movable;
    };
    // The player's two codes depend on the walker's state: they block an idle walker but admit a
    // moving one. Dirt, stone and a cell another enemy is leaving block even a moving one.
    const Case cases[] = {
        {TILE_EMPTY, IDLE, true},          {TILE_MINE, IDLE, true},          {TILE_PLAYER, IDLE, false},
        {TILE_PLAYER_LEAVING, IDLE, false}, {TILE_PLAYER, MOVE, true},        {TILE_PLAYER_LEAVING, MOVE, true},
        {TILE_DIRT, MOVE, false},          {TILE_ENEMY_LEAVING, MOVE, false}, {TILE_STONE, MOVE, false},
    };
    play({"######", "#@...#", "######"});
    eng::RefPtr<Walker> walker = walkerAt(2, 1);
    for (const Case& c : cases) {
        // Only the code is written, so the answer comes from the tile and the state, with no real
        // player or stone in the cell.
        world->setCode(3, 1, c.code);
        walker->changeState(c.state);
        EXPECT_EQ(walker->isMovable(DIR_RIGHT), c.movable) << c.code << " in state " << c.state;
    }
    EXPECT_FALSE(walker->isMovable(DIR_NONE));
}

TEST_F(CharacterTest, SteppingIntoThePlayerExplodesAndThePlayerIsHitATickLater)
{
    play({"######", "#.@..#", "#....#", "######"});
    eng::RefPtr<Walker> walker = walkerAt(3, 1);
    // The return value is true here because the step leads into the player.
    EXPECT_TRUE(walker->move(DIR_LEFT, MOVE));  // the player's cell is not claimed
    world->tick();
    EXPECT_TRUE(walker->isDestroyed());
    // The walker is gone after the first tick, but its blast costs the player a life only on the
    // second.
    EXPECT_EQ(player->getCurrentHp(), 3);
    // Its blast: the 3 x 3 square around its cell, less the wall row above.
    EXPECT_EQ(world->count(ObjectKey::BOOM_CHARACTER_KEY), 6u);
    world->tick();
    EXPECT_EQ(player->getCurrentHp(), 2);
}

TEST_F(CharacterTest, ACellThePlayerIsLeavingIsTakenUnlessThePlayerIsBesideIt)
{
    struct Case {
        const char* what;
        Rows rows;  // the walker steps down from (2, 1) into (2, 2)
        bool explodes;
    };
    // The player stands at (3, 2), to the side of the entered cell, in the first case and at (2,
    // 3), straight below it, in the second. Only the first sets the walker off; in the second it
    // takes the cell.
    const Case cases[] = {
        {"player gone sideways", {"######", "#....#", "#.p@.#", "#....#", "######"}, true},
        {"player gone down", {"######", "#....#", "#.p..#", "#.@..#", "######"}, false},
    };
    for (const Case& c : cases) {
        play(c.rows);
        eng::RefPtr<Walker> walker = walkerAt(2, 1);
        // An idle walker may not enter a cell the player is leaving, so it has to be in MOVE
        // before isMovable is asked.
        walker->changeState(MOVE);
        ASSERT_TRUE(walker->isMovable(DIR_DOWN)) << c.what;
        walker->move(DIR_DOWN, MOVE);
        world->tick();
        EXPECT_EQ(walker->isDestroyed(), c.explodes) << c.what;
        EXPECT_EQ(world->code(2, 2), c.explodes ? TILE_FIRE : TILE_ENEMY) << c.what;
    }
}

TEST_F(CharacterTest, SteppingOntoAMineDestroysTheCharacter)
{
    play({"######", "#@...#", "######"});
    eng::RefPtr<Walker> walker = walkerAt(2, 1);
    // The mine is a tile code only, which shows that the code alone is enough to destroy whoever
    // steps on it.
    world->setCode(3, 1, TILE_MINE);
    walker->move(DIR_RIGHT, MOVE);
    world->tick();
    EXPECT_TRUE(walker->isDestroyed());
    EXPECT_EQ(world->soundTicks("Sound/Effect/cart_1.mp3").size(), 1u);
}

TEST_F(CharacterTest, DestroyingAnEnemyCountsForThePlayerOnce)
{
    struct Case {
        const char* what;
        int diamondsLeft, enemiesLeft;
        int enemiesLeftAfter;
        bool goal;
    };
    // The goal needs both counts at zero: with 2 diamonds to go, killing the last enemy isn't
    // enough. The last case shows that the enemy count stops at zero instead of going negative.
    const Case cases[] = {
        {"the last enemy, no diamonds to go", 0, 1, 0, true},
        {"the last enemy, diamonds to go", 2, 1, 0, false},
        {"one of two enemies", 0, 2, 1, false},
        {"beyond the goal", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        play({"#######", "#@....#", "#######"});
        player->setDiamondsLeft(c.diamondsLeft);
        player->setEnemiesLeft(c.enemiesLeft);
        // Starting from 5 rather than 0 shows that the kill is added to the score, giving 160, and
        // does not replace it.
        player->setScore(5);
        eng::RefPtr<Walker> walker = walkerAt(4, 1);
        walker->destroy();
        // The second call must change nothing: one kill, one score, and one enemy fewer at most.
        walker->destroy();
        EXPECT_EQ(player->getEnemiesDestroyed(), 1) << c.what;
        EXPECT_EQ(player->getScore(), 5 + 155) << c.what;  // a hammer
        EXPECT_EQ(player->getEnemiesLeft(), c.enemiesLeftAfter) << c.what;
        EXPECT_EQ(world->scene->isGoalReached(), c.goal) << c.what;
        // No tick has run since the destruction, so the fire code is written into the cell
        // immediately.
        EXPECT_EQ(world->code(4, 1), TILE_FIRE) << c.what;  // its blast
    }
}

TEST(Character, KillScoresByObjectId)
{
    // Ids 2 to 6 have a score of their own; the neighbours 1 and 7 show that ids outside that
    // range give 0.
    const std::pair<int, int> rows[] = {{2, 200}, {3, 155}, {4, 145}, {5, 140}, {6, 180}, {1, 0}, {7, 0}};
    for (const auto& [id, score] : rows) EXPECT_EQ(BaseCharacter::killScore(id), score) << id;
}

TEST_F(CharacterTest, FireableOnlyWithTwoFreeCellsAhead)
{
    struct Case {
        const char* row;
        bool firable;
    };
    // The walker stands at (2, 1) facing right, so columns 3 and 4 decide. Dirt or wall in either
    // of them is enough to forbid firing.
    const Case cases[] = {{"#@E..#", true}, {"#@E.:#", false}, {"#@E:.#", false}, {"#@E.##", false}};
    for (const Case& c : cases) {
        play({"######", c.row, "######"});
        // The cell's own code is cleared before the walker is put in the place the drawing gave to
        // E.
        world->setCode(2, 1, TILE_EMPTY);
        eng::RefPtr<Walker> walker = walkerAt(2, 1);
        EXPECT_EQ(walker->isFirable(), c.firable) << c.row;
        walker->flip(DIR_LEFT);
        EXPECT_FALSE(walker->isFirable()) << c.row;  // the player is ahead
    }
}

TEST_F(CharacterTest, FrozenLookWhileTheFreezeLasts)
{
    play({"######", "#@...#", "######"});
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back(QUARVO_SOURCE_DIR "/assets/res");  // the game's shaders
    // The path must be added before setShader is called, or the program's sources would not be
    // found.
    files->setSearchPaths(paths);
    eng::RefPtr<Walker> walker = walkerAt(3, 1);
    eng::RefPtr<Walker> other = walkerAt(4, 1);
    walker->setShader();
    other->setShader();
    ASSERT_TRUE(walker->getGLShaderProgram());
    // One program and state for all, so that enemies share a draw call; the tint is each quad's own.
    EXPECT_EQ(walker->getGLShaderProgram(), other->getGLShaderProgram());
    EXPECT_EQ(walker->getGLProgramState(), other->getGLProgramState());
    EXPECT_EQ(walker->getGLProgramState()->getGLProgram(), walker->getGLShaderProgram());
    EXPECT_EQ(queuedBlue(*walker), 1.0f);

    walker->addEffect(CFreezeEffect::create(300).get());
    EXPECT_EQ(queuedBlue(*walker), 0.8f);
    EXPECT_EQ(queuedBlue(*other), 1.0f);
    // The freeze lasts exactly 300 ticks: after 299 the walker is still tinted and its update is
    // off, and the next tick restores both.
    world->tick(299);
    EXPECT_EQ(queuedBlue(*walker), 0.8f);
    EXPECT_FALSE(walker->isUpdateEnabled());
    world->tick();
    EXPECT_EQ(queuedBlue(*walker), 1.0f);
    EXPECT_TRUE(walker->isUpdateEnabled());
}

TEST_F(CharacterTest, WithoutItsProgramACharacterDrawsPlain)
{
    play({"######", "#@...#", "######"});
    // setShader is deliberately not called on this walker, so its quad must still be queued, only
    // without a program.
    eng::RefPtr<Walker> walker = walkerAt(3, 1);
    eng::RenderQueue queue;
    walker->visit(queue, eng::AffineTransform::identity(), 0);
    ASSERT_EQ(queue.quads().size(), 1u);
    EXPECT_EQ(queue.quads()[0].program, nullptr);
    EXPECT_EQ(player->getGLShaderProgram(), nullptr);  // the player never gets one
}

} // namespace
