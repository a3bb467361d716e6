#pragma once
// Cuts a closed triangle mesh by a plane into two meshes, each closed again by a cap on the cut.
// Normals, texture coordinates and colours of cut edges are interpolated; the cap gets the plane's
// normal (outward for each piece), planar texture coordinates in [0, 1] and its own sub-mesh.
// Pieces of a convex mesh are convex. The cap's outline is found by walking the crossing edges
// from triangle to triangle, so the cost is linear in the mesh size.
#include <cstdint>
#include <vector>

#include "platform/mesh/geometry.h"
#include "platform/mesh/mesh.h"

namespace plat {

struct SliceOptions {
    float epsilon = 1e-5f;  // vertices nearer the plane than this count as lying on it
    int capSubMesh = -1;    // sub-mesh that receives the cap; -1 adds a new last sub-mesh
    bool cap = true;
};

class MeshSlicer {
public:
    // Splits `mesh` by `plane`: `positive` gets the part on the normal's side, `negative` the
    // rest. Returns false, leaving both outputs empty, when the plane does not pass through the
    // mesh (everything lies on one side, or the other side is thinner than the epsilon).
    // Keeps its scratch buffers between calls; one slicer per thread.
    bool Slice(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
               const SliceOptions& options = {});

    // Loops of the last cap that could not be closed (an open or broken input mesh).
    int openLoops() const { return openLoops_; }

private:
    struct CutPoint {
        std::uint32_t lo, hi;  // edge end points, or lo == hi for a vertex on the plane
        float t;               // position along lo -> hi
        std::int32_t node;     // the outline point at this position (shared by unwelded edges)
    };
    std::int32_t CutPointOnEdge(std::uint32_t a, std::uint32_t b);
    std::int32_t CutPointAtVertex(std::uint32_t v);
    std::int32_t NodeAt(const glm::vec3& p);
    void AddBoundarySegment(std::int32_t fromCut, std::int32_t toCut);
    void BuildCaps(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
                   std::uint32_t capPos, std::uint32_t capNeg);

    const glm::vec3* positions_ = nullptr;  // of the mesh being cut
    std::vector<float> dist_;
    std::vector<std::int8_t> side_;
    std::vector<std::int32_t> remap_[2];
    std::vector<std::int32_t> planeVertexCut_;
    std::vector<CutPoint> cuts_;
    std::vector<std::int32_t> cutVertex_[2];
    std::vector<std::int32_t> next_;
    std::vector<std::uint32_t> indexScratch_[2];
    std::vector<std::uint64_t> hashKeys_;
    std::vector<std::int32_t> hashValues_;
    std::uint32_t hashMask_ = 0;
    std::vector<glm::vec3> nodePositions_;   // outline points, one per distinct position
    std::vector<std::int32_t> nodeCut_;      // a cut point of each node (for its attributes)
    std::vector<std::int32_t> nodeHash_;
    std::uint32_t nodeMask_ = 0;
    std::vector<std::int32_t> loop_;
    std::vector<std::vector<int>> loops_;
    std::vector<glm::vec2> points2_;
    std::vector<int> capTriangles_;
    std::vector<std::uint8_t> visited_;
    int openLoops_ = 0;
};

// One-shot form of MeshSlicer::Slice.
bool SliceMesh(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
               const SliceOptions& options = {});

// Signed volume enclosed by a closed mesh (positive when its triangles face outward).
double MeshVolume(const Mesh& mesh);

}  // namespace plat
