#pragma once

#include "engine/base/Types.h"

// Whether a point lies in a triangle, edges and corners included, whatever
// the triangle's winding.
class PointInTriangle {
public:
    // Which side of the line p2 -> p3 the point p1 lies on (the sign), and
    // how far (twice the area of the triangle they make).
    static float sign(const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3);
    static bool checkPoint(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c);
};
