/*
 * Runs an A* search over the current world's tile grid. calculatePath takes the cheapest open
 * node, closes its cell and opens the neighbours that canWalkHere accepts. Each node points back
 * to its parent, and following those links from the goal gives the path.
 */
#include "src/combat/AStar.h"

#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <cmath>

float AStar::getEuclideDistance(const eng::Vec2& a, const eng::Vec2& b)
{
    const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
    return float(std::sqrt(dx * dx + dy * dy));
}

bool AStar::canWalkHere(float x, float y, int minX, int maxX, int minY, int maxY)
{
    if (x < float(minX) || x > float(maxX) || y < float(minY) || y > float(maxY)) return false;
    switch (World::current()->getTileMap()->getIdTile(eng::Vec2(x, y))) {
    case TILE_EMPTY:
    case TILE_ENEMY:
    case TILE_PLAYER:
    case TILE_ENEMY_LEAVING:
    case TILE_PLAYER_LEAVING: return true;
    default: return false;
    }
}

std::vector<eng::Vec2> AStar::neighbours(const eng::Vec2& cell, int minX, int maxX, int minY, int maxY)
{
    std::vector<eng::Vec2> found;
    found.reserve(4);
    for (const eng::Vec2 step : {eng::Vec2(0.f, -1.f), eng::Vec2(1.f, 0.f), eng::Vec2(0.f, 1.f), eng::Vec2(-1.f, 0.f)}) {
        const eng::Vec2 next = cell + step;
        if (canWalkHere(next.x, next.y, minX, maxX, minY, maxY)) found.push_back(next);
    }
    return found;
}

bool AStar::isExist(const NodeList& list, const eng::Vec2& cell)
{
    for (const eng::RefPtr<CNode>& node : list)
        if (node->getCell() == cell) return true;
    return false;
}

// The goal is entered only as a neighbour, so unless it is the start it must be walkable itself;
// the start is not checked.
NodeList AStar::calculatePath(const eng::Vec2& start, const eng::Vec2& goal, int limit)
{
    const int minX = int(start.x - float(limit)), maxX = int(start.x + float(limit));
    const int minY = int(start.y - float(limit)), maxY = int(start.y + float(limit));

    eng::RefPtr<CNode> first = CNode::create(nullptr, start);
    // The estimate is the straight-line distance cut to a whole number: 2 columns and 1 row away
    // gives 2, while the walk takes 3 steps. It never exceeds the true count, which keeps the path
    // found a shortest one.
    first->setHCost(int(getEuclideDistance(start, goal)));
    first->setFCost(first->getHCost());
    NodeList open{first};
    NodeList closed;

    while (!open.empty()) {
        // The cheapest; among equal costs the one added first.
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (open[i]->getFCost() < open[best]->getFCost()) best = i;
        eng::RefPtr<CNode> node = open[best];
        // erase keeps the order of the rest, which the tie rule above depends on.
        open.erase(open.begin() + std::ptrdiff_t(best));
        // A cell can be opened several times before it is closed; only its cheapest copy counts.
        if (isExist(closed, node->getCell())) continue;

        if (node->getCell() == goal) {
            NodeList path;
            // Parents are plain pointers, so the path takes a reference to every node before the
            // lists go.
            for (CNode* step = node.get(); step; step = step->getParent()) path.emplace_back(step);
            return path;
        }
        closed.push_back(node);

        for (const eng::Vec2& cell : neighbours(node->getCell(), minX, maxX, minY, maxY)) {
            if (isExist(closed, cell)) continue;
            eng::RefPtr<CNode> next = CNode::create(node.get(), cell);
            next->setGCost(node->getGCost() + 1);
            next->setHCost(int(getEuclideDistance(cell, goal)));
            next->setFCost(next->getGCost() + next->getHCost());
            open.push_back(next);
        }
    }
    return {};
}
