#pragma once
// A 2D edge: a polyline in the object's local XY plane, usually a trigger (the screen's lower
// edge that catches falling coins). It takes no part in 3D queries; the 2D tests here are
// what its users need: the distance of a point to the edge and whether a circle touches it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace plat {

class EdgeCollider2D : public Component {
    PLAT_COMPONENT(EdgeCollider2D)
public:
    std::vector<Vec2> points{Vec2(-0.5f, 0.0f), Vec2(0.5f, 0.0f)};
    Vec2 offset{0.0f};
    bool isTrigger = false;
    float edgeRadius = 0.0f;

    void Fields(FieldVisitor& v) override {
        v("offset", offset)("isTrigger", isTrigger)("edgeRadius", edgeRadius);
    }
    // The edge in world space (XY plane of the object, placed by its transform).
    std::vector<Vec3> WorldPoints() const;
    // Distance from a world point (its x and y) to the world edge.
    float Distance2D(const Vec2& worldPoint) const;
    bool OverlapsCircle(const Vec2& center, float radius) const {
        return Distance2D(center) <= radius + edgeRadius;
    }
};

}  // namespace plat
