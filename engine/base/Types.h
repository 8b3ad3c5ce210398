/*
 * Small value types for 2-D geometry and colour, copied freely and owning nothing. A rectangle is
 * stored as a corner and a size, and its edges are derived from them on demand. Transforms map
 * points directly; rectangles go through their corners and come back as axis-aligned bounds.
 * Comparisons are exact, with no tolerance for rounding.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

// The origin is the corner with the smallest x and y, which holds only while the size isn't
// negative: with a negative width the max edge falls below the min edge and containsPoint matches
// nothing.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // Both edges count as inside, so a point on an edge shared by two rectangles is in both.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Overlap with positive area or touching edges, as sprite bounds are compared.
    constexpr bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect intersection(const Rect& r) const
    {
        float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
        // The test is strict, so touching rectangles keep their place: x ranges 0..10 and 10..15
        // give x 10 and width 0. Separate ones give the default rectangle at (0, 0).
        if (x1 < x0 || y1 < y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // An empty rectangle still counts as a point: joining the default one with {5, 5, 2, 2} gives
    // {0, 0, 7, 7}.
    Rect unionWith(const Rect& r) const
    {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE;
    static const Color3B BLACK;
};
// Defined out here because the type is still incomplete inside its own body.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which is what an empty {} returns below.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `first`.
    constexpr AffineTransform concat(const AffineTransform& first) const
    {
        // The first translation passes through this matrix too: a scale by 2 after a move by 3
        // gives tx = 2 * 3 = 6, so x = 1 lands on 8.
        return {a * first.a + c * first.b, b * first.a + d * first.b,
                a * first.c + c * first.d, b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform inverse() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity comes back instead of a
        // division by zero.
        if (det == 0.f) return {};
        float inv = 1.f / det;
        // For a = d = 2 and tx = 6, det is 4, so a becomes 0.5 and tx becomes -12 * 0.25 = -3,
        // taking 8 back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

// Four corners are enough because an affine map keeps straight edges straight. Under rotation the
// bounds are larger than the turned shape, so mapping back with the inverse needn't restore the
// original.
inline Rect AffineTransform::applyToRect(const Rect& r) const
{
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Start from a real corner, not zero, or the bounds would stretch to the origin.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace eng
