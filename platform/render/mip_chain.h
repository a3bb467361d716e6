#pragma once
// The smaller levels of a texture's mipmap chain, made on the CPU with a 2x2 box filter.
// Uploading them level by level spares the driver's own mipmap generation (on software
// renderers its first use costs tens of milliseconds), and a changed region of level 0 redoes
// only the texels above it in each level, so painting a few texels stays cheap.
#include <cstdint>
#include <vector>

#include "platform/render/texture.h"

namespace plat {

class MipChain {
public:
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint8_t> texels;  // rows from the bottom, tightly packed
        RectInt changed{};                 // what the last Build or Update rewrote
    };

    // Rebuilds levels 1..n (down to 1x1) from level 0: width x height texels of `channels`
    // bytes each, rows tightly packed.
    void Build(const std::uint8_t* level0, int width, int height, int channels);
    // Level 0 changed inside `region` (same size and channels as the last Build): redoes the
    // texels of every level that cover it. Without a Build first it builds the whole chain.
    void Update(const std::uint8_t* level0, int width, int height, int channels, RectInt region);

    // Levels below level 0: levels()[0] is level 1.
    const std::vector<Level>& levels() const { return levels_; }

private:
    void Reduce(const std::uint8_t* parent, int parentWidth, int parentHeight, Level& child,
                RectInt childRect) const;

    int channels_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Level> levels_;
};

// Levels a width x height texture has with a full chain (1 + floor(log2(max side))).
int MipLevelCount(int width, int height);

}  // namespace plat
