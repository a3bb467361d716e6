// The cut check's measure: Hausdorff distance of convex solids over the ideal's inner radius.
#include "art/meshes/cut_metric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {

namespace {
// Scores a cut stone against its ideal by rebuilding both as convex solids and comparing their
// corners. Meshes go through SolidFromConvexMesh, which clips a box by each triangle's plane; the
// solid overload of CutDeviation then does the measuring, and IsIdealCut applies the threshold.
// Cases that cannot be measured return this large constant, which fails any ordinary threshold.
constexpr double kNever = 1e9;
}

double InnerRadius(const ConvexSolid& solid) {
    if (solid.empty()) return 0.0;
    const glm::dvec3 c = solid.Centroid();
    // PlaneDistance is negative inside, so its negation is the gap to the nearest face. The clamp
    // turns a centroid on or outside a face into 0, which CutDeviation rejects before dividing.
    return std::max(0.0, -solid.PlaneDistance(c));
}

double CutDeviation(const ConvexSolid& piece, const ConvexSolid& ideal) {
    if (piece.empty() || ideal.empty()) return kNever;
    const double inner = InnerRadius(ideal);
    if (inner <= 0.0) return kNever;
    double worst = 0.0;
    for (const glm::dvec3& v : piece.Vertices()) worst = std::max(worst, ideal.Distance(v));
    // Both directions are needed. If one face of a cube with half side 1 is cut at 0.8, the piece
    // lies inside the ideal and the first loop gives 0; the ideal's corners are 0.2 away, so the
    // result is 0.2.
    for (const glm::dvec3& v : ideal.Vertices()) worst = std::max(worst, piece.Distance(v));
    return worst / inner;
}

ConvexSolid SolidFromConvexMesh(const plat::Mesh& mesh, const plat::Mat4& transform) {
    if (mesh.positions.empty()) return {};
    std::vector<glm::dvec3> p(mesh.positions.size());
    glm::dvec3 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = glm::dvec3(transform * glm::vec4(mesh.positions[i], 1.0f));
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    const double span = std::max(glm::length(hi - lo), 1e-12);
    // The margin keeps the box's own faces clear of the mesh, so a closed mesh's planes cut all of
    // them away.
    ConvexSolid solid = ConvexSolid::Box(lo - span * 0.1, hi + span * 0.1);
    std::vector<std::pair<glm::dvec3, double>> seen;  // planes already applied
    for (const auto& t : mesh.AllTriangles()) {
        const glm::dvec3 a = p[t.a], b = p[t.b], c = p[t.c];
        glm::dvec3 n = glm::cross(b - a, c - a);
        const double len = glm::length(n);
        // A sliver's normal is mostly rounding noise and could cut off real volume; len is twice
        // the area.
        if (len < 1e-12 * span * span) continue;
        n /= len;
        const double d = glm::dot(n, a);
        bool repeat = false;
        for (const auto& [sn, sd] : seen) {
            // Triangles of one flat face share a plane, so it is applied once. Opposite faces have
            // a dot product of -1 and both stay.
            if (glm::dot(sn, n) > 1.0 - 1e-9 && std::fabs(sd - d) < 1e-9 * span) {
                repeat = true;
                break;
            }
        }
        if (repeat) continue;
        seen.emplace_back(n, d);
        // The winding must make n point outward, so a mirroring transform would keep the wrong
        // side.
        solid.Clip((a + b + c) / 3.0, n);
    }
    return solid;
}

double CutDeviation(const plat::Mesh& piece, const plat::Mat4& pieceToIdeal,
                    const plat::Mesh& ideal) {
    return CutDeviation(SolidFromConvexMesh(piece, pieceToIdeal), SolidFromConvexMesh(ideal));
}

bool IsIdealCut(const plat::Mesh& piece, const plat::Mat4& pieceToIdeal, const plat::Mesh& ideal,
                double threshold) {
    return CutDeviation(piece, pieceToIdeal, ideal) <= threshold;
}

}  // namespace art
