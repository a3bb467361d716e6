#pragma once
// The cut diamonds: faceted low-poly meshes with flat facet normals, one per diamond kind.
// Each gem lies with its table up (+Y), the girdle's area centre at the origin, long kinds
// along X and pointed kinds (pear, heart, trillion) pointing to +X; `size` is the girdle's
// width along its wider axis (X or Z) in metres. UVs follow the cube atlas.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/mesh/mesh.h"

namespace art {

enum class GemKind : std::uint8_t {
    RoundBrilliant,
    Princess,
    Emerald,
    Oval,
    Pear,
    Heart,
    Marquise,
    Cushion,
    Trillion,
    Baguette,
};
inline constexpr int kGemKindCount = 10;
inline constexpr std::array<GemKind, kGemKindCount> kAllGemKinds = {
    GemKind::RoundBrilliant, GemKind::Princess, GemKind::Emerald, GemKind::Oval,
    GemKind::Pear,           GemKind::Heart,    GemKind::Marquise, GemKind::Cushion,
    GemKind::Trillion,       GemKind::Baguette};

// "round_brilliant", "princess", ... (snake case, stable: content files may name kinds).
std::string_view GemKindName(GemKind kind);
// The kind for a content index (0..kGemKindCount-1); out of range wraps around.
GemKind GemKindFromIndex(int index);

// Height of the crown above and the pavilion below the girdle, as fractions of `size`.
struct GemProportions {
    float crown = 0.16f;
    float girdle = 0.025f;
    float pavilion = 0.43f;
};
GemProportions GemProportionsOf(GemKind kind);

// The cut gem; sub-mesh 0 holds every facet. Bounds: the larger of the x and z sizes is
// `size`; y runs from -(girdle + pavilion) * size to crown * size.
plat::Mesh MakeGem(GemKind kind, float size = 0.2f);

}  // namespace art
