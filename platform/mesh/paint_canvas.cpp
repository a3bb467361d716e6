// Brush stamps in fixed point: strength 0..256 per texel, per-channel steps towards the colour.
#include "platform/mesh/paint_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// One channel `strength`/256 of the way towards `to`, and at least one step: the floor of a
// negative step is already at least -1; a positive one is lifted to 1.
[[maybe_unused]] inline std::uint8_t Towards(std::uint8_t from, std::uint8_t to, int strength) {
    const int d = static_cast<int>(to) - static_cast<int>(from);
    int step = (d * strength) >> 8;
    step += static_cast<int>(step == 0) & static_cast<int>(d > 0);
    return static_cast<std::uint8_t>(from + step);
}

// All four channels at once in 32-bit lanes (GCC and Clang vector extensions).
typedef int Lanes __attribute__((vector_size(16)));
inline Lanes Widen(Texel t) { return Lanes{t.r, t.g, t.b, t.a}; }
inline void TowardsAll(Texel& t, const Lanes& to, int strength) {
    const Lanes from = Widen(t);
    const Lanes d = to - from;
    Lanes step = (d * strength) >> 8;
    step -= (step == 0) & (d > 0);  // comparisons give -1 for true
    const Lanes out = from + step;
    t.r = static_cast<std::uint8_t>(out[0]);
    t.g = static_cast<std::uint8_t>(out[1]);
    t.b = static_cast<std::uint8_t>(out[2]);
    t.a = static_cast<std::uint8_t>(out[3]);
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

inline std::uint32_t Pack(Texel t) {
    std::uint32_t v;
    std::memcpy(&v, &t, sizeof v);
    return v;
}

// Texels [a, b] of a row from the left (or from the right) that already hold `target`: eight
// at a time compared as 64-bit words, then one by one.
inline int SkipHeldForward(const Texel* row, int a, int b, std::uint32_t target) {
    const std::uint64_t t2 = (static_cast<std::uint64_t>(target) << 32) | target;
    while (a + 7 <= b) {
        std::uint64_t q[4];
        std::memcpy(q, row + a, sizeof q);
        if (((q[0] ^ t2) | (q[1] ^ t2) | (q[2] ^ t2) | (q[3] ^ t2)) != 0) break;
        a += 8;
    }
    while (a <= b && Pack(row[a]) == target) ++a;
    return a;
}
inline int SkipHeldBackward(const Texel* row, int a, int b, std::uint32_t target) {
    const std::uint64_t t2 = (static_cast<std::uint64_t>(target) << 32) | target;
    while (b - 7 >= a) {
        std::uint64_t q[4];
        std::memcpy(q, row + b - 7, sizeof q);
        if (((q[0] ^ t2) | (q[1] ^ t2) | (q[2] ^ t2) | (q[3] ^ t2)) != 0) break;
        b -= 8;
    }
    while (b >= a && Pack(row[b]) == target) --b;
    return b;
}

// Texels [a, b] set to one packed value, four per store.
typedef std::uint32_t Quad __attribute__((vector_size(16)));
inline void FillWords(Texel* row, int a, int b, std::uint32_t value) {
    const Quad v = {value, value, value, value};
    auto* bytes = reinterpret_cast<unsigned char*>(row);
    int x = a;
    for (; x + 3 <= b; x += 4) std::memcpy(bytes + 4 * static_cast<std::size_t>(x), &v, sizeof v);
    for (; x <= b; ++x) std::memcpy(bytes + 4 * static_cast<std::size_t>(x), &value, sizeof value);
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
        if (!listeners_.empty()) before_.assign(row + x0, row + x1);
        std::fill(row + x0, row + x1, color);
        if (!listeners_.empty()) {
            const TexelSpan span{x0, y, x1 - x0, before_.data(), row + x0};
            for (TexelListener* l : listeners_) l->OnTexelsChanged(span);
        }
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
    const int y0 = std::max(0, FastCeil((cy - r)));
    const int y1 = std::min(h - 1, FastFloor((cy + r)));
    if (y0 > y1) return {};
    const float hardness = std::clamp(stamp.hardness, 0.0f, 1.0f);
    const float opacity = std::min(stamp.opacity, 1.0f);
    const int full = static_cast<int>(std::lround(opacity * 256.0f));
    // Strength by squared distance from the centre (a share of r^2), from a table kept while
    // the brush's hardness and opacity stay the same.
    if (hardness != lutHardness_ || full != lutFull_) {
        lutHardness_ = hardness;
        lutFull_ = full;
        for (int i = 0; i < kLutSize; ++i) {
            const float d = std::sqrt((i + 0.5f) / kLutSize);
            float s = 1.0f;
            if (d > hardness) s = hardness < 1.0f ? std::max(0.0f, (1.0f - d) / (1.0f - hardness)) : 0.0f;
            lut_[i] = static_cast<std::int16_t>(full * s);
        }
    }
    const Texel c = stamp.color;
    const std::uint32_t target = Pack(c);
    const Lanes cv = Widen(c);
    Texel* px = texture_.mutablePixels().data();
    int minX = w, maxX = -1, minY = h, maxY = -1;
    const float r2 = r * r;
    const float toLut = kLutSize / r2;
    const float hardR2 = hardness * hardness * r2;
    for (int y = y0; y <= y1; ++y) {
        const float dy = y - cy;
        const float half = std::sqrt(std::max(r2 - dy * dy, 0.0f));
        const int x0 = std::max(0, FastCeil((cx - half)));
        const int x1 = std::min(w - 1, FastFloor((cx + half)));
        if (x0 > x1) continue;
        Texel* row = px + static_cast<std::size_t>(y) * w;
        // Skip the leading and trailing texels that already hold the colour.
        const int a = SkipHeldForward(row, x0, x1, target);
        if (a > x1) continue;
        const int b = SkipHeldBackward(row, a, x1, target);
        if (!listeners_.empty()) before_.assign(row + a, row + b + 1);
        const float dy2 = dy * dy;
        auto CellOf = [&](int x) {
            const float dx = x - cx;
            return std::min(static_cast<int>((dx * dx + dy2) * toLut), kLutSize - 1);
        };
        // The core of the stamp, where the table gives full strength, is a plain fill.
        int coreA = b + 1, coreB = b;
        if (full >= 256 && dy2 <= hardR2) {
            const float coreHalf = std::sqrt(hardR2 - dy2);
            coreA = std::max(a, FastCeil((cx - coreHalf)));
            coreB = std::min(b, FastFloor((cx + coreHalf)));
            // Texels on the core's edge may fall in the table's last full cell or the next.
            while (coreA <= coreB && lut_[CellOf(coreA)] < 256) ++coreA;
            while (coreB >= coreA && lut_[CellOf(coreB)] < 256) --coreB;
            if (coreA <= coreB)
                FillWords(row, coreA, coreB, target);
            else
                coreA = b + 1;  // no core on this row
        }
        for (int x = a; x <= b; ++x) {
            if (x == coreA && coreA <= coreB) {
                x = coreB;
                continue;
            }
            Texel& t = row[x];
            const int s = lut_[CellOf(x)];
            if (s <= 0) continue;
            if (s >= 256) {
                t = c;
                continue;
            }
            TowardsAll(t, cv, s);
        }
        minX = std::min(minX, a);
        maxX = std::max(maxX, b);
        minY = std::min(minY, y);
        maxY = y;
        if (!listeners_.empty()) {
            const TexelSpan span{a, y, b - a + 1, before_.data(), row + a};
            for (TexelListener* l : listeners_) l->OnTexelsChanged(span);
        }
    }
    if (maxX < 0) return {};
    const PixelRect changed{minX, minY, maxX - minX + 1, maxY - minY + 1};
    texture_.MarkDirty(changed);
    return changed;
}

}  // namespace plat
