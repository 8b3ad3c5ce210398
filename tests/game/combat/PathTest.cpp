#include "tests/game/support/PlaygroundSupport.h"
#include "src/combat/AStar.h"
#include "src/combat/PointInTriangle.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

namespace {

std::vector<eng::Vec2> cellsOf(const NodeList& path)
{
    std::vector<eng::Vec2> cells;
    for (const eng::RefPtr<CNode>& node : path) cells.push_back(node->getCell());
    return cells;
}

TEST(AStar, AShortestPathThroughOpenCellsGoalFirst)
{
    // Dirt, walls and a stone block the straight way; enemies and cells
    // being left do not.
    auto world = Playground::build({
        "##########",
        "#@...:...#",
        "#.##.#.#.#",
        "#..E.e..o#",
        "#.#:#..#.#",
        "#........#",
        "##########",
    });
    ASSERT_TRUE(world);
    const eng::Vec2 start(1.f, 1.f), goal(8.f, 1.f);
    const NodeList path = AStar::calculatePath(start, goal, 7);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front()->getCell(), goal);
    EXPECT_EQ(path.back()->getCell(), start);
    EXPECT_EQ(path.back()->getParent(), nullptr);
    // Round the dirt: down past the cell being left and up again, 11 steps.
    EXPECT_EQ(path.size(), 12u);
    for (size_t i = 0; i < path.size(); ++i) {
        const eng::Vec2 cell = path[i]->getCell();
        const int code = world->code(int(cell.x), int(cell.y));
        EXPECT_TRUE(code == TILE_EMPTY || code == TILE_ENEMY || code == TILE_PLAYER || code == TILE_ENEMY_LEAVING)
            << cell.x << "," << cell.y << " holds " << code;
        EXPECT_EQ(path[i]->getGCost(), int(path.size() - 1 - i));
        if (i + 1 < path.size()) {
            const eng::Vec2 d = cell - path[i + 1]->getCell();
            EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 1.f);
            EXPECT_EQ(path[i]->getParent(), path[i + 1].get());
        }
    }
    // The same search again finds the same path.
    EXPECT_EQ(cellsOf(AStar::calculatePath(start, goal, 7)), cellsOf(path));
}

TEST(AStar, AmongShortestPathsTheNeighbourOrderDecides)
{
    // Open ground: up, right, down, left, the earliest node winning ties.
    auto world = Playground::build({"#######", "#.....#", "#.....#", "#.....#", "#@....#", "#######"});
    ASSERT_TRUE(world);
    const NodeList path = AStar::calculatePath({1.f, 4.f}, {4.f, 1.f}, 5);
    const std::vector<eng::Vec2> expected = {{4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 4}};
    EXPECT_EQ(cellsOf(path), expected);
}

TEST(AStar, NothingOutsideTheWindowIsSearched)
{
    // The only way round leaves a window of 2 cells around the start.
    auto world =
        Playground::build({"##########", "#@.#...#.#", "##.#.#.#.#", "##.#.#.#.#", "##...#.#.#", "##########"});
    ASSERT_TRUE(world);
    EXPECT_TRUE(AStar::calculatePath({2.f, 1.f}, {4.f, 1.f}, 2).empty());
    EXPECT_EQ(AStar::calculatePath({2.f, 1.f}, {4.f, 1.f}, 3).size(), 9u);
    // Walled off altogether.
    EXPECT_TRUE(AStar::calculatePath({2.f, 1.f}, {8.f, 2.f}, 5).empty());
    // Start and goal in one cell: the path is that cell alone.
    EXPECT_EQ(cellsOf(AStar::calculatePath({2.f, 1.f}, {2.f, 1.f}, 5)), (std::vector<eng::Vec2>{{2, 1}}));

    EXPECT_FALSE(AStar::canWalkHere(2.f, 1.f, 3, 5, 0, 5));  // left of the window
    EXPECT_FALSE(AStar::canWalkHere(-1.f, 1.f, -5, 5, -5, 5));  // off the map
    EXPECT_TRUE(AStar::canWalkHere(2.f, 1.f, 2, 2, 1, 1));  // bounds inclusive
    const std::vector<eng::Vec2> around = {{2, 2}, {1, 1}};  // down, then left
    EXPECT_EQ(AStar::neighbours({2.f, 1.f}, 0, 9, 0, 5), around);
}

TEST(AStar, DistanceAndTruncatedCosts)
{
    EXPECT_FLOAT_EQ(AStar::getEuclideDistance({0.f, 0.f}, {3.f, 4.f}), 5.f);
    EXPECT_FLOAT_EQ(AStar::getEuclideDistance({1.f, 2.f}, {6.f, 3.f}), std::sqrt(26.f));
    auto world = Playground::build({"#######", "#@....#", "#######"});
    const NodeList path = AStar::calculatePath({1.f, 1.f}, {4.f, 1.f}, 5);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.back()->getHCost(), 3);
    EXPECT_EQ(path.back()->getFCost(), 3);
    EXPECT_EQ(path.front()->getFCost(), 3);
}

TEST(PointInTriangle, CornersAndEdgesAreInsideWhateverTheWinding)
{
    const eng::Vec2 a(0.f, 0.f), b(10.f, 0.f), c(0.f, 10.f);
    struct Case {
        eng::Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{2.f, 2.f}, true},  {{0.f, 0.f}, true},   {{10.f, 0.f}, true},  {{0.f, 10.f}, true},
        {{5.f, 0.f}, true},  {{0.f, 5.f}, true},   {{5.f, 5.f}, true},   {{6.f, 6.f}, false},
        {{-1.f, 2.f}, false}, {{2.f, -0.5f}, false}, {{11.f, 0.f}, false}, {{20.f, -10.f}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(PointInTriangle::checkPoint(k.p, a, b, c), k.inside) << k.p.x << "," << k.p.y;
        EXPECT_EQ(PointInTriangle::checkPoint(k.p, a, c, b), k.inside) << k.p.x << "," << k.p.y << " reversed";
    }
    EXPECT_FLOAT_EQ(PointInTriangle::sign({2.f, 2.f}, a, b), 20.f);
}

} // namespace
