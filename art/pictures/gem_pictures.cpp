/*
 * Draws a gem mesh as seen from straight above with a small software rasteriser. GemPictureOfKind
 * picks the mesh by name and turns it where needed; RenderGemPicture then fits it to the square,
 * fills colour and depth buffers at twice the size, averages them down and adds two sparkles. The
 * buffers belong to the call, so nothing is carried from one picture to the next.
 */
#include "art/pictures/gem_pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "art/meshes/gems.h"

namespace art {
namespace {

using plat::Color;
using plat::Vec2;
using plat::Vec3;

// Twice the signed area of the triangle a, b, p, positive when p lies left of the way from a to b.
// Divided by the whole triangle's value it gives the weight of the opposite corner.
float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

plat::TexturePtr RenderGemPicture(const plat::Mesh& gem, int size, const std::string& name) {
    // Fit the x-z extent into the square with a margin; x to the right, z up the picture.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vec3& p : gem.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float extent = std::max(hi.x - lo.x, hi.z - lo.z);
    // The larger extent sets one scale for both axes, so proportions hold: at size 256 the gem
    // spans 220 pixels, with 18 free on each side. The lower bound avoids dividing by zero.
    const float scale = float(size) * 0.86f / std::max(extent, 1e-6f);
    const Vec2 centre((lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f);
    auto project = [&](const Vec3& p) {
        return Vec2((p.x - centre.x) * scale + float(size) * 0.5f,
                    (p.z - centre.y) * scale + float(size) * 0.5f);
    };

    // Four samples per pixel for smooth facet edges; depth is the height (larger is nearer).
    const int n = size * 2;
    std::vector<Color> colour(size_t(n * n), Color::Clear());
    std::vector<float> depth(size_t(n * n), -std::numeric_limits<float>::max());
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.8f, 0.4f));
    const Vec3 view(0, 1, 0);
    for (const auto& tri : gem.AllTriangles()) {
        const Vec3 a = gem.positions[tri.a], b = gem.positions[tri.b], c = gem.positions[tri.c];
        const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        // The normal comes from the corner order, so the mesh must wind its triangles to face
        // outwards.
        if (normal.y <= 0.02f) continue;  // only what faces up can be seen from above
        const float diffuse = std::max(0.0f, glm::dot(normal, light));
        const float facing = normal.y;
        const float glint = std::pow(std::max(0.0f, glm::dot(glm::reflect(-light, normal), view)), 24.0f);
        // Facets that tilt away from the viewer take the environment's cooler, darker tone.
        const float k = 0.55f + 0.35f * diffuse + 0.25f * facing;
        Color shade{std::min(1.0f, 0.78f * k + glint), std::min(1.0f, 0.86f * k + glint),
                    std::min(1.0f, 0.98f * k + glint), 1};
        const Vec2 pa = project(a) * 2.0f, pb = project(b) * 2.0f, pc = project(c) * 2.0f;
        const float area = Edge(pa, pb, pc);
        // Triangles without visible area would make the divisions below blow up.
        if (std::fabs(area) < 1e-6f) continue;
        const int x0 = std::max(0, int(std::floor(std::min({pa.x, pb.x, pc.x}))));
        const int x1 = std::min(n - 1, int(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(n - 1, int(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                // Dividing by the signed area makes all three weights positive inside, whichever
                // way the triangle winds on the picture.
                float w0 = Edge(pb, pc, p) / area, w1 = Edge(pc, pa, p) / area, w2 = Edge(pa, pb, p) / area;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float h = w0 * a.y + w1 * b.y + w2 * c.y;
                // Thin bright lines along the facet edges.
                const float edge = std::min({w0, w1, w2}) * std::sqrt(std::fabs(area)) ;
                size_t i = size_t(y * n + x);
                if (h < depth[i]) continue;
                depth[i] = h;
                // The weight is scaled by the triangle's size to keep lines of similar width: for
                // legs of 100 samples, 1.4 means 1.4 samples from a leg, or 0.7 pixels.
                colour[i] = edge < 1.4f ? Color(1, 1, 1, 1) : shade;
            }
    }
    auto texture = plat::Texture::Create(size, size);
    std::vector<plat::Color32> pixels(size_t(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color sum = Color::Clear();
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Color& s = colour[size_t((y * 2 + dy) * n + x * 2 + dx)];
                    // Colours are weighted by alpha so that clear samples don't darken the rim:
                    // one white sample and three clear ones give white at alpha 0.25.
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            Color out = sum.a > 0 ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a * 0.25f)
                                  : Color::Clear();
            pixels[size_t(y * size + x)] = out.ToColor32();
        }
    // Two sparkles on the table.
    auto star = [&](int cx, int cy, int r) {
        for (int d = -r; d <= r; ++d) {
            const float a = 1.0f - float(std::abs(d)) / float(r + 1);
            for (auto [x, y] : {std::pair{cx + d, cy}, std::pair{cx, cy + d}})
                if (x >= 0 && y >= 0 && x < size && y < size) {
                    plat::Color32& p = pixels[size_t(y * size + x)];
                    // Clear pixels are skipped, so a sparkle never spills outside the stone.
                    if (p.a == 0) continue;
                    p.r = std::uint8_t(p.r + (255 - p.r) * a);
                    p.g = std::uint8_t(p.g + (255 - p.g) * a);
                    p.b = std::uint8_t(p.b + (255 - p.b) * a);
                }
        }
    };
    star(size * 38 / 100, size * 62 / 100, size / 14);
    star(size * 62 / 100, size * 42 / 100, size / 24);
    texture->SetPixels32(pixels);
    texture->SetName(name);
    texture->SetWrapMode(plat::WrapMode::Clamp);
    texture->Apply();
    return texture;
}

plat::TexturePtr GemPictureOfKind(const std::string& kind, int size) {
    static const std::pair<const char*, GemKind> kKinds[] = {
        {"round", GemKind::RoundBrilliant}, {"oval", GemKind::Oval},
        {"princess", GemKind::Princess},    {"emerald", GemKind::Emerald},
        {"pear", GemKind::Pear},            {"heart", GemKind::Heart},
        {"marquise", GemKind::Marquise},    {"cushion", GemKind::Cushion}};
    for (const auto& [name, gem] : kKinds)
        if (kind == name) {
            // The turn below is a pure rotation about Y; a mirror image would reverse the winding
            // and make RenderGemPicture discard the top facets. Moving positions is enough, as
            // normals are computed from them there.
            plat::Mesh mesh = MakeGem(gem);
            // Pear and heart lie with their point along +x; stand them on it.
            if (gem == GemKind::Pear || gem == GemKind::Heart)
                for (Vec3& p : mesh.positions) p = {p.z, p.y, -p.x};
            return RenderGemPicture(mesh, size, "gem_" + kind);
        }
    return nullptr;
}

}  // namespace art
