#pragma once
// A renderer without a GPU, for logic tests and headless runs: it sorts each view as the real
// backend would, counts what it would draw, and its "screen" is the first view's clear colour
// at the frame's size, so screen reads return a picture of the right size.
#include <vector>

#include "platform/render/render_backend.h"

namespace plat {

class NullRenderer final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Render(const RenderFrame& frame) override;
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    bool ReadPixels(RectInt rect, std::vector<Color32>& out) override;
    RenderStats lastStats() const override { return stats_; }

    // Items of each view of the last frame in the order they would be drawn (for tests). They
    // point into the frame last rendered, which its owner (the render service) keeps until it
    // builds the next one.
    const std::vector<std::vector<const DrawItem*>>& lastDrawOrder() const { return order_; }
    int framesRendered() const { return frames_; }

private:
    int width_ = 0, height_ = 0;
    Color32 clear_{0, 0, 0, 255};
    RenderStats stats_;
    std::vector<std::vector<const DrawItem*>> order_;
    int frames_ = 0;
};

}  // namespace plat
