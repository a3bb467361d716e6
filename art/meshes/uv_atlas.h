#pragma once
// Texture coordinates for flat-shaded meshes: every triangle is sent to one of six cells of a
// 3 x 2 atlas by the axis its normal leans on most and projected onto that cell. Faces of a
// convex solid that lean on the same axis never overlap in projection, so a painted texel
// belongs to one place on the surface (the polishing step counts texels).
#include "platform/mesh/mesh.h"

namespace art {

// Rewrites mesh.uv. Triangles must not share vertices across cells (flat meshes never do).
void AssignCubeAtlasUv(plat::Mesh& mesh, float margin = 0.02f);

}  // namespace art
