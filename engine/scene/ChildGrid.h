#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

// The children of one node filed by the square cell of their position (in
// the node's space), so that drawing visits only those near what can be
// seen. A child qualifies for a cell when it has no children of its own,
// draws within its content box, and no point of that box, scaled, lies
// further than `reach` from its position; every other child is kept apart
// and always visited. The node refiles a child whenever its size, scale,
// anchor or children change; a child moved out of its cell is refiled at
// the next look for children near an area, so that moves between drawings
// cost no filing.
class ChildGrid {
public:
    // Where a child is filed: the cell of its position, and whether it is
    // kept apart.
    struct Filing {
        float column = 0.f, row = 0.f;  // of the cell; NaN beyond the grid's range
        bool apart = false;
        bool moved = false;  // out of the cell, not yet refiled
    };

    ChildGrid(float cellSize, float reach);
    ChildGrid(const ChildGrid&) = delete;
    ChildGrid& operator=(const ChildGrid&) = delete;

    void add(Node* child);
    void remove(Node* child);
    // Whether a child filed so still belongs there at `position`: what a
    // move checks before filing the child again.
    bool keeps(const Filing& filing, const Vec2& position) const
    {
        const float column = position.x * perCell_, row = position.y * perCell_;
        return column >= filing.column && column < filing.column + 1.f && row >= filing.row &&
               row < filing.row + 1.f;
    }
    void refile(Node* child);
    // After a move that the filing no longer keeps, once until refiled.
    void moved(Node* child);
    // After a change of size, scale, anchor or children.
    void resized(Node* child);
    // The children whose drawing may meet `area` (node space), in drawing
    // order (z, then arrival). The list lives until the next call.
    const std::vector<Node*>& childrenNear(const Rect& area);

private:
    // The grid's range in cells either way: cell numbers and their
    // successors stay exact floats.
    static constexpr float LIMIT = 1e7f;
    // Files `filing` under the cell of a point; false (and NaN column and
    // row) for a point beyond the grid's range.
    bool placeIn(const Vec2& point, Filing& filing) const;
    static int64_t cellKey(int64_t column, int64_t row) { return int64_t(uint64_t(column) << 32) | (row & 0xffffffff); }
    bool fitsCell(const Node& child) const;
    // Refiles the children moved since the last call.
    void fileMoved();

    float perCell_;  // cells per point
    float reach_;
    std::unordered_map<int64_t, std::vector<Node*>> cells_;
    std::vector<Node*> apart_;
    std::vector<Node*> moved_;
    std::vector<Node*> near_;
};

} // namespace eng
