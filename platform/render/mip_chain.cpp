/*
 * Halves a texture level by level on the CPU, averaging each level from the one before it. Build
 * fills the chain in full; Update carries a changed rectangle down it and falls back to Build when
 * size or channel count differs. Both leave the averaging to Reduce, which reads channels_, so
 * that field must be set first.
 */
#include "platform/render/mip_chain.h"

#include <algorithm>

namespace plat {

int MipLevelCount(int width, int height) {
    int levels = 1;
    // A 5x3 texture goes 5, 2, 1 and gets three levels; 1x1 gets one.
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

void MipChain::Build(const std::uint8_t* level0, int width, int height, int channels) {
    channels_ = channels;
    width_ = width;
    height_ = height;
    levels_.resize(std::size_t(MipLevelCount(width, height) - 1));
    int w = width, h = height;
    const std::uint8_t* parent = level0;
    for (Level& level : levels_) {
        const int pw = w, ph = h;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        level.width = w;
        level.height = h;
        level.texels.resize(std::size_t(w) * h * std::size_t(channels));
        Reduce(parent, pw, ph, level, {0, 0, w, h});
        // levels_ has its final size before the loop, so this pointer stays valid for the next
        // pass.
        parent = level.texels.data();
    }
}

void MipChain::Update(const std::uint8_t* level0, int width, int height, int channels,
                      RectInt region) {
    if (width != width_ || height != height_ || channels != channels_ ||
        levels_.size() != std::size_t(MipLevelCount(width, height) - 1)) {
        Build(level0, width, height, channels);
        return;
    }
    // The region in parent texels, as [x0, x1) x [y0, y1).
    int x0 = std::clamp(region.x, 0, width), x1 = std::clamp(region.x + region.width, 0, width);
    int y0 = std::clamp(region.y, 0, height), y1 = std::clamp(region.y + region.height, 0, height);
    const std::uint8_t* parent = level0;
    int pw = width, ph = height;
    for (Level& level : levels_) {
        // A child texel reads parent texels 2x and 2x + 1 (the last one clamped).
        x0 = x0 / 2;
        y0 = y0 / 2;
        // Rounding the end up keeps half-covered texels: [3, 6) becomes [1, 3). From a parent 5
        // wide to a child 2 wide, [4, 5) becomes empty.
        x1 = std::min(level.width, (x1 + 1) / 2);
        y1 = std::min(level.height, (y1 + 1) / 2);
        const RectInt rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (rect.width > 0 && rect.height > 0) Reduce(parent, pw, ph, level, rect);
        // Set even when empty, so no rectangle from an earlier call lingers.
        level.changed = rect;
        parent = level.texels.data();
        pw = level.width;
        ph = level.height;
    }
}

void MipChain::Reduce(const std::uint8_t* parent, int pw, int ph, Level& child,
                      RectInt r) const {
    const int c = channels_;
    const std::size_t parentRow = std::size_t(pw) * c;
    for (int y = r.y; y < r.y + r.height; ++y) {
        // With a parent one row high, both indices clamp to row 0.
        const int py0 = std::min(2 * y, ph - 1), py1 = std::min(2 * y + 1, ph - 1);
        const std::uint8_t* rowA = parent + parentRow * std::size_t(py0);
        const std::uint8_t* rowB = parent + parentRow * std::size_t(py1);
        std::uint8_t* out = child.texels.data() + (std::size_t(y) * child.width + r.x) * c;
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::size_t a = std::size_t(std::min(2 * x, pw - 1)) * c;
            const std::size_t b = std::size_t(std::min(2 * x + 1, pw - 1)) * c;
            // The + 2 rounds to nearest: 1, 2, 2, 2 gives 9 / 4 = 2.
            for (int k = 0; k < c; ++k)
                *out++ = std::uint8_t((rowA[a + k] + rowA[b + k] + rowB[a + k] + rowB[b + k] + 2) / 4);
        }
    }
    child.changed = r;
}

}  // namespace plat
