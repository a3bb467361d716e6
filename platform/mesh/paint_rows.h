#pragma once
// The row work of a brush stamp: texels of one row moved towards a colour by strengths that fall
// off with the distance from the stamp's centre, or filled with it, optionally telling how many came to hold or stopped holding one
// watched colour. Two sets of the same kernels: plain ones that every target builds, and
// 256-bit ones for x86-64 CPUs with AVX2, chosen at run time. Both give the same texels and the
// same totals, texel for texel.
#include <cstdint>

#include "platform/mesh/texture_data.h"

namespace plat::paint_rows {

// What one row of a stamp needs to blend texels. A texel's strength, 0..full, comes from its
// squared distance q from the centre: StrengthAt below, which the kernels work out lane by lane
// with the same float operations in the same order, so every path gives the same strengths.
struct Blend {
    float cx = 0.0f;      // the stamp's centre, texel space
    float dy2 = 0.0f;     // the row's squared distance from the centre
    float radius = 0.0f;  // texels
    float slope = 0.0f;   // strength lost per texel of distance past the core
    float full = 0.0f;    // the strength at the centre, 0..256
    bool uniform = false;  // a hard brush: `full` everywhere, whatever the distance
    Texel color;
};

// The strength at squared distance q: full inside the core, then falling linearly with the
// distance to 0 at the rim, rounded down.
inline int StrengthAt(float q, const Blend& b) {
    if (b.uniform) return static_cast<int>(b.full);
    float s = (b.radius - __builtin_sqrtf(q)) * b.slope;
    s = s < b.full ? s : b.full;
    s = s > 0.0f ? s : 0.0f;
    return static_cast<int>(s);
}

// Texels [a, b] of `row` (a <= b) moved s/256 of the way towards the colour, s the strength at
// each texel's squared distance, and always by at least one step while s > 0. Nothing
// outside [a, b] is read or written. With `watched`, returns how many of them held that colour
// and no longer do minus how many newly hold it; else 0.
int BlendPlain(Texel* row, int a, int b, const Blend& blend, const std::uint32_t* watched);
// Texels [a, b] set to `value`; the watched total as above.
int FillPlain(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched);

// The same with 256-bit vectors; call only when WideAvailable().
int BlendWide(Texel* row, int a, int b, const Blend& blend, const std::uint32_t* watched);
int FillWide(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched);

// The CPU runs the 256-bit kernels (always false outside x86-64 and in the browser).
bool WideAvailable();

}  // namespace plat::paint_rows
