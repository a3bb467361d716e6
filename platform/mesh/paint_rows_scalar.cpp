// The row kernels a texel at a time, for targets without 128-bit vectors (the browser's build
// without SIMD), where the plain kernels' vectors would be taken apart lane by lane. The same
// float and integer operations as the vector kernels, in the same order, so the same texels.
#include <cstring>

#include "platform/mesh/paint_rows.h"

namespace plat::paint_rows {

namespace {

// One channel moved s/256 of the way towards `to` and at least one step; `twice` is 2s
// (0..512). As the vector kernels: the step is the high half of (to - from) * 128 times 2s.
inline unsigned Towards(int from, int to, int twice) {
    const int d = to - from;
    const int step = (d * 128 * twice) >> 16;
    return static_cast<unsigned>(from + std::max(step, std::min(d, std::min(twice, 1))));
}

inline std::uint32_t Load(const Texel* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <bool kWatch>
int BlendRange(Texel* row, int a, int b, const Blend& blend, std::uint32_t watch) {
    const float cx = blend.cx, dy2 = blend.dy2, radius = blend.radius, slope = blend.slope;
    const float full = blend.full;
    const bool uniform = blend.uniform;
    const int uniformTwice = 2 * static_cast<int>(blend.full);
    const int tr = blend.color.r, tg = blend.color.g, tb = blend.color.b, ta = blend.color.a;
    int sum = 0;
    for (int x = a; x <= b; ++x) {
        int twice = uniformTwice;
        if (!uniform) {
            const float dx = static_cast<float>(x) - cx;
            float s = (radius - __builtin_sqrtf(dx * dx + dy2)) * slope;
            s = s < full ? s : full;
            s = s > 0.0f ? s : 0.0f;
            const int t = static_cast<int>(s);
            twice = t + t;
        }
        Texel& texel = row[x];
        const std::uint32_t before = kWatch ? Load(&texel) : 0;
        texel.r = static_cast<std::uint8_t>(Towards(texel.r, tr, twice));
        texel.g = static_cast<std::uint8_t>(Towards(texel.g, tg, twice));
        texel.b = static_cast<std::uint8_t>(Towards(texel.b, tb, twice));
        texel.a = static_cast<std::uint8_t>(Towards(texel.a, ta, twice));
        if constexpr (kWatch) sum += (before == watch) - (Load(&texel) == watch);
    }
    return sum;
}

}  // namespace

int FillScalar(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched) {
    int sum = 0;
    if (watched) {
        const std::uint32_t w = *watched;
        for (int x = a; x <= b; ++x) sum += Load(row + x) == w;
        sum -= (value == w) * (b - a + 1);
    }
    auto* bytes = reinterpret_cast<unsigned char*>(row);
    for (int x = a; x <= b; ++x) std::memcpy(bytes + 4 * static_cast<std::size_t>(x), &value, sizeof value);
    return sum;
}

void PaintSpansScalar(Texel* pixels, int width, std::span<TexelSpan> spans, const Blend& blend,
                      float cy, const std::uint32_t* watched) {
    Blend row = blend;
    std::uint32_t target;
    std::memcpy(&target, &blend.color, sizeof target);
    for (TexelSpan& s : spans) {
        Texel* texels = pixels + static_cast<std::size_t>(s.y) * width;
        const float dy = static_cast<float>(s.y) - cy;
        row.dy2 = dy * dy;
        // A texel at a time, no blend needs to take in core texels.
        const SpanParts p = SplitSpan(s, 1);
        int sum = 0;
        auto blendPart = [&](int a, int b) {
            if (a > b) return;
            sum += watched ? BlendRange<true>(texels, a, b, row, *watched)
                           : BlendRange<false>(texels, a, b, row, 0);
        };
        blendPart(p.a, p.blendEnd);
        if (p.fillA <= p.fillB) sum += FillScalar(texels, p.fillA, p.fillB, target, watched);
        blendPart(p.blendStart, p.b);
        s.watchSum = sum;
    }
}

}  // namespace plat::paint_rows
