/*
 * Files child nodes by the square cell of their position, so that a query for an area looks at a
 * few cells instead of every child. add sorts a child into a cell or into the list of those kept
 * apart, and remove finds it again through the Filing stored in the child itself, not through its
 * current position. A move only marks the child and queues it; childrenNear refiles the queue
 * first, then gathers and sorts the candidates. The lists hold plain pointers, so a child must be
 * removed before it is destroyed.
 */
#include "engine/scene/ChildGrid.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

void erase(std::vector<Node*>& nodes, Node* node)
{
    auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it != nodes.end()) nodes.erase(it);
}

// The integer at or below x, for |x| < 2^31.
float floorOf(float x)
{
    // The cast rounds towards zero, so negatives need the step down: -2.5 becomes -2, which is
    // above x, and the result is -3.
    const float i = float(int64_t(x));
    return i > x ? i - 1.f : i;
}

} // namespace

ChildGrid::ChildGrid(float cellSize, float reach) : perCell_(1.f / cellSize), reach_(reach) {}

bool ChildGrid::placeIn(const Vec2& point, Filing& filing) const
{
    const float column = point.x * perCell_, row = point.y * perCell_;
    // Written as a negated test so that a NaN position fails it too. The NaN cell then makes every
    // comparison in keeps() false.
    if (!(std::fabs(column) < LIMIT && std::fabs(row) < LIMIT)) {
        filing.column = filing.row = std::numeric_limits<float>::quiet_NaN();
        return false;
    }
    filing.column = floorOf(column);
    filing.row = floorOf(row);
    return true;
}

bool ChildGrid::fitsCell(const Node& child) const
{
    if (!child.children_.empty() || !child.drawsWithinContentBox()) return false;
    // The position stands for the anchor point (the origin when the anchor
    // is ignored); rotation keeps distances, scale stretches them.
    const Size& size = child.contentSize_;
    const Vec2 pivot = child.ignoreAnchor_ ? Vec2() : child.getAnchorPointInPoints();
    const float far_x = std::max(std::fabs(pivot.x), std::fabs(size.width - pivot.x));
    const float far_y = std::max(std::fabs(pivot.y), std::fabs(size.height - pivot.y));
    const float scale = std::max(std::fabs(child.scaleX_), std::fabs(child.scaleY_));
    // A 40x20 box anchored at its centre has corners 20 and 10 away, so far2 is 500 and a reach of
    // 23 (529) holds it; at scale 2 it is 2000 and does not. Taking the larger scale for both axes
    // can only overstate the distance.
    const float far2 = scale * scale * (far_x * far_x + far_y * far_y);
    return far2 <= reach_ * reach_;
}

void ChildGrid::add(Node* child)
{
    Filing& filing = child->gridFiling_;
    // A mark left by a grid dropped since means nothing here.
    filing.moved = false;
    // placeIn runs first so that the cell is recorded even for a child that is then kept apart.
    filing.apart = !placeIn(child->position_, filing) || !fitsCell(*child);
    if (filing.apart)
        apart_.push_back(child);
    else
        cells_[cellKey(int64_t(filing.column), int64_t(filing.row))].push_back(child);
}

void ChildGrid::remove(Node* child)
{
    Filing& filing = child->gridFiling_;
    if (filing.moved) {
        filing.moved = false;
        erase(moved_, child);
    }
    if (filing.apart) {
        erase(apart_, child);
        return;
    }
    // An emptied cell stays, with its room: moves to and fro allocate nothing.
    auto it = cells_.find(cellKey(int64_t(filing.column), int64_t(filing.row)));
    if (it != cells_.end()) erase(it->second, child);
}

void ChildGrid::resized(Node* child)
{
    // Equality means the filing is out of date: the child fits but is apart, or no longer fits but
    // sits in a cell.
    if (fitsCell(*child) == child->gridFiling_.apart) refile(child);
}

void ChildGrid::refile(Node* child)
{
    remove(child);
    add(child);
}

void ChildGrid::moved(Node* child)
{
    child->gridFiling_.moved = true;
    moved_.push_back(child);
}

void ChildGrid::fileMoved()
{
    for (Node* child : moved_) {
        // Cleared before remove, which would otherwise erase the child from the very list being
        // walked.
        child->gridFiling_.moved = false;
        remove(child);
        add(child);
    }
    moved_.clear();
}

const std::vector<Node*>& ChildGrid::childrenNear(const Rect& area)
{
    fileMoved();
    near_.assign(apart_.begin(), apart_.end());
    // The cells a child may draw into the area from, within the grid's range.
    const float x0 = std::max(std::floor((area.getMinX() - reach_) * perCell_), -LIMIT);
    const float x1 = std::min(std::floor((area.getMaxX() + reach_) * perCell_), LIMIT);
    const float y0 = std::max(std::floor((area.getMinY() - reach_) * perCell_), -LIMIT);
    const float y1 = std::min(std::floor((area.getMaxY() + reach_) * perCell_), LIMIT);
    const auto inRange = [&](int64_t column, int64_t row) {
        return float(column) >= x0 && float(column) <= x1 && float(row) >= y0 && float(row) <= y1;
    };
    // Compared as doubles: the full range is about 2e7 cells each way. An empty range gives 0 and
    // falls to the second branch, whose loops then do nothing.
    const double span = std::max(0.0, double(x1) - x0 + 1.0) * std::max(0.0, double(y1) - y0 + 1.0);
    if (span > double(cells_.size())) {
        // Fewer filled cells than cells in view: look at each filled one.
        for (const auto& [cell, nodes] : cells_)
            if (inRange(cell >> 32, int32_t(cell & 0xffffffff))) near_.insert(near_.end(), nodes.begin(), nodes.end());
    } else {
        for (int64_t row = int64_t(y0); row <= int64_t(y1); ++row)
            for (int64_t column = int64_t(x0); column <= int64_t(x1); ++column) {
                auto it = cells_.find(cellKey(column, row));
                if (it != cells_.end()) near_.insert(near_.end(), it->second.begin(), it->second.end());
            }
    }
    // Cells come in no drawing order, and the caller depends on negative z coming first.
    std::sort(near_.begin(), near_.end(), [](const Node* a, const Node* b) { return Node::drawsBefore(*a, *b); });
    return near_;
}

} // namespace eng
