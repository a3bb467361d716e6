// The 256-bit row kernels: eight texels a turn. Only these functions are built for AVX2 (by attribute, so no shared inline code is
// ever built for it), and stamps call them only after the CPU said it has it. Rows shorter than
// eight go to the plain kernels. The arithmetic is the plain kernels' own, operation for
// operation (no fused multiply-adds), so both give the same texels.
#include "platform/mesh/paint_rows.h"

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define FACETTA_WIDE_ROWS 1
#endif

namespace plat::paint_rows {

#if defined(FACETTA_WIDE_ROWS)

namespace {

#define WIDE __attribute__((target("avx2"), always_inline)) inline

// As the plain kernels: channels moved s/256 of the way towards `to` and at least one step.
WIDE __m256i Towards(__m256i from, __m256i to, __m256i twice) {
    const __m256i d = _mm256_sub_epi16(to, from);
    const __m256i step = _mm256_mulhi_epi16(_mm256_slli_epi16(d, 7), twice);
    const __m256i one = _mm256_min_epi16(d, _mm256_min_epi16(twice, _mm256_set1_epi16(1)));
    return _mm256_add_epi16(from, _mm256_max_epi16(step, one));
}

// What the eight-texel blend needs, in registers.
struct Lanes {
    __m256 cx, dy2, radius, slope, full;
    __m256i to;  // the colour's channels, four times
    bool uniform;
    __m256i uniformTwice;
};

// Eight texels blended; `x` holds their positions, as floats. The strengths as Blend describes.
WIDE __m256i BlendEight(__m256i v, __m256 x, const Lanes& l) {
    __m256i twice = l.uniformTwice;
    if (!l.uniform) {
        const __m256 dx = _mm256_sub_ps(x, l.cx);
        const __m256 q = _mm256_add_ps(_mm256_mul_ps(dx, dx), l.dy2);
        __m256 s = _mm256_mul_ps(_mm256_sub_ps(l.radius, _mm256_sqrt_ps(q)), l.slope);
        s = _mm256_min_ps(s, l.full);
        s = _mm256_max_ps(s, _mm256_setzero_ps());
        const __m256i t = _mm256_cvttps_epi32(s);
        twice = _mm256_add_epi32(t, t);
    }
    // Each texel's 2s in both 16-bit halves of its lane, then lanes doubled to four channels.
    // Everything stays inside the 128-bit halves: the bytes of texels 0 1 | 4 5 widen to one
    // vector and those of 2 3 | 6 7 to the other, and the pack puts them back in order.
    const __m256i both = _mm256_or_si256(twice, _mm256_slli_epi32(twice, 16));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = Towards(_mm256_unpacklo_epi8(v, zero), l.to, _mm256_unpacklo_epi32(both, both));
    const __m256i hi = Towards(_mm256_unpackhi_epi8(v, zero), l.to, _mm256_unpackhi_epi32(both, both));
    return _mm256_packus_epi16(lo, hi);
}

WIDE __m256i Load(const Texel* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
WIDE void Store(Texel* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Per lane: +1 where a texel held `watch` and no longer does, -1 where it newly holds it.
WIDE __m256i Delta(__m256i before, __m256i after, __m256i watch) {
    return _mm256_sub_epi32(_mm256_cmpeq_epi32(after, watch), _mm256_cmpeq_epi32(before, watch));
}

// Lanes from `first` on: all ones, the others 0.
WIDE __m256i LanesFrom(int first) {
    return _mm256_cmpgt_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(first - 1));
}

WIDE int Total(__m256i v) {
    const __m128i s = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    const __m128i t = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    return _mm_cvtsi128_si32(_mm_add_epi32(t, _mm_shuffle_epi32(t, 0xB1)));
}

#undef WIDE

}  // namespace

namespace {

// Texels [a, b] (at least eight) of a row blended in groups of eight from a; when the count is
// not a multiple of eight, the last eight texels are blended from values read before any group
// is written, as in the plain kernels. Returns the watched total by lane (zero without kWatch).
template <bool kWatch>
__attribute__((target("avx2"), always_inline)) inline __m256i BlendRange(Texel* row, int a, int b, const Lanes& l,
                                                                         __m256i watch) {
    const int n = b - a + 1;
    const __m256 steps = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 eight = _mm256_set1_ps(8.0f);
    Texel* p = row + a;
    // Positions step by eight from the first: whole numbers, so the same as converting afresh.
    __m256 x = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(a)), steps);
    const int whole = n & ~7;
    const int tailAt = n - 8;
    __m256i sum = _mm256_setzero_si256(), tail = sum;
    if (whole != n) {
        const __m256i tailBefore = Load(p + tailAt);
        tail = BlendEight(tailBefore, _mm256_add_ps(_mm256_set1_ps(static_cast<float>(a + tailAt)), steps), l);
        // Only the tail's texels past the last whole group.
        if constexpr (kWatch) sum = _mm256_and_si256(Delta(tailBefore, tail, watch), LanesFrom(whole - tailAt));
    }
    for (int i = 0; i < whole; i += 8, x = _mm256_add_ps(x, eight)) {
        const __m256i v = Load(p + i);
        const __m256i out = BlendEight(v, x, l);
        if constexpr (kWatch) sum = _mm256_add_epi32(sum, Delta(v, out, watch));
        Store(p + i, out);
    }
    if (whole != n) Store(p + tailAt, tail);
    return sum;
}

// Texels [a, b] (at least eight) set to `fill` eight at a time; the last eight end at b and may
// overlap the ones before. Returns the watched total by lane (zero without kWatch).
template <bool kWatch>
__attribute__((target("avx2"), always_inline)) inline __m256i FillRange(Texel* row, int a, int b, __m256i fill,
                                                                        __m256i watch) {
    const int n = b - a + 1;
    Texel* p = row + a;
    const int tailAt = n - 8;
    __m256i sum = _mm256_setzero_si256();
    // The groups before the last eight end at (tailAt + 7) & ~7; the tail counts from there,
    // read before the group it overlaps is written.
    if constexpr (kWatch) sum = _mm256_and_si256(Delta(Load(p + tailAt), fill, watch), LanesFrom(((tailAt + 7) & ~7) - tailAt));
    for (int i = 0; i < tailAt; i += 8) {
        if constexpr (kWatch) sum = _mm256_add_epi32(sum, Delta(Load(p + i), fill, watch));
        Store(p + i, fill);
    }
    Store(p + tailAt, fill);
    return sum;
}

template <bool kWatch>
__attribute__((target("avx2"))) void PaintSpans(Texel* pixels, int width, std::span<TexelSpan> spans,
                                                const Blend& blend, float cy, std::uint32_t watched) {
    const Texel c = blend.color;
    std::uint32_t colourWord;
    __builtin_memcpy(&colourWord, &c, sizeof colourWord);
    Lanes l;
    l.cx = _mm256_set1_ps(blend.cx);
    l.radius = _mm256_set1_ps(blend.radius);
    l.slope = _mm256_set1_ps(blend.slope);
    l.full = _mm256_set1_ps(blend.full);
    l.to = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(colourWord)));
    l.uniform = blend.uniform;
    l.uniformTwice = _mm256_set1_epi32(2 * static_cast<int>(blend.full));
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(colourWord));
    const __m256i watch = _mm256_set1_epi32(static_cast<int>(watched));
    Blend narrow = blend;  // for ranges shorter than a group
    for (TexelSpan& s : spans) {
        Texel* row = pixels + static_cast<std::size_t>(s.y) * width;
        const float dy = static_cast<float>(s.y) - cy;
        narrow.dy2 = dy * dy;
        l.dy2 = _mm256_set1_ps(narrow.dy2);
        const SpanParts p = SplitSpan(s, 8);
        // Parts of eight texels or more go eight at a time; shorter ones (a short row, or the
        // fill or right end left between longer parts) through the plain kernels.
        const std::uint32_t* w = kWatch ? &watched : nullptr;
        __m256i sum = _mm256_setzero_si256();
        int narrowSum = 0;
        if (p.blendEnd - p.a + 1 >= 8)
            sum = BlendRange<kWatch>(row, p.a, p.blendEnd, l, watch);
        else if (p.a <= p.blendEnd)
            narrowSum += BlendPlain(row, p.a, p.blendEnd, narrow, w);
        if (p.fillB - p.fillA + 1 >= 8)
            sum = _mm256_add_epi32(sum, FillRange<kWatch>(row, p.fillA, p.fillB, fill, watch));
        else if (p.fillA <= p.fillB)
            narrowSum += FillPlain(row, p.fillA, p.fillB, colourWord, w);
        if (p.b - p.blendStart + 1 >= 8)
            sum = _mm256_add_epi32(sum, BlendRange<kWatch>(row, p.blendStart, p.b, l, watch));
        else if (p.blendStart <= p.b)
            narrowSum += BlendPlain(row, p.blendStart, p.b, narrow, w);
        s.watchSum = kWatch ? Total(sum) + narrowSum : 0;
    }
}

}  // namespace

void PaintSpansWide(Texel* pixels, int width, std::span<TexelSpan> spans, const Blend& blend, float cy,
                    const std::uint32_t* watched) {
    if (watched)
        PaintSpans<true>(pixels, width, spans, blend, cy, *watched);
    else
        PaintSpans<false>(pixels, width, spans, blend, cy, 0);
}

__attribute__((target("avx2"))) int FillWide(Texel* row, int a, int b, std::uint32_t value,
                                             const std::uint32_t* watched) {
    const int n = b - a + 1;
    if (n < 8) return FillPlain(row, a, b, value, watched);
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(value));
    Texel* p = row + a;
    const int tailAt = n - 8;
    if (!watched) {
        // The last eight end at b and may overlap the ones before.
        for (int i = 0; i < tailAt; i += 8) Store(p + i, fill);
        Store(p + tailAt, fill);
        return 0;
    }
    const __m256i watch = _mm256_set1_epi32(static_cast<int>(*watched));
    // The groups before the last eight end at (tailAt + 7) & ~7; the tail counts from there,
    // read before the group it overlaps is written.
    __m256i sum = _mm256_and_si256(Delta(Load(p + tailAt), fill, watch), LanesFrom(((tailAt + 7) & ~7) - tailAt));
    for (int i = 0; i < tailAt; i += 8) {
        sum = _mm256_add_epi32(sum, Delta(Load(p + i), fill, watch));
        Store(p + i, fill);
    }
    Store(p + tailAt, fill);
    return Total(sum);
}

bool WideAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

#else

void PaintSpansWide(Texel* pixels, int width, std::span<TexelSpan> spans, const Blend& blend, float cy,
                    const std::uint32_t* watched) {
    PaintSpansPlain(pixels, width, spans, blend, cy, watched);
}
int FillWide(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched) {
    return FillPlain(row, a, b, value, watched);
}
bool WideAvailable() { return false; }

#endif

}  // namespace plat::paint_rows
