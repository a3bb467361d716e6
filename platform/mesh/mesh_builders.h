#pragma once
// Simple closed meshes built in code: boxes, spheres of a chosen density, tori. Triangles face
// outward (clockwise seen from outside), vertices are shared wherever normal and texture
// coordinate agree, so the meshes are closed when welded by position.
#include "platform/mesh/mesh.h"

namespace plat {

// A box centred at the origin: 24 vertices (4 per face, flat normals, uv 0..1 per face).
Mesh MakeBox(const glm::vec3& size);
// A sphere of `slices` around the Y axis and `stacks` from pole to pole: smooth normals,
// longitude/latitude texture coordinates; 2 * slices * (stacks - 1) triangles.
Mesh MakeSphere(float radius, int slices, int stacks);
// A torus around the Y axis: ring radius `major`, tube radius `minor`.
Mesh MakeTorus(float major, float minor, int ringSegments, int tubeSegments);
// A quad in the XY plane facing -Z (towards a camera looking along +Z), uv 0..1.
Mesh MakeQuad(const glm::vec2& size);

}  // namespace plat
