// The plain row kernels: GCC and Clang vectors of 128 bits (SSE2 on x86-64, scalar code where
// the target has no such vectors, as in the browser), strength 0..256 per texel worked out from
// the distance, per-channel steps towards the colour, four texels at a time.
#include "platform/mesh/paint_rows.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Without 128-bit vectors (the browser's build without SIMD) the compiler takes them apart lane
// by lane, which costs more than the texel-at-a-time kernels.
#if !defined(__SSE2__) && !defined(__ARM_NEON) && !defined(__wasm_simd128__)
#define FACETTA_SCALAR_ROWS 1
#endif

namespace plat::paint_rows {

namespace {

typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::int16_t I16x8 __attribute__((vector_size(16)));
typedef std::int16_t I16x16 __attribute__((vector_size(32)));
typedef std::int32_t I32x8 __attribute__((vector_size(32)));
typedef std::int32_t I32x4 __attribute__((vector_size(16)));
typedef std::uint32_t U32x4 __attribute__((vector_size(16)));
typedef float F32x4 __attribute__((vector_size(16)));

// The high halves of the 16 x 16-bit products, floor(a * b / 65536).
inline I16x8 MulHigh(I16x8 a, I16x8 b) {
#if defined(__SSE2__)
    return reinterpret_cast<I16x8>(
        _mm_mulhi_epi16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
    const I32x8 p = __builtin_convertvector(a, I32x8) * __builtin_convertvector(b, I32x8);
    return __builtin_convertvector(p >> 16, I16x8);
#endif
}

inline I16x8 Min(I16x8 a, I16x8 b) { return a < b ? a : b; }
inline I16x8 Max(I16x8 a, I16x8 b) { return a > b ? a : b; }

// Two texels' channels moved s/256 of the way towards `to`, and at least one step; `twice`
// holds 2s (0..512) for each channel. The step, floor((to - from) * s / 256), is the high half
// of (to - from) * 128 times 2s. Lifting it to at least min(to - from, 1) gives the one step
// towards a larger value and leaves steps down (already at least one) alone; a zero strength
// lifts to 0 and so leaves the channel as it is.
inline I16x8 Towards(I16x8 from, I16x8 to, I16x8 twice) {
    const I16x8 d = to - from;
    const I16x8 step = MulHigh(d * 128, twice);
    const I16x8 one = {1, 1, 1, 1, 1, 1, 1, 1};
    return from + Max(step, Min(d, Min(twice, one)));
}

// Sixteen 16-bit channels, each 0..255, back to bytes.
inline U8x16 Narrow(I16x8 lo, I16x8 hi) {
#if defined(__SSE2__)
    return reinterpret_cast<U8x16>(
        _mm_packus_epi16(reinterpret_cast<__m128i>(lo), reinterpret_cast<__m128i>(hi)));
#else
    return __builtin_convertvector(
        __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
        U8x16);
#endif
}

// Four texels moved towards the colour by the strengths in `twice` (2s for each texel).
inline U8x16 BlendFour(U8x16 v, I32x4 twice, I16x8 to) {
    // Each texel's 2s in both 16-bit halves of its lane, then lanes doubled to four channels.
    const U32x4 t = reinterpret_cast<U32x4>(twice);
    const U32x4 both = t | (t << 16);
    const I16x8 s01 = reinterpret_cast<I16x8>(__builtin_shufflevector(both, both, 0, 0, 1, 1));
    const I16x8 s23 = reinterpret_cast<I16x8>(__builtin_shufflevector(both, both, 2, 2, 3, 3));
    const I16x16 w = __builtin_convertvector(v, I16x16);
    I16x8 lo = __builtin_shufflevector(w, w, 0, 1, 2, 3, 4, 5, 6, 7);
    I16x8 hi = __builtin_shufflevector(w, w, 8, 9, 10, 11, 12, 13, 14, 15);
    lo = Towards(lo, to, s01);
    hi = Towards(hi, to, s23);
    return Narrow(lo, hi);
}

inline F32x4 SqrtAll(F32x4 x) {
#if defined(__SSE2__)
    return reinterpret_cast<F32x4>(_mm_sqrt_ps(reinterpret_cast<__m128>(x)));
#else
    return F32x4{__builtin_sqrtf(x[0]), __builtin_sqrtf(x[1]), __builtin_sqrtf(x[2]), __builtin_sqrtf(x[3])};
#endif
}

inline U8x16 Load16(const unsigned char* p) {
    U8x16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store16(unsigned char* p, U8x16 v) { std::memcpy(p, &v, sizeof v); }

// The watched-colour changes of four texels by lane: +1 where one held `watch` and no longer
// does, -1 where one newly holds it (comparisons give -1 for true).
inline I32x4 Delta(U8x16 before, U8x16 after, U32x4 watch) {
    const I32x4 was = reinterpret_cast<U32x4>(before) == watch;
    const I32x4 is = reinterpret_cast<U32x4>(after) == watch;
    return is - was;
}

// Lanes from `first` on: -1, the others 0.
inline I32x4 LanesFrom(int first) {
    const I32x4 lane = {0, 1, 2, 3};
    return lane >= first;
}

inline int Total(I32x4 v) { return v[0] + v[1] + v[2] + v[3]; }

// Texels [a, b] of a row moved towards the colour, four at a time; nothing outside [a, b] is
// read or written. When the count is not a multiple of four, the last four texels are blended
// apart from values read before the groups are written; the texels they share with the last
// group come out the same in both, so the order of the writes does not matter and no read waits
// on an overlapping write. Fewer than four go through a copy. With kWatch, the watched-colour
// changes are totalled by lane (else zero).
template <bool kWatch>
inline I32x4 BlendRange(Texel* row, int a, int b, const Blend& blend, U32x4 colour) {
    // Local copies: the stores to the row cannot then be taken to change them.
    const float cx = blend.cx, dy2 = blend.dy2;
    const F32x4 radius = F32x4{} + blend.radius, slope = F32x4{} + blend.slope;
    const F32x4 full = F32x4{} + blend.full, none = {};
    const bool uniform = blend.uniform;
    const I32x4 uniformTwice = I32x4{} + 2 * static_cast<int>(blend.full);
    const Texel c = blend.color;
    const I16x8 to = {c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a};
    const int n = b - a + 1;
    // Texel positions are whole numbers well inside float's exact range, so these sums are
    // exact and the distances the same as converting each position afresh.
    const F32x4 steps = {0.0f, 1.0f, 2.0f, 3.0f};
    // 2s of the four texels from i on, as Blend describes.
    auto twiceAt = [&](int i) {
        if (uniform) return uniformTwice;
        const F32x4 dx = (static_cast<float>(a + i) + steps) - cx;
        F32x4 s = (radius - SqrtAll(dx * dx + dy2)) * slope;
        s = s < full ? s : full;
        s = s > none ? s : none;
        const I32x4 t = __builtin_convertvector(s, I32x4);
        return t + t;
    };
    auto* bytes = reinterpret_cast<unsigned char*>(row) + 4 * static_cast<std::size_t>(a);
    if (n < 4) {
        unsigned char four[16] = {};
        for (int i = 0; i < n; ++i) std::memcpy(four + 4 * i, bytes + 4 * i, 4);
        const U8x16 v = Load16(four), out = BlendFour(v, twiceAt(0), to);
        Store16(four, out);
        for (int i = 0; i < n; ++i) std::memcpy(bytes + 4 * i, four + 4 * i, 4);
        if constexpr (kWatch) return Delta(v, out, colour) & ~LanesFrom(n);
        return I32x4{};
    }
    const int last = n - 4, whole = n & ~3;
    U8x16 tail = {};
    I32x4 sum = {};
    if (whole != n) {
        const U8x16 tailBefore = Load16(bytes + 4 * static_cast<std::size_t>(last));
        tail = BlendFour(tailBefore, twiceAt(last), to);
        // Only the tail's texels past the last whole group.
        if constexpr (kWatch) sum = Delta(tailBefore, tail, colour) & LanesFrom(whole - last);
    }
    for (int i = 0; i < whole; i += 4) {
        unsigned char* p = bytes + 4 * static_cast<std::size_t>(i);
        const U8x16 v = Load16(p), out = BlendFour(v, twiceAt(i), to);
        if constexpr (kWatch) sum += Delta(v, out, colour);
        Store16(p, out);
    }
    if (whole != n) Store16(bytes + 4 * static_cast<std::size_t>(last), tail);
    return sum;
}

}  // namespace

int BlendPlain(Texel* row, int a, int b, const Blend& blend, const std::uint32_t* watched) {
    const U32x4 colour = watched ? U32x4{*watched, *watched, *watched, *watched} : U32x4{};
    if (!watched) {
        BlendRange<false>(row, a, b, blend, colour);
        return 0;
    }
    return Total(BlendRange<true>(row, a, b, blend, colour));
}

int FillPlain(Texel* row, int a, int b, std::uint32_t value, const std::uint32_t* watched) {
#if defined(FACETTA_SCALAR_ROWS)
    return FillScalar(row, a, b, value, watched);
#endif
    const int n = b - a + 1;
    auto* bytes = reinterpret_cast<unsigned char*>(row) + 4 * static_cast<std::size_t>(a);
    if (n < 4) {
        int sum = 0;
        for (int i = 0; i < n; ++i) {
            std::uint32_t old;
            std::memcpy(&old, bytes + 4 * i, sizeof old);
            if (watched) sum += (old == *watched) - (value == *watched);
            std::memcpy(bytes + 4 * i, &value, sizeof value);
        }
        return sum;
    }
    const U32x4 v = {value, value, value, value};
    const U8x16 fill = reinterpret_cast<U8x16>(v);
    const int last = n - 4;
    if (!watched) {
        // Four per store; the last four end at b and may overlap the ones before.
        for (int i = 0; i < last; i += 4) Store16(bytes + 4 * static_cast<std::size_t>(i), fill);
        Store16(bytes + 4 * static_cast<std::size_t>(last), fill);
        return 0;
    }
    const U32x4 colour = {*watched, *watched, *watched, *watched};
    // Each group is compared before it is written; the last four, which may overlap the group
    // before, are read first. The groups before the last four end at (last + 3) & ~3; the tail
    // counts from there.
    I32x4 sum = Delta(Load16(bytes + 4 * static_cast<std::size_t>(last)), fill, colour) &
                LanesFrom(((last + 3) & ~3) - last);
    for (int i = 0; i < last; i += 4) {
        unsigned char* p = bytes + 4 * static_cast<std::size_t>(i);
        sum += Delta(Load16(p), fill, colour);
        Store16(p, fill);
    }
    Store16(bytes + 4 * static_cast<std::size_t>(last), fill);
    return Total(sum);
}

void PaintSpansPlain(Texel* pixels, int width, std::span<TexelSpan> spans, const Blend& blend,
                     float cy, const std::uint32_t* watched) {
#if defined(FACETTA_SCALAR_ROWS)
    return PaintSpansScalar(pixels, width, spans, blend, cy, watched);
#endif
    Blend row = blend;
    const std::uint32_t target = [&] {
        std::uint32_t v;
        std::memcpy(&v, &blend.color, sizeof v);
        return v;
    }();
    for (TexelSpan& s : spans) {
        Texel* texels = pixels + static_cast<std::size_t>(s.y) * width;
        const float dy = static_cast<float>(s.y) - cy;
        row.dy2 = dy * dy;
        const SpanParts p = SplitSpan(s, 4);
        int sum = 0;
        if (p.a <= p.blendEnd) sum += BlendPlain(texels, p.a, p.blendEnd, row, watched);
        if (p.fillA <= p.fillB) sum += FillPlain(texels, p.fillA, p.fillB, target, watched);
        if (p.blendStart <= p.b) sum += BlendPlain(texels, p.blendStart, p.b, row, watched);
        s.watchSum = sum;
    }
}

}  // namespace plat::paint_rows
