#pragma once
// The painting core: a texture that brush stamps change, and listeners that see every changed
// row of texels before and after, so that counters stay exact without rescanning the texture.
// A change tells its listeners about all its rows at once: one call before, one after.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/texture_data.h"

namespace plat {

// One row of texels that a change touches: [x, x + count) of row y. `texels` points at texel x
// of that row in the texture itself, so listeners read the old values before the change and the
// new ones after it, and nothing is copied. When fillCount > 0, the texels
// [fillX, fillX + fillCount) (inside the span) all become `fill`, so a listener can count them
// without reading them back.
// When `watching` is set, the painter also works out, while it changes the texels, how many of
// them held the colour `watched` and no longer do, minus how many newly hold it: watchSum,
// there by OnTexelsChanged.
struct TexelSpan {
    int x = 0, y = 0, count = 0;
    const Texel* texels = nullptr;
    int fillX = 0, fillCount = 0;
    Texel fill;
    bool watching = false;
    int watchSum = 0;
    Texel watched;
};

class TexelListener {
public:
    virtual ~TexelListener() = default;
    // Right before the rows' texels change (they still hold the old values), then right after
    // (they hold the new ones). Both calls see the same rows, each row of the texture at most
    // once; only their texels (and watch totals) change in between.
    virtual void OnTexelsChanging(std::span<const TexelSpan> rows) = 0;
    virtual void OnTexelsChanged(std::span<const TexelSpan> rows) = 0;
    // The whole texture was replaced or refilled.
    virtual void OnTextureReset(const TextureData& texture) = 0;
    // A listener that only needs to know which texels come to hold, or stop holding, one exact
    // colour names it here; a painter may then report that with each span (see TexelSpan).
    virtual bool WatchedColour(Texel& colour) const {
        (void)colour;
        return false;
    }
};

struct BrushStamp {
    glm::vec2 uv{0.5f};   // centre, texture coordinates (v up)
    float radius = 8.0f;  // in texels
    float hardness = 1.0f;  // share of the radius painted at full strength; the rest fades out
    Texel color{255, 255, 255, 0};
    float opacity = 1.0f;  // strength at the centre, 0..1
    PixelRect clip;  // texels the stamp may change; empty: the whole texture
};

class PaintCanvas {
public:
    PaintCanvas();
    explicit PaintCanvas(TextureData texture);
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

    // Stamps and fills use the 256-bit row kernels where the CPU has them (the default); off,
    // the plain ones, which give the same texels. Returns whether the wide ones are now used.
    bool UseWideRows(bool on);
    bool wideRows() const { return wide_; }

    void AddListener(TexelListener* listener);
    void RemoveListener(TexelListener* listener);

private:
    TextureData texture_;
    std::vector<TexelListener*> listeners_;  // not owned; each removes itself when it goes
    // One stamp's rows, worked out before any texel is touched: the first and last texel inside
    // the circle, then the first and last of the full-strength core (first > last: none), each
    // for all rows in turn.
    std::vector<std::int32_t> plan_;
    std::vector<TexelSpan> spans_;  // the rows of the change under way
    bool wide_;  // rows go through the 256-bit kernels
};

}  // namespace plat
