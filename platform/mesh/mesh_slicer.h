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
        std::uint32_t lo, hi;   // edge end points, or lo == hi for a vertex on the plane
        float t;                // position along lo -> hi
        std::int32_t node;      // the outline point at this position (shared by unwelded edges)
        std::uint32_t vert[2];  // its vertex in the positive and the negative piece
        std::int32_t sibling;   // the next cut edge at the same lower-index end, or -1
    };
    // Where the triangle pass writes each piece's indices.
    struct IndexWriters {
        std::uint32_t* w[2];
    };
    void SortVertices(const Mesh& mesh, const Plane& plane, float epsilon);
    void WriteCutVertices();
    void SplitTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Plane& plane,
                       IndexWriters& out);
    std::int32_t CutPointOnEdge(std::uint32_t a, std::uint32_t b);
    std::int32_t CutPointAtVertex(std::uint32_t v);
    std::int32_t NodeAt(const glm::vec3& p, std::int32_t cut);
    void GrowNodeTable();
    void AddBoundarySegment(std::int32_t fromCut, std::int32_t toCut);
    void BuildCaps(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
                   std::uint32_t capPos, std::uint32_t capNeg);

    // The mesh being cut and the pieces being written.
    const Mesh* mesh_ = nullptr;
    Mesh* pieces_[2] = {nullptr, nullptr};
    bool normals_ = false, uv_ = false, colors_ = false;

    // Per vertex of the mesh: its index in the piece it goes to (the positive one for a vertex
    // on the plane) with its side in the top two bits (1 in front, 2 behind, 3 on the plane, so
    // that the bits of a triangle's corners or-ed together say whether it lies on one side), and
    // beside it the bits of its signed distance, or for a vertex on the plane (whose distance no
    // edge needs) its index in the negative piece.
    std::vector<std::uint32_t> own_, aux_;
    // Per vertex, -1 between cuts: for a vertex on the plane its cut point, for any other the
    // first cut edge whose lower-index end it is (the rest follow through CutPoint::sibling).
    std::vector<std::int32_t> vertexCut_;
    std::size_t kept_[2] = {0, 0};

    // Kept vertices of each piece, gathered here before one copy into the piece.
    std::vector<glm::vec3> keptPositions_[2], keptNormals_[2];
    std::vector<glm::vec2> keptUv_[2];
    std::vector<glm::vec4> keptColors_[2];
    std::vector<std::uint32_t> indexScratch_[2];

    std::vector<CutPoint> cuts_;
    std::size_t edgeCuts_ = 0;
    std::vector<glm::vec3> nodePositions_;  // outline points, one per distinct position
    std::vector<std::int32_t> nodeCut_;     // a cut point of each node (for its attributes)
    std::vector<std::int32_t> nodeHash_;
    std::uint32_t nodeMask_ = 0;
    std::vector<std::int32_t> next_;        // node -> next node along the positive piece's rim

    std::vector<std::int32_t> loop_;
    std::vector<std::vector<int>> loops_;
    std::vector<glm::vec2> points2_;
    std::vector<glm::vec2> capUv_;
    std::vector<glm::vec2> capEdge_;
    std::vector<float> capLength_;
    std::vector<int> capTriangles_;
    std::vector<std::uint8_t> visited_;
    std::size_t lastExtra_ = 0;  // cut and cap vertices of the last cut: room to reserve
    int openLoops_ = 0;
};

// One-shot form of MeshSlicer::Slice.
bool SliceMesh(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
               const SliceOptions& options = {});

// Signed volume enclosed by a closed mesh (positive when its triangles face outward).
double MeshVolume(const Mesh& mesh);

}  // namespace plat
