#pragma once
// The painting core: a texture that brush stamps change, and listeners that see every changed
// texel before and after, so that counters stay exact without rescanning the texture.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/texture_data.h"

namespace plat {

// One row of changed texels: `before` and `after` hold `count` texels from (x, y).
struct TexelSpan {
    int x, y, count;
    const Texel* before;
    const Texel* after;
};

class TexelListener {
public:
    virtual ~TexelListener() = default;
    virtual void OnTexelsChanged(const TexelSpan& span) = 0;
    // The whole texture was replaced or refilled.
    virtual void OnTextureReset(const TextureData& texture) = 0;
};

struct BrushStamp {
    glm::vec2 uv{0.5f};   // centre, texture coordinates (v up)
    float radius = 8.0f;  // in texels
    float hardness = 1.0f;  // share of the radius painted at full strength; the rest fades out
    Texel color{255, 255, 255, 0};
    float opacity = 1.0f;  // strength at the centre, 0..1
};

class PaintCanvas {
public:
    PaintCanvas() = default;
    explicit PaintCanvas(TextureData texture) : texture_(std::move(texture)) {}
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    const TextureData& texture() const { return texture_; }
    TextureData& mutableTexture() { return texture_; }  // the caller then calls NotifyReset
    void SetTexture(TextureData texture);
    void NotifyReset();

    // Paints one round stamp; returns the rectangle it changed (empty when nothing changed).
    // Texels move towards the colour by the stamp's strength and always by at least one step,
    // so repeated soft stamps reach the colour exactly.
    PixelRect Stamp(const BrushStamp& stamp);

    // Sets every texel of the rectangle (clipped to the texture) to `color`.
    PixelRect FillRect(const PixelRect& rect, Texel color);

    void AddListener(TexelListener* listener);
    void RemoveListener(TexelListener* listener);

private:
    TextureData texture_;
    std::vector<TexelListener*> listeners_;  // not owned; each removes itself when it goes
    std::vector<Texel> before_;
    static constexpr int kLutSize = 512;
    std::int16_t lut_[kLutSize] = {};
    float lutHardness_ = -1.0f;
    int lutFull_ = -1;
};

}  // namespace plat
