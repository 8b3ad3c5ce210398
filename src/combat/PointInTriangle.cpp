#include "src/combat/PointInTriangle.h"

float PointInTriangle::sign(const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3)
{
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

bool PointInTriangle::checkPoint(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c)
{
    const float d1 = sign(p, a, b), d2 = sign(p, b, c), d3 = sign(p, c, a);
    // Inside when no two sides disagree; a zero lies on an edge's line and
    // agrees with either.
    const bool negative = d1 < 0.f || d2 < 0.f || d3 < 0.f;
    const bool positive = d1 > 0.f || d2 > 0.f || d3 > 0.f;
    return !(negative && positive);
}
