#pragma once

#include "engine/scene/Node.h"
#include "src/objects/ObjectKeys.h"

#include <array>
#include <vector>

// Builds an explosion: plays its sound, finds the cells of a blast pattern
// that the blast reaches from the centre without crossing a wall and puts
// one explosion on each. Used once, never part of the scene graph.
class BigBang : public eng::Node {
public:
    // A 5 x 5 window around the centre, [column offset][row offset]:
    // 0 open and not yet reached, 1 closed (a wall, off the pattern, reached).
    using Window = std::array<std::array<int, 5>, 5>;

    static eng::RefPtr<BigBang> create();

    // `cells` (column, row), the centre first, all within two columns and two
    // rows of it; `key` is the explosion to place.
    void setup(const std::vector<eng::Vec2>& cells, const AnimationKey& key);
    // Reaches every open cell connected to (c, r) through open cells by steps
    // left, right, up and down, appending them to the reached cells.
    void loangBum(Window& window, int c, int r);

    // Window offsets in the order the blast reached them.
    const std::vector<eng::Vec2>& getReachedCells() const { return reached; }

private:
    BigBang() = default;

    std::vector<eng::Vec2> reached;
};
