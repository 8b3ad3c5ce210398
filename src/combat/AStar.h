#pragma once

#include "src/combat/CNode.h"

#include <vector>

using NodeList = std::vector<eng::RefPtr<CNode>>;

// A shortest path over the tile grid, in steps, through empty cells and
// cells held or being left by characters, inside a square window.
class AStar {
public:
    // The path from `goal` back to `start` (the goal's node first), searched
    // within `limit` cells of the start; empty when the goal can't be
    // reached inside that window.
    static NodeList calculatePath(const eng::Vec2& start, const eng::Vec2& goal, int limit);
    static float getEuclideDistance(const eng::Vec2& a, const eng::Vec2& b);
    // Inside the bounds (inclusive) and on a cell a character may cross.
    static bool canWalkHere(float x, float y, int minX, int maxX, int minY, int maxY);
    // The walkable neighbours: up, right, down, left.
    static std::vector<eng::Vec2> neighbours(const eng::Vec2& cell, int minX, int maxX, int minY, int maxY);
    static bool isExist(const NodeList& list, const eng::Vec2& cell);
};
