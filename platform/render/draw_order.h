#pragma once
// The order items of one view are drawn in: opaque queues first, near to far in coarse depth
// steps and grouped by shader and material inside a step (so that batches of one material stay
// together); blended queues after, by sorting order and then far to near. Canvases are not
// here: the overlay is drawn after every view, in its own order.
#include <span>
#include <vector>

#include "platform/render/draw_list.h"

namespace plat {

// Depth along the camera's forward axis of the item's sort position.
float ViewDepth(const CameraFrame& camera, const DrawItem& item);
// Depths within the same step count as equal for opaque sorting (logarithmic steps: about 19%
// of the depth each).
int DepthStep(float depth);

// Indices into `items`, in draw order. Items without material or out of view are left out.
std::vector<int> SortForDrawing(const CameraFrame& camera, std::span<const DrawItem> items);

}  // namespace plat
