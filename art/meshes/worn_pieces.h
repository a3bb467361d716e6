#pragma once
// The pieces customers wear: rings, bracelets and watches at the size they show on the work
// table (a ring about 0.18 m across; a finger wears it at a sixth of that), each with the
// settings its diamonds go into. Metres, Y up. A ring's band runs round Z with its settings on
// top (+Y); a bracelet's and a watch's band runs round Y (the arm) with the settings and the
// watch face on the -Z side. Slots: 0 metal, 1 accent (watch face and strap).
#include <vector>

#include "platform/math/math.h"
#include "platform/mesh/mesh.h"

namespace art {

enum class WornKind : int { Ring, Bracelet, Watch };

// One setting: the centre of the diamond it takes, the way the diamond's top faces, its size.
struct WornSetting {
    plat::Vec3 position{0.0f};
    plat::Vec3 up{0.0f, 1.0f, 0.0f};
    float gemSize = 0.05f;
};

struct WornPiece {
    plat::Mesh mesh;
    std::vector<WornSetting> settings;  // as many as asked for; the first is the middle one
};

// A piece of `kind` with `settings` settings (at least one).
WornPiece MakeWornPiece(WornKind kind, int settings);

}  // namespace art
