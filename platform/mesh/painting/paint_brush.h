#pragma once
// A brush that paints where a ray (the pointer's screen ray) hits a paintable surface on the
// given layers. Stamps of one stroke are joined: between two successive hits the brush casts
// in-between rays so that a fast drag leaves no gaps. The caller feeds the ray every frame the
// pointer is down and ends the stroke when it is lifted.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/mesh/paint_canvas.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"

namespace plat {

class PaintBrush : public Component {
    PLAT_COMPONENT(PaintBrush)
public:
    float radius = 0.05f;  // share of the texture's width
    // When above 0: the radius in world units instead, turned into texels at each hit by the
    // hit triangle's texel density (so a stamp covers the same patch of surface on every face).
    float worldRadius = 0.0f;
    // Keep each stamp inside the texels of the face it hits (the texture-coordinate box of the
    // hit triangle's flat face, one texel wider): for meshes whose faces each have a chart of
    // their own, so that a stamp near a chart's edge does not spill into another face's chart.
    bool clipToFace = false;
    float hardness = 0.8f;
    float opacity = 1.0f;
    Vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
    LayerMask layers = kAllLayers;
    float maxDistance = 100.0f;
    int maxJoinSteps = 64;  // in-between rays per frame at most

    void Fields(FieldVisitor& v) override {
        v("radius", radius)("worldRadius", worldRadius)("clipToFace", clipToFace)("hardness", hardness)("opacity", opacity)("color", color)(
            "maxDistance", maxDistance)("maxJoinSteps", maxJoinSteps);
    }

    // Paints along the ray; returns whether it hit a paintable surface.
    bool PaintRay(const Vec3& origin, const Vec3& direction);
    template <class R>
    bool PaintRay(const R& ray) {
        return PaintRay(ray.origin, ray.direction);
    }
    void EndStroke() { stroking_ = false; }
    bool stroking() const { return stroking_; }
    // The last hit of the stroke.
    const RaycastHit& lastHit() const { return last_; }

private:
    bool StampAt(const RaycastHit& hit);
    // Texels per world unit around the hit (0 when it cannot tell).
    float TexelDensity(const RaycastHit& hit, int width, int height) const;
    // The clip rectangle of the hit triangle's face (empty when it cannot tell).
    PixelRect FaceClip(const RaycastHit& hit, int width, int height);

    // Per triangle of the last mesh asked about: its face's box in texture coordinates.
    struct FaceBoxes {
        const void* mesh = nullptr;
        std::uint64_t revision = 0;
        std::vector<glm::vec4> boxes;  // (u0, v0, u1, v1)
    };
    FaceBoxes faces_;

    bool stroking_ = false;
    float lastShare_ = 0.05f;  // the last stamp's radius, share of its texture's width
    RaycastHit last_;
    Vec3 lastOrigin_{0.0f}, lastDirection_{0.0f};
};

}  // namespace plat
