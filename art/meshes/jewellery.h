#pragma once
// Simple jewellery pieces with the places where diamonds go. Pieces are at display size (a
// ring about 0.18 m across) to match the gems on the shelves; metres, Y up, the piece's front
// toward -Z. Slots: 0 metal, 1 accent (pearl, enamel, watch face and strap).
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/mesh/mesh.h"

namespace art {

enum class JewelleryKind : int { Ring, Earring, Necklace, Bracelet, Watch, Brooch, Tiara };
inline constexpr int kJewelleryKindCount = 7;

std::string_view JewelleryKindName(JewelleryKind kind);

// Where a diamond sits: its centre, the direction its table should face and the gem size
// (width in metres) that fits the setting.
struct AttachPoint {
    std::string name;
    plat::Vec3 position{0.0f};
    plat::Vec3 up{0.0f, 1.0f, 0.0f};
    float gemSize = 0.05f;
};

struct JewelleryPiece {
    std::string name;
    plat::Mesh mesh;
    std::vector<AttachPoint> attachPoints;  // the first is the main stone
    // Lookup by name; nullptr when absent.
    const AttachPoint* Find(std::string_view pointName) const;
};

JewelleryPiece MakeJewellery(JewelleryKind kind);

}  // namespace art
