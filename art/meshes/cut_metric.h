#pragma once
// How close a cut stone comes to its ideal shape. The measure is the Hausdorff distance of the
// two convex solids (the farthest any point of one lies from the other; for convex solids it
// is reached at a corner) divided by the ideal's inner radius (the distance from its centroid
// to its nearest face plane). It does not depend on the stone's size: cutting exactly along
// the guides gives ~0; a guide plane moved 20% of its distance from the centre gives at least
// 0.2; a plane turned by 15 degrees about its face centre gives well over 0.125.
#include "art/meshes/convex_solid.h"
#include "platform/math/math.h"
#include "platform/mesh/mesh.h"

namespace art {

inline constexpr double kIdealCutThreshold = 0.125;

// Deviation of `piece` from `ideal` (both convex, in the same space). An empty solid on either
// side gives a huge value (1e9): it is never ideal.
double CutDeviation(const ConvexSolid& piece, const ConvexSolid& ideal);

// The same for meshes (closed and convex, e.g. a piece from the slicer and the ideal mesh);
// `pieceToIdeal` maps the piece's positions into the ideal's space.
double CutDeviation(const plat::Mesh& piece, const plat::Mat4& pieceToIdeal,
                    const plat::Mesh& ideal);

// CutDeviation(...) <= threshold.
bool IsIdealCut(const plat::Mesh& piece, const plat::Mat4& pieceToIdeal, const plat::Mesh& ideal,
                double threshold = kIdealCutThreshold);

// The convex solid bounded by the planes of a convex mesh's triangles (its own hull when the
// mesh is convex). Triangles thinner than a tiny area are ignored.
ConvexSolid SolidFromConvexMesh(const plat::Mesh& mesh, const plat::Mat4& transform = plat::Mat4(1.0f));

// Distance from the centroid to the nearest face plane.
double InnerRadius(const ConvexSolid& solid);

}  // namespace art
