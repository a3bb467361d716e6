// Brush stamps in fixed point: strength 0..256 per texel, per-channel steps towards the colour,
// four texels at a time; the full-strength core of each row is a plain fill.
#include "platform/mesh/paint_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// Vectors of GCC and Clang: SSE2 on x86-64, SIMD128 or plain scalar code elsewhere.
typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::int16_t I16x8 __attribute__((vector_size(16)));
typedef std::int16_t I16x16 __attribute__((vector_size(32)));
typedef std::int32_t I32x8 __attribute__((vector_size(32)));
typedef std::int32_t I32x4 __attribute__((vector_size(16)));
typedef float F32x4 __attribute__((vector_size(16)));
typedef std::uint64_t U64x2 __attribute__((vector_size(16)));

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

// What one row of a stamp needs to blend texels: strengths come from a table by squared
// distance from the centre as a share of r^2.
struct BlendRow {
    float cx, dy2, toLut;
    F32x4 lastCell;  // the table's last cell, in every lane
    const std::uint64_t* lanes;  // the table
    I16x8 to;  // the colour's channels, twice
    std::int32_t* cells;  // room for a row's texels and four more
};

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

// Four texels moved towards the colour by the strengths of the four table cells at `cells`.
inline U8x16 BlendFour(U8x16 v, const std::int32_t* cells, const std::uint64_t* lanes,
                       I16x8 to) {
    const U64x2 s01 = {lanes[cells[0]], lanes[cells[1]]};
    const U64x2 s23 = {lanes[cells[2]], lanes[cells[3]]};
    const I16x16 w = __builtin_convertvector(v, I16x16);
    I16x8 lo = __builtin_shufflevector(w, w, 0, 1, 2, 3, 4, 5, 6, 7);
    I16x8 hi = __builtin_shufflevector(w, w, 8, 9, 10, 11, 12, 13, 14, 15);
    lo = Towards(lo, to, reinterpret_cast<I16x8>(s01));
    hi = Towards(hi, to, reinterpret_cast<I16x8>(s23));
    return Narrow(lo, hi);
}

inline U8x16 Load16(const unsigned char* p) {
    U8x16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store16(unsigned char* p, U8x16 v) { std::memcpy(p, &v, sizeof v); }

typedef std::uint32_t U32x4 __attribute__((vector_size(16)));

// The watched-colour changes of four texels, before and after: +1 where one held `watch` and
// no longer does, -1 where one newly holds it (comparisons give -1 for true). They are stored
// and returned by lane.
inline I32x4 PutDelta(std::int32_t* delta, U8x16 before, U8x16 after, U32x4 watch) {
    const I32x4 was = reinterpret_cast<U32x4>(before) == watch;
    const I32x4 is = reinterpret_cast<U32x4>(after) == watch;
    const I32x4 d = is - was;
    std::memcpy(delta, &d, sizeof d);
    return d;
}

// Lanes from `first` on: -1, the others 0.
inline I32x4 LanesFrom(int first) {
    const I32x4 lane = {0, 1, 2, 3};
    return lane >= first;
}

// Where a blend reports watched-colour changes: `delta` has room for each texel of the range.
struct Watch {
    std::int32_t* delta;
    U32x4 colour;
};

// Texels [a, b] of a row moved towards the colour, in two passes without waits inside: the
// table cells of the texels, four at a time, then the texels, four at a time; nothing outside
// [a, b] is read or written. When the count is not a multiple of four, the last four texels are
// blended apart from values read before the groups are written; the texels they share with the
// last group come out the same in both, so the order of the writes does not matter and no read
// waits on an overlapping write. Fewer than four go through a copy. With kWatch, each group's
// watched-colour changes go to watch.delta as it is blended, and their total by lane is returned
// (else zero).
template <bool kWatch>
inline I32x4 BlendRange(Texel* row, int a, int b, const BlendRow& blend, const Watch& watch) {
    // Local copies: the stores to the row and the buffer cannot then be taken to change them.
    const float cx = blend.cx, dy2 = blend.dy2, toLut = blend.toLut;
    const F32x4 lastCell = blend.lastCell;
    const std::uint64_t* lanes = blend.lanes;
    const I16x8 to = blend.to;
    std::int32_t* cells = blend.cells;
    std::int32_t* delta = watch.delta;
    const U32x4 colour = watch.colour;
    const int n = b - a + 1;
    // Texel positions are whole numbers well inside float's exact range, so these sums are
    // exact and the distances the same as converting each position afresh.
    const F32x4 steps = {0.0f, 1.0f, 2.0f, 3.0f};
    auto cellsAt = [&](int i) {
        const F32x4 dx = (static_cast<float>(a + i) + steps) - cx;
        F32x4 f = (dx * dx + dy2) * toLut;
        f = f < lastCell ? f : lastCell;
        return __builtin_convertvector(f, I32x4);
    };
    auto* bytes = reinterpret_cast<unsigned char*>(row) + 4 * static_cast<std::size_t>(a);
    if (n >= 4 && n <= 8) {
        // Two groups, the first four and the last four, with no loop.
        const int last = n - 4;
        const I32x4 c0 = cellsAt(0), c1 = cellsAt(last);
        std::int32_t first[4], second[4];
        std::memcpy(first, &c0, sizeof first);
        std::memcpy(second, &c1, sizeof second);
        const U8x16 v0 = Load16(bytes), v1 = Load16(bytes + 4 * static_cast<std::size_t>(last));
        const U8x16 n0 = BlendFour(v0, first, lanes, to), n1 = BlendFour(v1, second, lanes, to);
        Store16(bytes, n0);
        Store16(bytes + 4 * static_cast<std::size_t>(last), n1);
        if constexpr (kWatch) {
            const I32x4 d0 = PutDelta(delta, v0, n0, colour);
            const I32x4 d1 = PutDelta(delta + last, v1, n1, colour);
            return d0 + (d1 & LanesFrom(4 - last));  // the second group's own texels
        }
        return I32x4{};
    }
    {
        // Positions step by four from the first: whole numbers, so the same as converting each
        // afresh.
        F32x4 x = static_cast<float>(a) + steps;
        const F32x4 four = {4.0f, 4.0f, 4.0f, 4.0f};
        for (int i = 0; i < n; i += 4, x += four) {
            const F32x4 dx = x - cx;
            F32x4 f = (dx * dx + dy2) * toLut;
            f = f < lastCell ? f : lastCell;
            const I32x4 cell = __builtin_convertvector(f, I32x4);
            std::memcpy(cells + i, &cell, sizeof cell);
        }
    }
    if (n < 4) {
        unsigned char four[16] = {};
        for (int i = 0; i < n; ++i) std::memcpy(four + 4 * i, bytes + 4 * i, 4);
        const U8x16 v = Load16(four), out = BlendFour(v, cells, lanes, to);
        if constexpr (kWatch) {
            std::int32_t d[4];
            const I32x4 sum = PutDelta(d, v, out, colour);
            for (int i = 0; i < n; ++i) delta[i] = d[i];
            Store16(four, out);
            for (int i = 0; i < n; ++i) std::memcpy(bytes + 4 * i, four + 4 * i, 4);
            return sum & ~LanesFrom(n);
        } else {
            Store16(four, out);
            for (int i = 0; i < n; ++i) std::memcpy(bytes + 4 * i, four + 4 * i, 4);
            return I32x4{};
        }
    }
    const int last = n - 4;
    const U8x16 tailBefore = Load16(bytes + 4 * static_cast<std::size_t>(last));
    const U8x16 tail = BlendFour(tailBefore, cells + last, lanes, to);
    I32x4 sum = {};
    if constexpr (kWatch) {
        // Only the tail's texels past the last whole group.
        sum = PutDelta(delta + last, tailBefore, tail, colour) & LanesFrom((n & ~3) - last);
    }
    for (int i = 0; i + 4 <= n; i += 4) {
        unsigned char* p = bytes + 4 * static_cast<std::size_t>(i);
        const U8x16 v = Load16(p), out = BlendFour(v, cells + i, lanes, to);
        if constexpr (kWatch) sum += PutDelta(delta + i, v, out, colour);
        Store16(p, out);
    }
    Store16(bytes + 4 * static_cast<std::size_t>(last), tail);
    return sum;
}

// Floor and ceiling without the library call the baseline x86-64 target makes of them.
inline int FastFloor(float x) {
    const int i = static_cast<int>(x);
    return i - static_cast<int>(x < static_cast<float>(i));
}
inline int FastCeil(float x) {
    const int i = static_cast<int>(x);
    return i + static_cast<int>(x > static_cast<float>(i));
}

// The same for four at once, and square roots of four.
inline I32x4 FloorAll(F32x4 x) {
    const I32x4 i = __builtin_convertvector(x, I32x4);
    return i + (x < __builtin_convertvector(i, F32x4));  // comparisons give -1 for true
}
inline I32x4 CeilAll(F32x4 x) {
    const I32x4 i = __builtin_convertvector(x, I32x4);
    return i - (x > __builtin_convertvector(i, F32x4));
}
inline F32x4 SqrtAll(F32x4 x) {
#if defined(__SSE2__)
    return reinterpret_cast<F32x4>(_mm_sqrt_ps(reinterpret_cast<__m128>(x)));
#else
    return F32x4{std::sqrt(x[0]), std::sqrt(x[1]), std::sqrt(x[2]), std::sqrt(x[3])};
#endif
}

inline std::uint32_t Pack(Texel t) {
    std::uint32_t v;
    std::memcpy(&v, &t, sizeof v);
    return v;
}

// Texels [a, b] of a row from the left (or from the right) that already hold `target`: the
// first alone (most rows stop there), then eight at a time, then one by one.
inline bool EightHold(const Texel* p, U32x4 t) {
    U32x4 v0, v1;
    std::memcpy(&v0, p, sizeof v0);
    std::memcpy(&v1, p + 4, sizeof v1);
    const U64x2 d = reinterpret_cast<U64x2>((v0 ^ t) | (v1 ^ t));
    return (d[0] | d[1]) == 0;
}
inline int SkipHeldForward(const Texel* row, int a, int b, std::uint32_t target) {
    if (a > b || Pack(row[a]) != target) return a;
    const U32x4 t = {target, target, target, target};
    while (a + 7 <= b && EightHold(row + a, t)) a += 8;
    while (a <= b && Pack(row[a]) == target) ++a;
    return a;
}
inline int SkipHeldBackward(const Texel* row, int a, int b, std::uint32_t target) {
    if (a > b || Pack(row[b]) != target) return b;
    const U32x4 t = {target, target, target, target};
    while (b - 7 >= a && EightHold(row + b - 7, t)) b -= 8;
    while (b >= a && Pack(row[b]) == target) --b;
    return b;
}

// Texels [a, b] set to one packed value, four per store; the last four stores end at b and may
// overlap the ones before, so no loop runs over the remainder.
inline void FillWords(Texel* row, int a, int b, std::uint32_t value) {
    const U32x4 v = {value, value, value, value};
    auto* bytes = reinterpret_cast<unsigned char*>(row);
    if (b - a + 1 < 4) {
        for (int x = a; x <= b; ++x)
            std::memcpy(bytes + 4 * static_cast<std::size_t>(x), &value, sizeof value);
        return;
    }
    for (int x = a; x + 3 < b; x += 4)
        std::memcpy(bytes + 4 * static_cast<std::size_t>(x), &v, sizeof v);
    std::memcpy(bytes + 4 * static_cast<std::size_t>(b - 3), &v, sizeof v);
}

// FillWords that also reports the watched-colour changes: each group of four is compared
// before it is written; the last four, which may overlap the group before, are read first.
// Returns the changes' total by lane.
inline I32x4 FillWordsWatched(Texel* row, int a, int b, std::uint32_t value, const Watch& watch) {
    const int n = b - a + 1;
    auto* bytes = reinterpret_cast<unsigned char*>(row) + 4 * static_cast<std::size_t>(a);
    const std::uint32_t colour = watch.colour[0];
    std::int32_t* delta = watch.delta;
    if (n < 4) {
        I32x4 sum = {};
        for (int i = 0; i < n; ++i) {
            std::uint32_t old;
            std::memcpy(&old, bytes + 4 * i, sizeof old);
            delta[i] = (old == colour) - (value == colour);
            sum[0] += delta[i];
            std::memcpy(bytes + 4 * i, &value, sizeof value);
        }
        return sum;
    }
    const U32x4 v = {value, value, value, value};
    const U8x16 fill = reinterpret_cast<U8x16>(v);
    const int last = n - 4;
    // The groups before the last four end at (last + 3) & ~3; the tail counts from there.
    I32x4 sum = PutDelta(delta + last, Load16(bytes + 4 * static_cast<std::size_t>(last)), fill,
                         watch.colour) &
                LanesFrom(((last + 3) & ~3) - last);
    for (int i = 0; i < last; i += 4) {
        unsigned char* p = bytes + 4 * static_cast<std::size_t>(i);
        sum += PutDelta(delta + i, Load16(p), fill, watch.colour);
        Store16(p, fill);
    }
    Store16(bytes + 4 * static_cast<std::size_t>(last), fill);
    return sum;
}

}  // namespace

void PaintCanvas::SetTexture(TextureData texture) {
    texture_ = std::move(texture);
    NotifyReset();
}

void PaintCanvas::NotifyReset() {
    texture_.MarkDirty({0, 0, texture_.width(), texture_.height()});
    for (TexelListener* l : listeners_) l->OnTextureReset(texture_);
}

void PaintCanvas::AddListener(TexelListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void PaintCanvas::RemoveListener(TexelListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                     listeners_.end());
}

PixelRect PaintCanvas::FillRect(const PixelRect& rect, Texel color) {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, texture_.width());
    const int y1 = std::min(rect.y + rect.height, texture_.height());
    if (x0 >= x1 || y0 >= y1) return {};
    Texel* px = texture_.mutablePixels().data();
    for (int y = y0; y < y1; ++y) {
        Texel* row = px + static_cast<std::size_t>(y) * texture_.width();
        TexelSpan span;
        span.x = span.fillX = x0;
        span.y = y;
        span.count = span.fillCount = x1 - x0;
        span.texels = row + x0;
        span.fill = color;
        for (TexelListener* l : listeners_) l->OnTexelsChanging(span);
        FillWords(row, x0, x1 - 1, Pack(color));
        for (TexelListener* l : listeners_) l->OnTexelsChanged(span);
    }
    const PixelRect changed{x0, y0, x1 - x0, y1 - y0};
    texture_.MarkDirty(changed);
    return changed;
}

PixelRect PaintCanvas::Stamp(const BrushStamp& stamp) {
    const int w = texture_.width(), h = texture_.height();
    const float r = stamp.radius;
    if (w == 0 || h == 0 || !(r > 0.0f) || !(stamp.opacity > 0.0f)) return {};
    const float cx = stamp.uv.x * w - 0.5f, cy = stamp.uv.y * h - 0.5f;
    // Off the texture (or not a number): nothing to paint, and no out-of-range conversions.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || cx + r < 0.0f ||
        cy + r < 0.0f || cx - r > static_cast<float>(w) || cy - r > static_cast<float>(h) ||
        r > 4.0f * static_cast<float>(std::max(w, h)))
        return {};
    // The stamp stays inside its clip rectangle (the whole texture when none is given).
    const PixelRect& clip = stamp.clip;
    const int clipX0 = clip.empty() ? 0 : std::max(0, clip.x);
    const int clipX1 = clip.empty() ? w - 1 : std::min(w - 1, clip.x + clip.width - 1);
    const int clipY0 = clip.empty() ? 0 : std::max(0, clip.y);
    const int clipY1 = clip.empty() ? h - 1 : std::min(h - 1, clip.y + clip.height - 1);
    if (clipX0 > clipX1) return {};
    const int y0 = std::max(clipY0, FastCeil((cy - r)));
    const int y1 = std::min(clipY1, FastFloor((cy + r)));
    if (y0 > y1) return {};
    const float hardness = std::clamp(stamp.hardness, 0.0f, 1.0f);
    const float opacity = std::min(stamp.opacity, 1.0f);
    const int full = static_cast<int>(std::lround(opacity * 256.0f));
    // Strength by squared distance from the centre (a share of r^2), from a table kept while
    // the brush's hardness and opacity stay the same.
    if (hardness != lutHardness_ || full != lutFull_) {
        lutHardness_ = hardness;
        lutFull_ = full;
        lutLastFull_ = -1;
        for (int i = 0; i < kLutSize; ++i) {
            const float d = std::sqrt((i + 0.5f) / kLutSize);
            float s = 1.0f;
            if (d > hardness) s = hardness < 1.0f ? std::max(0.0f, (1.0f - d) / (1.0f - hardness)) : 0.0f;
            const auto strength = static_cast<std::uint16_t>(full * s);
            lanes_[i] = 0x0001000100010001ull * (2u * strength);
            // The table only falls with distance: its full cells come first.
            if (strength >= 256) lutLastFull_ = i;
        }
    }
    const Texel c = stamp.color;
    const std::uint32_t target = Pack(c);
    const float r2 = r * r;
    const float toLut = kLutSize / r2;
    // Squared distance (texels) where the table's full cells end.
    const float coreR2 = static_cast<float>(lutLastFull_ + 1) / toLut;

    // First the geometry of every row, four rows at a time and touching no texel: the spans
    // inside the circle and their full-strength cores.
    const int rows = y1 - y0 + 1;
    const int stride = (rows + 3) & ~3;
    plan_.resize(4 * static_cast<std::size_t>(stride));
    std::int32_t* planX0 = plan_.data();
    std::int32_t* planX1 = planX0 + stride;
    std::int32_t* planCoreA = planX1 + stride;
    std::int32_t* planCoreB = planCoreA + stride;
    const I32x4 zero = {clipX0, clipX0, clipX0, clipX0}, lastX = {clipX1, clipX1, clipX1, clipX1};
    const F32x4 noneF = {};
    for (int i = 0; i < rows; i += 4) {
        const F32x4 dy = F32x4{static_cast<float>(y0 + i), static_cast<float>(y0 + i + 1),
                               static_cast<float>(y0 + i + 2), static_cast<float>(y0 + i + 3)} - cy;
        const F32x4 dy2 = dy * dy;
        const F32x4 h2 = r2 - dy2;
        const F32x4 half = SqrtAll(h2 < noneF ? noneF : h2);
        const I32x4 ceilA = CeilAll(cx - half), floorB = FloorAll(cx + half);
        const I32x4 x0 = ceilA < zero ? zero : ceilA;
        const I32x4 x1 = floorB > lastX ? lastX : floorB;
        I32x4 coreA = x1 + 1, coreB = x1;
        if (lutLastFull_ == kLutSize - 1) {
            coreA = x0;  // every cell is at full strength: the whole span is core
        } else if (lutLastFull_ >= 0) {
            const F32x4 c2 = coreR2 - dy2;
            const F32x4 coreHalf = SqrtAll(c2 < noneF ? noneF : c2);
            const I32x4 a = CeilAll(cx - coreHalf), b = FloorAll(cx + coreHalf);
            const I32x4 inside = dy2 <= coreR2;
            coreA = inside ? (a < x0 ? x0 : a) : coreA;
            coreB = inside ? (b > x1 ? x1 : b) : coreB;
        }
        std::memcpy(planX0 + i, &x0, sizeof x0);
        std::memcpy(planX1 + i, &x1, sizeof x1);
        std::memcpy(planCoreA + i, &coreA, sizeof coreA);
        std::memcpy(planCoreB + i, &coreB, sizeof coreB);
    }
    if (lutLastFull_ >= 0 && lutLastFull_ < kLutSize - 1) {
        // Rounding may put a texel on the core's edge in the next cell.
        for (int i = 0; i < rows; ++i) {
            int a = planCoreA[i], b = planCoreB[i];
            if (a > b) continue;
            const float dy = (y0 + i) - cy;
            const float dy2 = dy * dy;
            auto CellOf = [&](int x) {
                const float dx = x - cx;
                return std::min(static_cast<int>((dx * dx + dy2) * toLut), kLutSize - 1);
            };
            while (a <= b && CellOf(a) > lutLastFull_) ++a;
            while (b >= a && CellOf(b) > lutLastFull_) --b;
            planCoreA[i] = a;
            planCoreB[i] = a <= b ? b : a - 1;
        }
    }

    constexpr float kLastCell = static_cast<float>(kLutSize - 1);
    if (cells_.size() < static_cast<std::size_t>(w) + 4) cells_.resize(static_cast<std::size_t>(w) + 4);
    BlendRow blend{cx, 0.0f, toLut, F32x4{kLastCell, kLastCell, kLastCell, kLastCell}, lanes_,
                   I16x8{c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a}, cells_.data()};
    Texel* px = texture_.mutablePixels().data();
    int minX = w, maxX = -1, minY = h, maxY = -1;
    TexelSpan span;
    span.fill = c;
    // The first listener that watches a colour has its changes worked out during the blend.
    bool watching = false;
    for (TexelListener* l : listeners_)
        if (l->WatchedColour(span.watched)) {
            watching = true;
            break;
        }
    if (watching) {
        if (watchDelta_.size() < static_cast<std::size_t>(w)) watchDelta_.resize(static_cast<std::size_t>(w));
        span.watchDelta = watchDelta_.data();
    }
    const std::uint32_t watchedWord = Pack(span.watched);
    const U32x4 watchedLanes = {watchedWord, watchedWord, watchedWord, watchedWord};
    // Rows of a wide texture are far apart: the first and last texels of the row two ahead are
    // asked for while this one is blended.
    constexpr int kAhead = 2;
    for (int y = y0; y <= y1; ++y) {
        const int i = y - y0;
        const int x0 = planX0[i], x1 = planX1[i];
        if (y + kAhead <= y1 && planX0[i + kAhead] <= planX1[i + kAhead]) {
            const Texel* next = px + static_cast<std::size_t>(y + kAhead) * w;
            __builtin_prefetch(next + planX0[i + kAhead], 1);
            __builtin_prefetch(next + planX1[i + kAhead], 1);
        }
        if (x0 > x1) continue;
        Texel* row = px + static_cast<std::size_t>(y) * w;
        // Skip the leading and trailing texels that already hold the colour.
        const int a = SkipHeldForward(row, x0, x1, target);
        if (a > x1) continue;
        const int b = SkipHeldBackward(row, a, x1, target);
        // The core, where the table gives full strength, is a plain fill.
        const int coreA = std::max(planCoreA[i], a), coreB = std::min(planCoreB[i], b);
        span.x = a;
        span.y = y;
        span.count = b - a + 1;
        span.texels = row + a;
        span.fillX = coreA;
        span.fillCount = std::max(coreB - coreA + 1, 0);
        for (TexelListener* l : listeners_) l->OnTexelsChanging(span);
        const float dy = y - cy;
        blend.dy2 = dy * dy;
        if (watching) {
            std::int32_t* delta = watchDelta_.data();  // [0] is texel a
            I32x4 sum = {};
            if (span.fillCount > 0) {
                if (a < coreA) sum = BlendRange<true>(row, a, coreA - 1, blend, Watch{delta, watchedLanes});
                sum += FillWordsWatched(row, coreA, coreB, target, Watch{delta + (coreA - a), watchedLanes});
                if (coreB < b)
                    sum += BlendRange<true>(row, coreB + 1, b, blend, Watch{delta + (coreB + 1 - a), watchedLanes});
            } else {
                sum = BlendRange<true>(row, a, b, blend, Watch{delta, watchedLanes});
            }
            span.watchSum = sum[0] + sum[1] + sum[2] + sum[3];
        } else if (span.fillCount > 0) {
            if (a < coreA) BlendRange<false>(row, a, coreA - 1, blend, Watch{nullptr, {}});
            FillWords(row, coreA, coreB, target);
            if (coreB < b) BlendRange<false>(row, coreB + 1, b, blend, Watch{nullptr, {}});
        } else {
            BlendRange<false>(row, a, b, blend, Watch{nullptr, {}});
        }
        for (TexelListener* l : listeners_) l->OnTexelsChanged(span);
        minX = std::min(minX, a);
        maxX = std::max(maxX, b);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0) return {};
    const PixelRect changed{minX, minY, maxX - minX + 1, maxY - minY + 1};
    texture_.MarkDirty(changed);
    return changed;
}

}  // namespace plat
