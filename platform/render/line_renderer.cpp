// Line ribbons; see line_renderer.h.
#include "platform/render/line_renderer.h"

#include "platform/render/render_service.h"

namespace plat {

// Added points start at the origin, a smaller count drops points from the end, and a negative one
// clears the line.
void LineRenderer::SetPositionCount(int count) { points_.resize(count < 0 ? 0 : count, Vec3(0.0f)); }

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index] : Vec3(0.0f);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points_[index] = p;
}

// The default is created on the first call and shared by every line without its own material, so
// changing it changes all of those lines.
MaterialPtr LineRenderer::DrawMaterial() const {
    static MaterialPtr defaultMaterial = [] {
        auto m = Material::Create(ShaderKind::Line);
        m->SetName("Line-Default");
        return m;
    }();
    return sharedMaterial() ? sharedMaterial() : defaultMaterial;
}

Bounds LineRenderer::bounds() const {
    Bounds b = Bounds::Empty();
    for (const Vec3& p : points_) b.Encapsulate(p);
    return worldSpace_ ? b : b.Transformed(transform().localToWorld());
}

void LineRenderer::BuildGeometry(Vec3 cameraPosition, DynamicGeometry& out) const {
    out.Clear();
    const int n = positionCount();
    if (n < 2) return;
    std::vector<Vec3> world(points_);
    if (!worldSpace_) {
        const Mat4& m = transform().localToWorld();
        for (Vec3& p : world) p = Vec3(m * Vec4(p, 1.0f));
    }
    // Total length, so that width and colour run along the line, not per point.
    std::vector<float> along(n, 0.0f);
    // Points at x = 0, 1 and 4 give distances 0, 1 and 4, so t is 0, 0.25 and 1. With widths from
    // 0.1 to 0.5 the middle point is 0.2 wide, or 0.1 to each side.
    for (int i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    // When all points coincide the length is zero; dividing by 1 instead keeps t at 0 rather than
    // NaN.
    const float total = along[n - 1] > 0 ? along[n - 1] : 1.0f;
    for (int i = 0; i < n; ++i) {
        // Direction at the point: the average of its segments.
        Vec3 dir = world[std::min(i + 1, n - 1)] - world[std::max(i - 1, 0)];
        // The neighbours can coincide, as when a line doubles back on itself, and a zero vector
        // cannot be normalized.
        if (glm::dot(dir, dir) < 1e-12f) dir = Vec3(1, 0, 0);
        // Perpendicular to both the line and the view towards it, which turns the ribbon's flat
        // side to the camera. The product vanishes when the camera lies on the line's own axis;
        // then the Y axis replaces the view direction, and for a vertical line the side is simply
        // X.
        Vec3 side = glm::cross(glm::normalize(dir), cameraPosition - world[i]);
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(glm::normalize(dir), Vec3(0, 1, 0));
        if (glm::dot(side, side) < 1e-12f) side = Vec3(1, 0, 0);
        side = glm::normalize(side);
        const float t = along[i] / total;
        const float half = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t);
        const Vec4 c = Color::Lerp(startColor_, endColor_, t).ToVec4();
        out.vertices.push_back({world[i] - side * half, {t, 0}, c});
        out.vertices.push_back({world[i] + side * half, {t, 1}, c});
    }
    for (int i = 0; i + 1 < n; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        // Each point owns two vertices, so segment i joins vertices 2i to 2i + 3. Segment 1 gives
        // the triangles 2, 3, 5 and 2, 5, 4.
        for (std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) out.indices.push_back(a + k);
    }
}

void LineRenderer::OnEnable() { engine().Service<RenderService>().Add(this); }
void LineRenderer::OnDisable() { engine().Service<RenderService>().Remove(this); }

void LineRenderer::Fields(FieldVisitor& v) {
    v("useWorldSpace", worldSpace_)("startWidth", startWidth_)("endWidth", endWidth_)("positions", points_);
}

}  // namespace plat
