#pragma once
// Rough stones and their ideal cuts. Each diamond kind has a seeded rough stone (a convex,
// irregular crystal) and an ideal shape that is exactly the stone cut by six guide planes.
// The guides come in three pairs, each pair seen edge-on along one axis of the stone, so a
// player looking along that axis can cut both planes of the pair with straight swipes:
//   pair Height (0 top, 1 bottom)  normals near +-Y, edge-on along Z;
//   pair Width  (2 right, 3 left)  normals near +-X, edge-on along Y (seen from above);
//   pair Depth  (4 front, 5 back)  normals near +-Z, edge-on along X.
// Everything is in the stone's local space (metres, Y up); the origin is the centroid of the
// ideal shape.
#include <array>
#include <cstdint>

#include "art/meshes/convex_solid.h"
#include "art/meshes/gems.h"
#include "platform/math/math.h"
#include "platform/mesh/mesh.h"

namespace art {

enum class GuidePair : std::uint8_t { Height = 0, Width = 1, Depth = 2 };

struct StoneSet {
    GemKind kind = GemKind::RoundBrilliant;
    std::uint64_t seed = 0;
    ConvexSolid stoneSolid;  // the rough stone
    ConvexSolid idealSolid;  // stone cut by the six guides
    plat::Mesh stone;        // flat facets, cube-atlas uv
    plat::Mesh ideal;        // the same; faces cut by guide i are the ones on guides[i]
    // The six guides: a point on the ideal's face (its area centre) and the outward normal;
    // the ideal keeps dot(normal, x - point) <= 0 for every guide.
    std::array<CutPlane, 6> guides;
};

// The stone of `kind` from `seed`; `size` is the stone's width along X in metres.
// The same kind, seed and size always give the same meshes.
StoneSet MakeStoneSet(GemKind kind, std::uint64_t seed, float size = 0.2f);

// What exact cuts along the guides leave when the guides are shown scaled by `guideScale`
// about the stone's origin (a holder shrinks its guides and ideal shape by its target scale,
// 0.9, when it starts). With 1 this is the ideal shape itself.
ConvexSolid CutAlongGuides(const StoneSet& set, float guideScale = 1.0f);

// Axis (stone space, unit) along which the planes of `pair` are seen edge-on.
plat::Vec3 GuideViewAxis(GuidePair pair);
// The two guide indices of a pair.
std::array<int, 2> GuidePairPlanes(GuidePair pair);

// What the cut guides draw: for each plane of `pair`, a thin flat strip of `width` metres
// along the line where the plane meets the plane through the origin across the view axis,
// long enough to cross the stone. The mesh is in the guide's own frame: its forward axis (+Z)
// is the view axis. Place it at the stone's origin with `rotation` (guide frame -> stone space).
struct GuideMesh {
    plat::Mesh mesh;
    plat::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
GuideMesh MakeGuideMesh(const StoneSet& set, GuidePair pair, float width = 0.004f);

}  // namespace art
