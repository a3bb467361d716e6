// Mesh housekeeping: counts, validation, normals and bounds.
#include "platform/mesh/mesh.h"

namespace plat {

// Derives triangle counts, normals, bounds and a flat triangle list from a mesh's arrays, and
// validates or empties them. Recalculating normals and clearing raise the revision number;
// recalculating bounds does not, and it has to be called again after positions change.
std::size_t Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& s : subMeshes) n += s.size() / 3;
    return n;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (const auto& s : subMeshes) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
            // Triangles with an index out of range are skipped, so this can run on a mesh that
            // IsValid would reject.
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            const glm::vec3 n = TriangleCross(positions[a], positions[b], positions[c]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Vertices without triangles, or whose normals cancel out, get up instead of a division by
        // zero.
        n = len > 1e-20f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        // This is a zero-size box at the origin, for which IsEmpty() is false, unlike
        // Bounds::Empty().
        bounds = Bounds();
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.SetMinMax(lo, hi);
}

bool Mesh::IsValid() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uv.empty() && uv.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    for (const auto& s : subMeshes) {
        if (s.size() % 3 != 0) return false;
        for (std::uint32_t i : s)
            if (i >= n) return false;
    }
    return true;
}

std::vector<Mesh::TriangleRef> Mesh::AllTriangles() const {
    std::vector<TriangleRef> out;
    out.reserve(TriangleCount());
    for (std::uint32_t m = 0; m < subMeshes.size(); ++m) {
        const auto& s = subMeshes[m];
        // One or two leftover indices at the end of a list are dropped, matching the rounding in
        // TriangleCount.
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) out.push_back({s[i], s[i + 1], s[i + 2], m});
    }
    return out;
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    subMeshes.clear();
    bounds = Bounds();
    // The revision goes on counting rather than restarting, so clearing also shows as a change.
    MarkChanged();
}

}  // namespace plat
