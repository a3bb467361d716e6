#pragma once
// A small kit for building the workshop's meshes in code: flat triangles and quads, appended
// meshes under a transform, and rounded primitives (bevelled boxes, lathed profiles, tubes).
// Everything follows the mesh convention: triangles clockwise seen from outside, so the outward
// normal of (a, b, c) is cross(b - a, c - a).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/mesh/mesh.h"

namespace art {

using plat::Mat4;
using plat::Mesh;
using plat::Vec2;
using plat::Vec3;

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name, int subMeshCount = 1);

    // Following triangles go to this sub-mesh (grown on demand).
    void SetSubMesh(int subMesh);
    int subMesh() const { return subMesh_; }

    // A vertex of the current mesh; index for Triangle(i, j, k).
    std::uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // Flat-shaded faces with their own vertices (normal from the winding).
    void FlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& ua, const Vec2& ub,
                      const Vec2& uc);
    // Triangles a-b-c and a-c-d; corners clockwise seen from outside.
    void FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                  const Vec2& ua = {0, 0}, const Vec2& ub = {0, 1}, const Vec2& uc = {1, 1},
                  const Vec2& ud = {1, 0});

    // Every triangle of `mesh`, positions moved by `transform`, normals by its inverse
    // transpose; sub-mesh s of `mesh` lands in sub-mesh (`firstSubMesh` + s).
    void Append(const Mesh& mesh, const Mat4& transform, int firstSubMesh);
    // The same, everything into the current sub-mesh.
    void Append(const Mesh& mesh, const Mat4& transform = Mat4(1.0f));

    // The mesh so far with bounds computed; the builder is left empty.
    Mesh Build();

private:
    Mesh mesh_;
    int subMesh_ = 0;
};

// ---- Primitives, each a closed outward mesh centred as stated, with smooth normals where the
// surface is round and uv in metres (so tiling textures keep their scale).

// A box of `size` centred at the origin whose edges and corners are rounded with `radius`
// (clamped to half the smallest side); `bevelSteps` segments per rounded edge. 0 steps: a box.
Mesh MakeRoundedBox(const Vec3& size, float radius, int bevelSteps = 2);

// A surface of revolution about +Y. `profile` holds (radius, height) points in order from the
// bottom, running outward-then-up on the outside; points at radius 0 close the ends. A closed
// loop (ring cross-section) is given with `closedLoop` and runs counter-clockwise in (r, y).
// Normals are smooth along the profile except where a point is repeated (a crease).
Mesh MakeLathe(const std::vector<Vec2>& profile, int segments, bool closedLoop = false);

// A cylinder along Y centred at the origin whose rims are rounded by `bevel`.
Mesh MakeRoundedCylinder(float radius, float height, float bevel, int segments = 24);

// A cone along Y: base of `radius` at -height/2, apex at +height/2.
Mesh MakeCone(float radius, float height, int segments = 20);

// A torus about Y (ring radius `major`, tube radius `minor`).
Mesh MakeRing(float major, float minor, int ringSegments = 32, int tubeSegments = 12);

// A tube of circular section `radius` along the polyline `path` (closed: the ends join).
Mesh MakeTube(const std::vector<Vec3>& path, float radius, int sides, bool closed);

// A UV sphere.
Mesh MakeBall(float radius, int slices = 16, int stacks = 10);

// Placement helpers.
Mat4 Place(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f),
           const Vec3& scale = Vec3(1.0f));

}  // namespace art
