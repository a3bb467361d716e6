// Faces by plane, one chart per face, shelf-packed at the largest common scale that fits.
#include "platform/mesh/paint_atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plat {

namespace {

// Triangles are grouped by comparing unit normals and plane offsets, and FrameFace then gives each
// group a 2D frame and an extent in its own plane. A bisection over the scale turns those extents
// into texel sizes with ChartSize and tries them in Pack. A face's index ties the stages together:
// sizes, rects, the output charts and faceOfTriangle all use it. Frames must exist before the
// first packing trial, and rects must hold the accepted packing before texture coordinates are
// written.
struct Face {
    // Normal and offset stay those of the first triangle found, so the matching tolerance cannot
    // drift as triangles join.
    glm::vec3 normal{0.0f};
    float offset = 0.0f;
    std::vector<std::size_t> triangles;  // into the source's AllTriangles()
    glm::vec3 origin{0.0f}, u{1, 0, 0}, v{0, 1, 0};  // chart frame in the face's plane
    glm::vec2 size{0.0f};  // extent along u and v, mesh units
};

// The face's frame: u along its widest pair of corners, so that a long thin face keeps its
// length along one chart side and its width along the other.
void FrameFace(Face& f, const std::vector<glm::vec3>& corners) {
    // Starting below zero lets the first pair win even when its corners coincide. The list must
    // not be empty, and the search is quadratic in its length.
    float best = -1.0f;
    glm::vec3 a = corners.front(), b = corners.front();
    for (std::size_t i = 0; i < corners.size(); ++i)
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            const float d = glm::dot(corners[j] - corners[i], corners[j] - corners[i]);
            if (d > best) best = d, a = corners[i], b = corners[j];
        }
    glm::vec3 u = b - a;
    // The substitute axis is one not nearly parallel to the normal, since the projection below
    // would otherwise leave almost nothing to normalize.
    if (glm::dot(u, u) < 1e-20f) u = std::fabs(f.normal.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    u = glm::normalize(u - f.normal * glm::dot(u, f.normal));
    const glm::vec3 v = glm::normalize(glm::cross(f.normal, u));
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : corners) {
        const glm::vec2 q(glm::dot(p - a, u), glm::dot(p - a, v));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    f.u = u;
    f.v = v;
    // The origin moves to the low corner of the box, so chart coordinates start at zero. A 4 by 3
    // rectangle takes its diagonal as u: v runs from -2.4 to 2.4 and the size is 5 by 4.8.
    f.origin = a + u * lo.x + v * lo.y;
    f.size = hi - lo;
}

// Chart sizes in texels at `scale` texels per mesh unit.
glm::ivec2 ChartSize(const Face& f, float scale, int minTexels) {
    return {std::max(minTexels, int(std::ceil(f.size.x * scale))),
            std::max(minTexels, int(std::ceil(f.size.y * scale)))};
}

// Shelf packing, tallest first; false when the charts do not fit.
bool Pack(const std::vector<glm::ivec2>& sizes, const std::vector<std::size_t>& order, int side,
          int gutter, std::vector<PixelRect>& out) {
    out.assign(sizes.size(), PixelRect{});
    int x = gutter, y = gutter, shelf = 0;
    for (std::size_t i : order) {
        const glm::ivec2 s = sizes[i];
        // A chart too wide for an empty shelf can never fit, so this is tested before a new shelf
        // is opened.
        if (s.x + 2 * gutter > side) return false;
        if (x + s.x + gutter > side) {
            // With side 64 and gutter 2, two charts 30 wide do not share a shelf (34 + 30 + 2 =
            // 66); if the first is 20 high, the second starts at y = 24.
            y += shelf + gutter;
            x = gutter;
            shelf = 0;
        }
        if (y + s.y + gutter > side) return false;
        out[i] = {x, y, s.x, s.y};
        x += s.x + gutter;
        shelf = std::max(shelf, s.y);
    }
    return true;
}

}  // namespace

PaintAtlas BuildPaintAtlas(const Mesh& source, const PaintAtlasDef& def) {
    PaintAtlas out;
    out.mesh.name = source.name;
    const std::vector<Mesh::TriangleRef> tris = source.AllTriangles();
    const auto& pos = source.positions;
    float extent = std::max({source.bounds.size().x, source.bounds.size().y, source.bounds.size().z});
    // Bounds without size are replaced by a measurement of the positions; the extent must be
    // positive because the scale limit divides by it.
    if (extent <= 0.0f) {
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& p : pos) lo = glm::min(lo, p), hi = glm::max(hi, p);
        extent = pos.empty() ? 1.0f : std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-6f});
    }
    const float normalTolerance = 1e-3f, offsetTolerance = 1e-4f * extent;

    // ---- faces by plane
    std::vector<Face> faces;
    std::vector<int> faceOf(tris.size(), -1);
    for (std::size_t t = 0; t < tris.size(); ++t) {
        const glm::vec3 c = TriangleCross(pos[tris[t].a], pos[tris[t].b], pos[tris[t].c]);
        const float len = glm::length(c);
        // The cross product's length is twice the area, so the threshold grows with the square of
        // the extent.
        if (len <= 1e-12f * extent * extent) continue;
        const glm::vec3 n = c / len;
        const float d = glm::dot(n, pos[tris[t].a]);
        int found = -1;
        // The first match wins and adjacency is not tested: separate patches in one plane share a
        // face, while opposite-facing ones stay apart.
        for (std::size_t f = 0; f < faces.size() && found < 0; ++f)
            if (glm::length(faces[f].normal - n) < normalTolerance &&
                std::fabs(faces[f].offset - d) < offsetTolerance)
                found = int(f);
        if (found < 0) {
            faces.push_back({n, d, {}});
            found = int(faces.size() - 1);
        }
        faces[size_t(found)].triangles.push_back(t);
        faceOf[t] = found;
    }
    for (Face& f : faces) {
        std::vector<glm::vec3> corners;
        for (std::size_t t : f.triangles)
            for (std::uint32_t i : {tris[t].a, tris[t].b, tris[t].c}) corners.push_back(pos[i]);
        FrameFace(f, corners);
    }

    // ---- the largest common scale at which every chart fits
    const int side = std::max(def.textureSize, 1);
    std::vector<std::size_t> order(faces.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<glm::ivec2> sizes(faces.size());
    std::vector<PixelRect> rects;
    auto fits = [&](float scale) {
        for (std::size_t i = 0; i < faces.size(); ++i) sizes[i] = ChartSize(faces[i], scale, def.minChartTexels);
        // Equal heights fall back to the index, which makes the packing repeatable for a given
        // scale.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return sizes[a].y != sizes[b].y ? sizes[a].y > sizes[b].y : a < b;
        });
        return Pack(sizes, order, side, def.gutterTexels, rects);
    };
    // lo is zero or a scale that has fitted. For side 512 and extent 2, hi is 256 and the first
    // trial is 128.
    float lo = 0.0f, hi = float(side) / extent;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    // The last trial may have failed and left rects half filled, so the accepted scale is packed
    // again.
    if (!fits(lo)) rects.assign(faces.size(), PixelRect{0, 0, 1, 1});  // too many faces: all share

    // ---- the mesh: each face's corners of its own, mapped into its chart
    Mesh& m = out.mesh;
    m.subMeshes.assign(1, {});
    const bool normals = source.HasNormals(), colors = source.HasColors();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Face& face = faces[f];
        const PixelRect& r = rects[f];
        out.charts.push_back(r);
        for (std::size_t t : face.triangles) {
            for (std::uint32_t i : {tris[t].a, tris[t].b, tris[t].c}) {
                const glm::vec3 p = pos[i];
                // Position becomes a fraction of the face's extent, so a face raised to the
                // minimum chart size is stretched over the whole chart.
                const glm::vec2 q(face.size.x > 0 ? glm::dot(p - face.origin, face.u) / face.size.x : 0.5f,
                                  face.size.y > 0 ? glm::dot(p - face.origin, face.v) / face.size.y : 0.5f);
                m.positions.push_back(p);
                if (normals) m.normals.push_back(source.normals[i]);
                if (colors) m.colors.push_back(source.colors[i]);
                m.uv.push_back({(float(r.x) + glm::clamp(q.x, 0.0f, 1.0f) * float(r.width)) / float(side),
                                (float(r.y) + glm::clamp(q.y, 0.0f, 1.0f) * float(r.height)) / float(side)});
                m.subMeshes[0].push_back(std::uint32_t(m.positions.size() - 1));
            }
            // Output triangles are grouped by face, not in source order; one entry per three
            // indices keeps this list aligned with them.
            out.faceOfTriangle.push_back(int(f));
        }
    }
    m.RecalculateBounds();
    m.MarkChanged();
    return out;
}

}  // namespace plat
