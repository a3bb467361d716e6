// Texture storage and the dirty rectangle.
#include "platform/mesh/texture_data.h"

#include <cmath>

namespace plat {

// Holds the pixels of a texture and tracks what changed in them. Writes through SetPixel and Fill
// end in MarkDirty, which grows one rectangle and bumps the revision, until TakeDirtyRect hands
// that rectangle over and starts a new one. Reads clamp to the edge texels, while writes outside
// are dropped.
Texel Texel::FromFloat(const glm::vec4& c) {
    auto ch = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void PixelRect::Include(const PixelRect& r) {
    if (r.empty()) return;
    if (empty()) {
        *this = r;
        return;
    }
    // The far edges are taken before x and y move, since they depend on the old origin. {2, 2, 1,
    // 1} including {5, 3, 2, 1} gives x1 = 7, y1 = 4 and so {2, 2, 5, 2}.
    const int x1 = std::max(x + width, r.x + r.width), y1 = std::max(y + height, r.y + r.height);
    x = std::min(x, r.x);
    y = std::min(y, r.y);
    width = x1 - x;
    height = y1 - y;
}

TextureData::TextureData(int width, int height, Texel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
    MarkDirty({0, 0, width_, height_});
}

Texel TextureData::GetPixel(int x, int y) const {
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void TextureData::SetPixel(int x, int y, Texel c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    MarkDirty({x, y, 1, 1});
}

void TextureData::Fill(Texel c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    MarkDirty({0, 0, width_, height_});
}

Texel TextureData::Sample(const glm::vec2& uv) const {
    // At width 4, u = 1.0 gives column 4, which GetPixel clamps to 3.
    return GetPixel(static_cast<int>(std::floor(uv.x * width_)),
                    static_cast<int>(std::floor(uv.y * height_)));
}

PixelRect TextureData::TakeDirtyRect() {
    const PixelRect r = dirty_;
    dirty_ = {};
    return r;
}

void TextureData::MarkDirty(const PixelRect& r) {
    if (r.empty()) return;
    dirty_.Include(r);
    ++revision_;
}

}  // namespace plat
