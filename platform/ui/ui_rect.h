#pragma once
// An axis-aligned rectangle in some 2D space (a rectangle's own space, its parent's, the screen).
#include "platform/math/math.h"

namespace plat {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size

    static UiRect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included; a rectangle of negative size contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
    // The point at normalised coordinates (0,0 lower-left; 1,1 upper-right).
    Vec2 PointAt(Vec2 t) const { return {x + width * t.x, y + height * t.y}; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace plat
