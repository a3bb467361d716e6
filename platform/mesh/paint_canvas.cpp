// Brush stamps: each row's span inside the circle and its full-strength core worked out first,
// then the rows blended (the core a plain fill) by the row kernels.
#include "platform/mesh/paint_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/mesh/paint_rows.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

typedef std::int32_t I32x4 __attribute__((vector_size(16)));
typedef std::uint32_t U32x4 __attribute__((vector_size(16)));
typedef float F32x4 __attribute__((vector_size(16)));
typedef std::uint64_t U64x2 __attribute__((vector_size(16)));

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

}  // namespace

PaintCanvas::PaintCanvas() : wide_(paint_rows::WideAvailable()) {}

PaintCanvas::PaintCanvas(TextureData texture)
    : texture_(std::move(texture)), wide_(paint_rows::WideAvailable()) {}

bool PaintCanvas::UseWideRows(bool on) {
    wide_ = on && paint_rows::WideAvailable();
    return wide_;
}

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
    spans_.clear();
    for (int y = y0; y < y1; ++y) {
        TexelSpan span;
        span.x = span.fillX = x0;
        span.y = y;
        span.count = span.fillCount = x1 - x0;
        span.texels = px + static_cast<std::size_t>(y) * texture_.width() + x0;
        span.fill = color;
        spans_.push_back(span);
    }
    for (TexelListener* l : listeners_) l->OnTexelsChanging(spans_);
    const auto fillRow = wide_ ? paint_rows::FillWide : paint_rows::FillPlain;
    for (const TexelSpan& span : spans_)
        fillRow(px + static_cast<std::size_t>(span.y) * texture_.width(), x0, x1 - 1, Pack(color), nullptr);
    for (TexelListener* l : listeners_) l->OnTexelsChanged(spans_);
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
    // A hardness that is not a number paints as a hard brush.
    const float hardness = std::isnan(stamp.hardness) ? 1.0f : std::clamp(stamp.hardness, 0.0f, 1.0f);
    const float opacity = std::min(stamp.opacity, 1.0f);
    const int full = static_cast<int>(std::lround(opacity * 256.0f));
    // Strength by distance from the centre: full out to hardness * r, then falling linearly to
    // 0 at the rim; a hard brush has the same strength over its whole disc.
    paint_rows::Blend blend;
    blend.cx = cx;
    blend.radius = r;
    blend.full = static_cast<float>(full);
    blend.uniform = hardness >= 1.0f;
    blend.slope = blend.uniform ? 0.0f : static_cast<float>(full) / (r * (1.0f - hardness));
    const Texel c = stamp.color;
    blend.color = c;
    const std::uint32_t target = Pack(c);
    const float r2 = r * r;
    // Where texels take the colour outright: a fill. The strength is full out to hardness * r;
    // the core stops short of that by a margin worth more than one step of strength and far
    // more than float rounding, so every texel in it has full strength for certain (the few
    // between are blended, to the same result).
    const bool anyCore = full >= 256;
    const bool allCore = anyCore && blend.uniform;
    const float coreR = anyCore && !allCore ? hardness * r - 1.0f / blend.slope - 1e-3f * (r + 1.0f) -
                                                  1e-6f * (std::abs(cx) + std::abs(cy))
                                            : 0.0f;
    const float coreR2 = coreR > 0.0f ? coreR * coreR : -1.0f;

    // First the geometry of every row, four rows at a time and touching no texel: the spans
    // inside the circle and their full-strength cores.
    const int rows = y1 - y0 + 1;
    const int stride = (rows + 3) & ~3;
    plan_.resize(4 * static_cast<std::size_t>(stride));
    std::int32_t* planX0 = plan_.data();
    std::int32_t* planX1 = planX0 + stride;
    std::int32_t* planCoreA = planX1 + stride;
    std::int32_t* planCoreB = planCoreA + stride;
    Texel* px = texture_.mutablePixels().data();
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
        if (allCore) {
            coreA = x0;  // the whole span is core
        } else if (anyCore) {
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
        // A stroke's stamp reaches texels that have long left the caches at the ends of its
        // rows: they are asked for now, all at once, rather than row after row as they are read.
        for (int k = 0; k < 4 && i + k < rows; ++k) {
            if (x0[k] > x1[k]) continue;
            const Texel* line = px + static_cast<std::size_t>(y0 + i + k) * w;
            __builtin_prefetch(line + x0[k], 1);
            __builtin_prefetch(line + x1[k], 1);
        }
    }
    TexelSpan span;
    span.fill = c;
    // The first listener that watches a colour has its changes worked out during the blend.
    for (TexelListener* l : listeners_)
        if (l->WatchedColour(span.watched)) {
            span.watching = true;
            break;
        }
    // The rows that change, from the texels as they are: each row's span less its ends that
    // already hold the colour, and the core inside it.
    if (spans_.size() < static_cast<std::size_t>(rows)) spans_.resize(static_cast<std::size_t>(rows));
    int count = 0;
    int minX = w, maxX = -1;
    for (int i = 0; i < rows; ++i) {
        const int x0 = planX0[i], x1 = planX1[i];
        if (x0 > x1) continue;
        const int y = y0 + i;
        Texel* row = px + static_cast<std::size_t>(y) * w;
        const int a = SkipHeldForward(row, x0, x1, target);
        if (a > x1) continue;
        const int b = SkipHeldBackward(row, a, x1, target);
        // The core, where the strength is full, is a plain fill.
        const int coreA = std::max(planCoreA[i], a), coreB = std::min(planCoreB[i], b);
        span.x = a;
        span.y = y;
        span.count = b - a + 1;
        span.texels = row + a;
        span.fillX = coreA;
        span.fillCount = std::max(coreB - coreA + 1, 0);
        spans_[static_cast<std::size_t>(count++)] = span;
        minX = std::min(minX, a);
        maxX = std::max(maxX, b);
    }
    if (count == 0) return {};
    const std::span<TexelSpan> changing(spans_.data(), static_cast<std::size_t>(count));
    for (TexelListener* l : listeners_) l->OnTexelsChanging(changing);
    const std::uint32_t watchedWord = Pack(span.watched);
    const std::uint32_t* watched = span.watching ? &watchedWord : nullptr;
    if (wide_)
        paint_rows::PaintSpansWide(px, w, changing, blend, cy, watched);
    else
        paint_rows::PaintSpansPlain(px, w, changing, blend, cy, watched);
    for (TexelListener* l : listeners_) l->OnTexelsChanged(changing);
    const int minY = changing.front().y, maxY = changing.back().y;
    if (maxX < 0) return {};
    const PixelRect changed{minX, minY, maxX - minX + 1, maxY - minY + 1};
    texture_.MarkDirty(changed);
    return changed;
}

}  // namespace plat
