#pragma once
// The row work of a brush stamp: texels of one row moved towards a colour by strengths that fall
// off with the distance from the stamp's centre, or filled with it, optionally telling how many came to hold or stopped holding one
// watched colour. Two sets of the same kernels: plain ones that every target builds, and
// 256-bit ones for x86-64 CPUs with AVX2, chosen at run time. Both give the same texels and the
// same totals, texel for texel.
#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/mesh/paint_canvas.h"
#include "platform/mesh/texture_data.h"

namespace plat::paint_rows {

// What one row of a stamp needs to blend texels. A texel's strength, 0..full, comes from its
// squared distance q from the centre: clamp((radius - sqrt(q)) * slope, 0, full), rounded down.
// Every kernel works this out lane by lane with the same float operations in the same order,
// so every path gives the same strengths. A hard brush (`uniform`) has `full` everywhere.
struct Blend {
    float cx = 0.0f;      // the stamp's centre, texel space
    float dy2 = 0.0f;     // the row's squared distance from the centre
    float radius = 0.0f;  // texels
    float slope = 0.0f;   // strength lost per texel of distance past the core
    float full = 0.0f;    // the strength at the centre, 0..256
    bool uniform = false;
    Texel color;
};

// Texels [a, b] of `row` (a <= b) moved s/256 of the way towards the colour, s the strength at
// each texel's squared distance, and always by at least one step while s > 0. Nothing
// outside [a, b] is read or written. With `watched`, returns how many of them held that colour
// and no longer do minus how many newly hold it; else 0.
int BlendPlain(Texel* row, int a, int b, const Blend& blend, const std::uint32_t* watched);
// Texels [a, b] set to `value`; the watched total as above.
int FillPlain(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched);

// A stamp's rows painted: in each span of the texture `pixels` (rows `width` texels apart) the
// core [fillX, fillX + fillCount) takes the colour and the rest is blended, the row's squared
// distance from the centre row `cy` worked out here. With `watched`, each span's watchSum is
// set (see TexelSpan).
void PaintSpansPlain(Texel* pixels, int width, std::span<TexelSpan> spans, const Blend& blend,
                     float cy, const std::uint32_t* watched);

// The same a texel at a time: what the plain ones run on targets without 128-bit vectors.
void PaintSpansScalar(Texel* pixels, int width, std::span<TexelSpan> spans, const Blend& blend,
                      float cy, const std::uint32_t* watched);
int FillScalar(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched);

// The same with 256-bit vectors; call only when WideAvailable().
void PaintSpansWide(Texel* pixels, int width, std::span<TexelSpan> spans, const Blend& blend,
                    float cy, const std::uint32_t* watched);
int FillWide(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched);

// How a span is painted: [a, blendEnd] blended, [fillA, fillB] filled, [blendStart, b] blended,
// each part empty when its end comes before its start. Blending a core texel gives the colour
// exactly, as the fill does, so each blended end takes in core texels up to a whole group of
// `group`: no blend is shorter than a group, which the kernels do worst, unless the span is.
struct SpanParts {
    int a, blendEnd, fillA, fillB, blendStart, b;
};
inline SpanParts SplitSpan(const TexelSpan& s, int group) {
    const int a = s.x, b = s.x + s.count - 1;
    if (s.fillCount <= 0) return {a, b, b + 1, b, b + 1, b};
    const int coreA = s.fillX, coreB = s.fillX + s.fillCount - 1;
    int next = a;  // the first texel not yet blended
    int blendEnd = a - 1;
    if (a < coreA) {
        blendEnd = std::min(std::max(coreA - 1, a + group - 1), b);
        next = blendEnd + 1;
    }
    const int blendStart = coreB < b ? std::max(std::min(coreB + 1, b - group + 1), next) : b + 1;
    return {a, blendEnd, next, blendStart - 1, blendStart, b};
}

// The CPU runs the 256-bit kernels (always false outside x86-64 and in the browser).
bool WideAvailable();

}  // namespace plat::paint_rows
