#include "tests/game/support/PlaygroundSupport.h"
#include "src/combat/BaseBomb.h"
#include "src/combat/BigBang.h"
#include "src/combat/BomSpikes.h"
#include "src/combat/BumBum.h"
#include "src/combat/EffectDrill.h"
#include "src/combat/SkillLayer.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/Stone.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The fixture explosions have 5 frames at 5 ticks a frame: the cell is
// freed 10 ticks after the start and the animation ends after 25.
constexpr unsigned FREED_AFTER = 10;
constexpr unsigned BURNS_FOR = 25;

const eng::Vec2 ONE_CELL[1] = {{0, 0}};

// Rows of a 5 x 5 window: '.' open, '#' closed; read back 'X' for reached.
BigBang::Window windowOf(const Rows& rows)
{
    BigBang::Window window;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) window[size_t(c)][size_t(r)] = rows[size_t(r)][size_t(c)] == '.' ? 0 : 1;
    return window;
}

TEST(Explosion, TheFloodFillReachesOpenCellsConnectedToTheCentre)
{
    struct Case {
        const char* what;
        Rows window;
        Rows reached;
    };
    const Case cases[] = {
        {"all open", {".....", ".....", ".....", ".....", "....."},
         {"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"}},
        {"a wall cuts off the right", {"##.##", "#.#..", "#..#.", "#.#..", "#####"},
         {"##.##", "#X#..", "#XX#.", "#X#..", "#####"}},
        {"diagonal neighbours are not connected", {"#####", "#.###", "##.##", "###.#", "#####"},
         {"#####", "#.###", "##X##", "###.#", "#####"}},
        {"a closed centre still tries its neighbours", {"#####", "##.##", "#.#.#", "##.##", "#####"},
         {"#####", "##X##", "#X#X#", "##X##", "#####"}},
        {"around a corner and back up", {"....#", "###.#", "#...#", "#.###", "#...."},
         {"XXXX#", "###X#", "#XXX#", "#X###", "#XXXX"}},
    };
    for (const Case& c : cases) {
        BigBang::Window window = windowOf(c.window);
        eng::RefPtr<BigBang> bang = BigBang::create();
        bang->loangBum(window, 2, 2);
        Rows reached = c.window;
        for (const eng::Vec2& cell : bang->getReachedCells()) reached[size_t(cell.y)][size_t(cell.x)] = 'X';
        EXPECT_EQ(reached, c.reached) << c.what;
        // Each cell once.
        std::set<std::pair<float, float>> unique;
        for (const eng::Vec2& cell : bang->getReachedCells()) unique.insert({cell.x, cell.y});
        EXPECT_EQ(unique.size(), bang->getReachedCells().size()) << c.what;
    }
}

TEST(Explosion, BlastsStopAtWallsAndSpareTheMapEdgeTheDoorAndBurningCells)
{
    struct Case {
        const char* what;
        Rows before;
        int column, row;
        std::span<const eng::Vec2> pattern;
        Rows after;
    };
    const Case cases[] = {
        {"3 x 3 beside a wall",
         {"#######", "#..#..#", "#..#..#", "#..#.@#", "#######"}, 2, 2, BaseBomb::NINE_CELLS,
         {"#######", "#FF#..#", "#FF#..#", "#FF#.@#", "#######"}},
        {"time bomb: no cell beyond a wall",
         {"########", "#..#...#", "#..#...#", "#.##...#", "#......#", "#....#@#", "########"}, 4, 2,
         BaseBomb::THIRTEEN_CELLS,
         {"########", "#..#FF.#", "#..#FFF#", "#.##FF.#", "#...F..#", "#....#@#", "########"}},
        {"time bomb: all four far cells when open",
         {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#####@#"}, 3, 3,
         BaseBomb::THIRTEEN_CELLS,
         {"#######", "#..F..#", "#.FFF.#", "#FFFFF#", "#.FFF.#", "#..F..#", "#####@#"}},
        {"top-left corner: never column 0 or row 0",
         {"......", "......", "......", "...#@#"}, 1, 1, BaseBomb::NINE_CELLS,
         {"......", ".FF...", ".FF...", "...#@#"}},
        {"breakable walls and dirt burn, the door and fire don't",
         {"#######", "#:x.#.#", "#DoF#.#", "#...#@#", "#######"}, 2, 2, BaseBomb::NINE_CELLS,
         {"#######", "#FFF#.#", "#DFF#.#", "#FFF#@#", "#######"}},
    };
    for (const Case& c : cases) {
        auto world = Playground::build(c.before);
        ASSERT_TRUE(world) << c.what;
        const size_t fires = [&] {
            size_t n = 0;
            for (const std::string& row : c.before) n += size_t(std::count(row.begin(), row.end(), 'F'));
            return n;
        }();
        world->explode(c.column, c.row, c.pattern, AnimationKey::BOOM_TIME_BOMB_KEY);
        EXPECT_EQ(world->rows(), c.after) << c.what;
        size_t burning = 0;
        for (const std::string& row : c.after) burning += size_t(std::count(row.begin(), row.end(), 'F'));
        EXPECT_EQ(world->count(ObjectKey::BOOM_TIME_BOMB_KEY), burning - fires) << c.what;
    }
}

TEST(Explosion, AnExplosionBurnsWhatIsOnItsCellOneTickLaterAndFreesTheCellAtFortyPercent)
{
    auto world = Playground::build({
        "#######",
        "#..o..#",
        "#.....#",
        "#.o.o:#",
        "#:::::#",
        "#####@#",
    });
    ASSERT_TRUE(world);
    auto above = world->at<Stone>(3, 1);
    auto inside = world->at<Stone>(2, 3);
    auto beside = world->at<Stone>(4, 3);
    const unsigned start = world->loop();
    world->explode(3, 2, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
    world->explode(2, 3, ONE_CELL, AnimationKey::BOOM_MINE_KEY);
    auto fire = world->at<BumBum>(3, 2);
    ASSERT_NE(fire, nullptr);
    world->tick();  // the tick it was placed in
    EXPECT_FALSE(inside->isDestroyed());
    world->tick();
    EXPECT_TRUE(inside->isDestroyed());
    EXPECT_FALSE(beside->isDestroyed());
    EXPECT_TRUE(fire->isBoomed());

    world->tick(int(start + FREED_AFTER) - int(world->loop()));
    EXPECT_EQ(world->code(3, 2), TILE_FIRE);
    world->tick();
    EXPECT_EQ(world->code(3, 2), TILE_EMPTY);
    EXPECT_EQ(above->getState(), IDLE);
    // The stone above may fall in while the fire still burns.
    world->tick();
    EXPECT_EQ(above->getState(), FALL);
    EXPECT_EQ(world->at<BumBum>(3, 2).get(), fire.get());
    world->tick(int(start + BURNS_FOR) - int(world->loop()));
    EXPECT_EQ(world->count(ObjectKey::BOOM_BOMB_KEY), 1u);
    world->tick();
    EXPECT_EQ(world->count(ObjectKey::BOOM_BOMB_KEY), 0u);
}

TEST(Explosion, TheCellIsFreedAtFortyPercentOfTheAnimationWhateverItsLength)
{
    struct Case {
        int frames, speed;
        unsigned freedAfter;  // 0.4 of frames x speed, rounded up to a tick
    };
    const Case cases[] = {{5, 5, 10}, {3, 5, 6}, {2, 5, 4}, {1, 5, 2}, {3, 4, 5}};
    useWorldFixtures();
    CAnimation* burning = AnimationManager::getInstance()->getAnimations(AnimationKey::BOOM_BOMB_KEY)[0].get();
    // The store is shared by every test: its timing goes back however this one ends.
    struct TimingRestorer {
        CAnimation* animation;
        int32_t frames = animation->getTotalFrame(), speed = animation->getAnimSpeed();
        ~TimingRestorer()
        {
            animation->setTotalFrame(frames);
            animation->setAnimSpeed(speed);
        }
    } restorer{burning};
    for (const Case& c : cases) {
        auto world = Playground::build({"#####", "#...#", "###@#"});
        ASSERT_TRUE(world);
        burning->setTotalFrame(c.frames);
        burning->setAnimSpeed(c.speed);
        const unsigned start = world->loop();
        world->explode(2, 1, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
        world->tick(int(c.freedAfter));
        EXPECT_EQ(world->code(2, 1), TILE_FIRE) << c.frames << " x " << c.speed;
        world->tick();
        EXPECT_EQ(world->code(2, 1), TILE_EMPTY) << c.frames << " x " << c.speed;
        EXPECT_EQ(world->loop(), start + c.freedAfter + 1);
        world->tick(c.frames * c.speed);
        EXPECT_EQ(world->count(ObjectKey::BOOM_BOMB_KEY), 0u) << c.frames << " x " << c.speed;
    }
}

TEST(Explosion, AFadingExplosionLeavesACellTakenFromItAlone)
{
    // The stone under the blast starts to fall out through the fire in the
    // tick the cell below is freed and burns there; the cell stays the
    // fire's until its freeing tick, and the stone above then starts into it
    // while the fire still burns.
    auto world = Playground::build({
        "#####",
        "##o##",
        "##o##",
        "##:##",
        "##:##",
        "###@#",
    });
    ASSERT_TRUE(world);
    auto above = world->at<Stone>(2, 1);
    auto under = world->at<Stone>(2, 2);
    world->setCode(2, 3, TILE_EMPTY);
    world->explode(2, 2, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
    world->tick(2);
    EXPECT_TRUE(under->isDestroyed());
    EXPECT_EQ(world->code(2, 2), TILE_FIRE);
    world->tick(int(FREED_AFTER));
    EXPECT_EQ(above->getState(), FALL);
    // The cell the stone is falling into still holds it.
    EXPECT_EQ(world->code(2, 2), TILE_STONE);
}

TEST(Explosion, AnExplosionDestroysExplosionsOfOtherKindsOnItsCellButNotItsOwnKind)
{
    const AnimationKey* kinds[] = {&AnimationKey::BOOM_BOMB_KEY, &AnimationKey::BOOM_CHARACTER_KEY,
                                   &AnimationKey::BOOM_MINE_KEY, &AnimationKey::BOOM_TIME_BOMB_KEY};
    for (const AnimationKey* first : kinds)
        for (const AnimationKey* second : kinds) {
            auto world = Playground::build({"#####", "#...#", "###@#"});
            ASSERT_TRUE(world);
            world->explode(2, 1, ONE_CELL, *first);
            auto fading = world->at<BumBum>(2, 1);
            world->tick(int(FREED_AFTER) + 1);
            ASSERT_EQ(world->code(2, 1), TILE_EMPTY);
            world->explode(2, 1, ONE_CELL, *second);
            world->tick(2);
            const bool sameKind = first == second;
            EXPECT_EQ(fading->isDestroyed(), !sameKind) << first->getObjectId() << " then " << second->getObjectId();
        }
}

TEST(Explosion, ExplosionsChainThroughTheBombsTheyReach)
{
    auto world = Playground::build({
        "#########",
        "#.......#",
        "#.mmmm..#",
        "#.......#",
        "#######@#",
    });
    ASSERT_TRUE(world);
    std::vector<eng::RefPtr<BomSpikes>> mines;
    for (int column = 2; column <= 5; ++column) mines.push_back(world->at<BomSpikes>(column, 2));
    world->explode(2, 2, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
    world->tick();
    // Each mine goes off one tick after the blast before it reached it.
    for (size_t i = 0; i < mines.size(); ++i) {
        world->tick();
        EXPECT_TRUE(mines[i]->isDestroyed()) << i;
        if (i + 1 < mines.size()) {
            EXPECT_FALSE(mines[i + 1]->isDestroyed()) << i;
        }
        // Never two explosions on one cell.
        std::set<std::pair<float, float>> cells;
        size_t fires = 0;
        for (const ObjectKey* kind : {&ObjectKey::BOOM_BOMB_KEY, &ObjectKey::BOOM_MINE_KEY})
            for (const eng::RefPtr<DataObject>& fire : world->scene->getObjectList(kind->getObjectCode())) {
                cells.insert({fire->getPositionX(), fire->getPositionY()});
                ++fires;
            }
        EXPECT_EQ(cells.size(), fires) << i;
    }
    EXPECT_EQ(world->rows(), (Rows{"#########", "#FFFFFF.#", "#FFFFFF.#", "#FFFFFF.#", "#######@#"}));
}

TEST(Explosion, AtMostOneExplosionSoundStartsEveryThreeTicks)
{
    auto world = Playground::build({"#####", "#...#", "###@#"});
    ASSERT_TRUE(world);
    const std::multiset<unsigned> starts = {0, 0, 1, 2, 3, 3, 5, 7, 9};
    for (unsigned tick = 0; tick < 10; ++tick) {
        for (size_t n = starts.count(tick); n > 0; --n) world->explode(2, 1, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
        world->tick();
    }
    EXPECT_EQ(world->soundTicks("Sound/Effect/bomb_2.mp3"), (std::vector<uint64_t>{0, 3, 7}));
}

TEST(Explosion, EachKindHasItsSound)
{
    struct Case {
        const AnimationKey* key;
        const char* sound;
    };
    for (const Case& c : {Case{&AnimationKey::BOOM_BOMB_KEY, "Sound/Effect/bomb_2.mp3"},
                          Case{&AnimationKey::BOOM_CHARACTER_KEY, "Sound/Effect/bomb_2.mp3"},
                          Case{&AnimationKey::BOOM_TIME_BOMB_KEY, "Sound/Effect/itemuse_dynomite_3.mp3"},
                          Case{&AnimationKey::BOOM_MINE_KEY, "Sound/Effect/itemuse_rocket_2.mp3"}}) {
        auto world = Playground::build({"#####", "#...#", "###@#"});
        ASSERT_TRUE(world);
        world->explode(2, 1, ONE_CELL, *c.key);
        const auto played = world->audio->eventsOf(eng::AudioEvent::Kind::PlayEffect);
        ASSERT_EQ(played.size(), 1u) << c.sound;
        EXPECT_EQ(played[0].file, c.sound);
        EXPECT_FALSE(played[0].loop);
    }
}

TEST(Explosion, ExplosionsShakeTheScreenOnce)
{
    auto world = Playground::build({"#####", "#...#", "#...#", "###@#"});
    ASSERT_TRUE(world);
    EXPECT_FALSE(world->scene->isShaking());
    world->explode(2, 1, BaseBomb::NINE_CELLS, AnimationKey::BOOM_BOMB_KEY);
    world->explode(2, 2, BaseBomb::NINE_CELLS, AnimationKey::BOOM_MINE_KEY);
    EXPECT_TRUE(world->scene->isShaking());
    EXPECT_EQ(world->scene->getNumberOfRunningActions(), 1u);
}

TEST(Explosion, TheDigEffectLeavesWhenItsAnimationHasPlayed)
{
    auto world = Playground::build({"#####", "#...#", "###@#"});
    ASSERT_TRUE(world);
    eng::RefPtr<EffectDrill> effect = EffectDrill::createWithKey(AnimationKey(ObjectKey::EFFECT_LAND_KEY, 1));
    ASSERT_TRUE(effect);
    effect->playAnim(DIR_DOWN - 1);
    world->scene->addObject(effect.get(), -1);
    const CAnimation* played = effect->getAnimation();
    const int ticks = played->getTotalFrame() * played->getAnimSpeed() * played->getRepeatTime();
    world->tick(ticks);
    EXPECT_FALSE(effect->isDestroyed());
    world->tick();
    EXPECT_TRUE(effect->isDestroyed());
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_TRUE(world->scene->getObjectList(0).empty());
}

// A time bomb goes off in the last tick of a stone's fall out of a cell of
// its blast: the stone's tidy-up leaves the fire on the cell, and the player
// beside can't drive into it.
TEST(Explosion, AFallingStonesTidyUpLeavesAFirePlacedInTheLastTickOfItsMove)
{
    auto world = Playground::build({
        "#########",
        "#..:::..#",
        "#...o...#",
        "#.t.@...#",
        "#.......#",
        "#:::::::#",
        "#########",
    });
    ASSERT_TRUE(world);
    const int frames = AnimationManager::getInstance()->getAnimations(AnimationKey::BOMB_TIME_KEY)[0]->getTotalFrame();
    const int goesOff = 15 * frames;
    // Once the player has stepped aside the stone falls two cells, the
    // second ending in the tick the bomb goes off.
    const int stepAside = goesOff - 3 * 17 + 2;
    ASSERT_GE(stepAside, 0);
    world->tick(stepAside);
    world->player->executeControl(DIR_RIGHT);
    world->tick(goesOff + 1 - stepAside);
    EXPECT_EQ(world->rows()[3], "#FFFF@..#");
    EXPECT_EQ(world->rows()[4], "#FFFo...#");
    world->tick();
    world->player->executeControl(DIR_LEFT);
    world->tick(2);
    EXPECT_EQ(world->code(4, 3), TILE_FIRE);
    EXPECT_EQ(world->player->getMatrixPos(), eng::Vec2(5.f, 3.f));
    EXPECT_EQ(world->player->getCurrentHp(), 3);
    EXPECT_TRUE(world->checkGrid);
}

// The player starts a move out of a cell that caught fire this tick or the
// last: the cell stays the fire's, so the blast of the hit player leaves it
// alone and it is freed at its own time.
TEST(Explosion, APlayerLeavingABurningCellLeavesItToTheFire)
{
    for (const int waited : {0, 1}) {
        auto world = Playground::build({"#####", "#@..#", "#...#", "#####"});
        ASSERT_TRUE(world);
        const unsigned start = world->loop();
        world->explode(1, 1, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
        world->tick(waited);
        world->player->executeControl(DIR_RIGHT);
        world->tick(2 - waited);
        EXPECT_EQ(world->player->getCurrentHp(), 2) << waited;
        // The player's own blast: the cells around it but the burning one.
        EXPECT_EQ(world->count(ObjectKey::BOOM_CHARACTER_KEY), 3u) << waited;
        world->tick(int(start + FREED_AFTER) - int(world->loop()));
        EXPECT_EQ(world->code(1, 1), TILE_FIRE) << waited;
        // The hit snapped him back into the cell: it is his again.
        world->tick();
        EXPECT_EQ(world->code(1, 1), TILE_PLAYER) << waited;
        EXPECT_TRUE(world->checkGrid) << waited;
    }
}

// The fire of a blast the player outlived goes out in his cell and around
// it in the same tick: his cell is his at once, so a bomb he drops above
// himself right then rests on him instead of falling through him.
TEST(Explosion, AFireGoingOutWhereThePlayerStandsLeavesHisCodeThere)
{
    MapData goal;
    goal.fuel = 100.f;
    goal.bomb = 1;
    auto world = Playground::build({"#####", "#...#", "#.@.#", "#...#", "#####"}, goal);
    ASSERT_TRUE(world);
    world->player->flip(DIR_UP);
    world->explode(2, 2, BaseBomb::NINE_CELLS, AnimationKey::BOOM_BOMB_KEY);
    for (unsigned i = 0; i <= FREED_AFTER && world->code(2, 2) == TILE_FIRE; ++i) world->tick();
    EXPECT_EQ(world->player->getCurrentHp(), 2);
    EXPECT_EQ(world->code(2, 2), TILE_PLAYER);
    EXPECT_EQ(world->code(2, 1), TILE_EMPTY);

    world->scene->getSkillLayer()->press(Weapon::BOMB);
    ASSERT_EQ(world->code(2, 1), TILE_BOMB);
    world->tick(40);
    EXPECT_EQ(world->code(2, 1), TILE_BOMB);
    EXPECT_EQ(world->code(2, 2), TILE_PLAYER);
    EXPECT_EQ(world->player->getCurrentHp(), 2);
    EXPECT_TRUE(world->checkGrid);
}

// A player who walks off while the fire burns is still half in the cell
// when it goes out: it reads as the cell he is leaving until his move ends.
// (An older fire beside him, which his own blast passed over, has gone out
// first and let him through.)
TEST(Explosion, AFireGoingOutInACellThePlayerIsLeavingMarksItSo)
{
    auto world = Playground::build({"#####", "#...#", "#.@.#", "#...#", "#####"});
    ASSERT_TRUE(world);
    world->explode(3, 2, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
    world->tick(5);
    const unsigned start = world->loop();
    world->explode(2, 2, ONE_CELL, AnimationKey::BOOM_BOMB_KEY);
    world->tick(int(FREED_AFTER) - 4);
    ASSERT_EQ(world->player->getCurrentHp(), 2);
    ASSERT_EQ(world->code(3, 2), TILE_EMPTY);
    world->player->executeControl(DIR_RIGHT);
    world->tick(int(start + FREED_AFTER) - int(world->loop()) + 1);
    EXPECT_EQ(world->code(2, 2), TILE_PLAYER_LEAVING);
    EXPECT_EQ(world->code(3, 2), TILE_PLAYER);
    world->tick(17);
    EXPECT_EQ(world->code(2, 2), TILE_EMPTY);
    EXPECT_EQ(world->code(3, 2), TILE_PLAYER);
    EXPECT_TRUE(world->checkGrid);
}

} // namespace
