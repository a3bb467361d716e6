// The GPU-less renderer; see null_renderer.h.
#include "platform/render/null/null_renderer.h"

#include <algorithm>

#include "platform/render/draw_order.h"

namespace plat {

void NullRenderer::Render(const RenderFrame& frame) {
    width_ = std::max(frame.width, 1);
    height_ = std::max(frame.height, 1);
    ++frames_;
    stats_ = {};
    order_.resize(frame.views.size());
    clear_ = Color32{0, 0, 0, 255};
    // Only the first view that clears to a colour sets the screen colour: views clearing to
    // nothing, red, then blue leave red. Without such a view it stays opaque black.
    bool cleared = false;
    for (std::size_t v = 0; v < frame.views.size(); ++v) {
        const RenderView& view = frame.views[v];
        if (!cleared && view.clear == ClearFlags::Color) {
            clear_ = view.clearColor.ToColor32();
            clear_.a = 255;
            cleared = true;
        }
        std::vector<const DrawItem*>& drawn = order_[v];
        drawn.clear();
        // Starts anew in each view, so a view's first item counts as a change: material ids 7, 7,
        // 9 give two.
        const MaterialPtr* previous = nullptr;
        for (int index : SortForDrawing(view.camera, view.items)) {
            const DrawItem& item = view.items[index];
            drawn.push_back(&item);
            ++stats_.drawCalls;
            if (!previous || (*previous)->id() != item.material->id()) ++stats_.materialChanges;
            previous = &item.material;
        }
    }
    // Overlay entries count as one draw call each but appear neither in order_ nor in the material
    // changes.
    stats_.drawCalls += static_cast<int>(frame.overlay.size());
}

bool NullRenderer::ReadPixels(RectInt rect, std::vector<Color32>& out) {
    if (frames_ == 0 || rect.width <= 0 || rect.height <= 0) return false;
    out.assign(static_cast<std::size_t>(rect.width) * rect.height, Color32{0, 0, 0, 255});
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            // These may be negative: a rect at x = -2 keeps two black columns before the clear
            // colour starts.
            const int sx = rect.x + x, sy = rect.y + y;
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_)
                out[static_cast<std::size_t>(y) * rect.width + x] = clear_;
        }
    return true;
}

}  // namespace plat
