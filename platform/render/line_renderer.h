#pragma once
// A line through two or more points, drawn as a ribbon that faces the camera, with a width and
// colour that run from the start to the end. Points are in world space or in the object's
// local space (then they move with the object).
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace plat {

class LineRenderer final : public Renderer {
    PLAT_COMPONENT(LineRenderer)
public:
    LineRenderer() { castShadows_ = false; }
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (and read as the origin).
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 p);
    void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return points_; }

    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool on) { worldSpace_ = on; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void SetWidth(float width) { SetWidth(width, width); }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void SetColor(Color c) { SetColors(c, c); }
    // The material drawn with: its own, else a shared line material (alpha blended, no light).
    MaterialPtr DrawMaterial() const;
    Bounds bounds() const override;

    // The ribbon in world space as seen from `cameraPosition`; empty below two points.
    void BuildGeometry(Vec3 cameraPosition, DynamicGeometry& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    std::vector<Vec3> points_;
    bool worldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
};

}  // namespace plat
