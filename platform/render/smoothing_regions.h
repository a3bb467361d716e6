#pragma once
// Where the edge smoothing runs when it is kept to the gems: screen rectangles around the
// view's gems and outlined objects (their meshes' boxes, else their bounding spheres, seen
// through the camera), widened by a margin and merged where they overlap, clipped to the view.
// Elsewhere the scene keeps its drawn pixels.
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace plat {

// The pixels (origin lower-left) a sphere can cover in the camera's pixel rectangle, widened
// by `margin`; the whole rectangle when the sphere reaches behind the camera, empty (width 0)
// when it lies outside.
RectInt SphereScreenRect(const CameraFrame& camera, const Mat4& viewProj, Vec3 center, float radius,
                         int margin);

// The same for a mesh's local box placed by `model`.
RectInt BoxScreenRect(const CameraFrame& camera, const Mat4& viewProj, const Mat4& model, const Bounds& local,
                      int margin);

// Joins rectangles that overlap or touch into their bounding rectangle until none do.
void MergeOverlapping(std::vector<RectInt>& rects);

// The rectangles around the view's items in sight that are drawn with the gem shader or
// outlined (widened by the outline's width too).
std::vector<RectInt> SmoothingRegions(const RenderView& view, int margin);

}  // namespace plat
