// Brush stamps in fixed point: strength 0..256 per texel, per-channel steps towards the colour.
#include "platform/mesh/paint_canvas.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

inline std::uint8_t Towards(std::uint8_t from, std::uint8_t to, int strength) {
    const int d = static_cast<int>(to) - static_cast<int>(from);
    if (d == 0) return from;
    int step = (d * strength) / 256;
    if (step == 0) step = d > 0 ? 1 : -1;
    return static_cast<std::uint8_t>(from + step);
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
    const int y0 = std::max(0, static_cast<int>(std::ceil(cy - r)));
    const int y1 = std::min(h - 1, static_cast<int>(std::floor(cy + r)));
    if (y0 > y1) return {};
    const float hard = std::clamp(stamp.hardness, 0.0f, 1.0f) * r;
    const float fade = r - hard;
    const float opacity = std::min(stamp.opacity, 1.0f);
    const int full = static_cast<int>(std::lround(opacity * 256.0f));
    const Texel c = stamp.color;
    Texel* px = texture_.mutablePixels().data();
    PixelRect changed;
    const float r2 = r * r;
    for (int y = y0; y <= y1; ++y) {
        const float dy = y - cy;
        const float half = std::sqrt(std::max(r2 - dy * dy, 0.0f));
        const int x0 = std::max(0, static_cast<int>(std::ceil(cx - half)));
        const int x1 = std::min(w - 1, static_cast<int>(std::floor(cx + half)));
        if (x0 > x1) continue;
        Texel* row = px + static_cast<std::size_t>(y) * w;
        // Skip the leading and trailing texels that already hold the colour.
        int a = x0, b = x1;
        while (a <= b && row[a] == c) ++a;
        while (b >= a && row[b] == c) --b;
        if (a > b) continue;
        if (!listeners_.empty()) before_.assign(row + a, row + b + 1);
        const float dy2 = dy * dy;
        for (int x = a; x <= b; ++x) {
            Texel& t = row[x];
            if (t == c) continue;
            int s = full;
            if (fade > 0.0f) {
                const float dx = x - cx;
                const float d = std::sqrt(dx * dx + dy2);
                if (d > hard) s = static_cast<int>(full * std::max(0.0f, (r - d) / fade));
                if (s <= 0) continue;
            }
            t.r = Towards(t.r, c.r, s);
            t.g = Towards(t.g, c.g, s);
            t.b = Towards(t.b, c.b, s);
            t.a = Towards(t.a, c.a, s);
        }
        changed.Include({a, y, b - a + 1, 1});
        if (!listeners_.empty()) {
            const TexelSpan span{a, y, b - a + 1, before_.data(), row + a};
            for (TexelListener* l : listeners_) l->OnTexelsChanged(span);
        }
    }
    texture_.MarkDirty(changed);
    return changed;
}

}  // namespace plat
