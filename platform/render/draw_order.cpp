// Draw order; see draw_order.h.
#include "platform/render/draw_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace plat {

// Turns a view's items into a draw order: each usable item becomes a small key, the keys are
// sorted, and their item indices are returned. ViewDepth gives the signed distance along the
// camera's forward axis, which DepthStep coarsens for opaque items, while blended ones are
// compared by the exact value. The items themselves are neither copied nor moved.
float ViewDepth(const CameraFrame& camera, const DrawItem& item) {
    return glm::dot(item.sortPosition - camera.position, camera.forward());
}

// Anything at or behind the camera plane shares step 0. In front, depth 1 gives 1 + floor(log2(2)
// * 4) = 5 and depth 3 gives 1 + floor(log2(4) * 4) = 9.
int DepthStep(float depth) {
    if (depth <= 0) return 0;
    return 1 + static_cast<int>(std::floor(std::log2(1.0f + depth) * 4.0f));
}

std::vector<int> SortForDrawing(const CameraFrame& camera, std::span<const DrawItem> items) {
    struct Key {
        int queue;
        bool blended;
        int order;       // blended: sorting order
        int step;        // opaque: depth step
        int shader;
        std::uint64_t material;
        float depth;
        int index;
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const DrawItem& item = items[i];
        if (!item.material || !item.inView) continue;
        const float depth = ViewDepth(camera, item);
        const int queue = item.material->renderQueue();
        const bool blended = item.material->isTransparent();
        keys.push_back({queue, blended, item.sortingOrder, blended ? 0 : DepthStep(depth),
                        static_cast<int>(item.material->shader()), item.material->id(), depth, i});
    }
    // Stable, so items whose keys tie keep the order they had in `items`.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.blended) {
            if (a.order != b.order) return a.order < b.order;
            return a.depth > b.depth;  // far to near
        }
        return std::tie(a.step, a.shader, a.material, a.depth) <
               std::tie(b.step, b.shader, b.material, b.depth);
    });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Key& k : keys) order.push_back(k.index);
    return order;
}

}  // namespace plat
