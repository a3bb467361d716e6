#pragma once
// The row work of a brush stamp: texels of one row moved towards a colour by strengths from a
// table, or filled with it, optionally telling how many came to hold or stopped holding one
// watched colour. Two sets of the same kernels: plain ones that every target builds, and
// 256-bit ones for x86-64 CPUs with AVX2, chosen at run time. Both give the same texels and the
// same totals, texel for texel.
#include <cstdint>

#include "platform/mesh/texture_data.h"

namespace plat::paint_rows {

// The strength table has this many cells by squared distance from the centre (a share of r^2).
constexpr int kLutSize = 512;

// What one row of a stamp needs to blend texels.
struct Blend {
    float cx = 0.0f;     // the stamp's centre, texel space
    float dy2 = 0.0f;    // the row's squared distance from the centre
    float toLut = 0.0f;  // squared distance to table cell
    // The table: twice the strength (0..512) in four 16-bit lanes per cell, one texel's channels.
    const std::uint64_t* lanes = nullptr;
    Texel color;
};

// Texels [a, b] of `row` (a <= b) moved s/256 of the way towards the colour, s from the table
// cell of each texel's squared distance, and always by at least one step while s > 0. Nothing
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
