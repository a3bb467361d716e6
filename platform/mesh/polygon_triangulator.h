#pragma once
// Triangulates the outline of a plane section: loops of 2D points, possibly with holes, by ear
// clipping. Used for caps that are not convex; convex caps are fanned by the slicer directly.
#include <vector>

#include <glm/glm.hpp>

namespace plat {

// `loops` index into `points`. Loops wound like the largest loop are outlines; loops wound the
// other way are holes and are bridged into the outline that contains them. Appends triangles
// (three indices each), all wound like the outlines. Degenerate input yields fewer triangles,
// never a crash.
void TriangulateLoops(const std::vector<glm::vec2>& points,
                      const std::vector<std::vector<int>>& loops, std::vector<int>& triangles);

// Signed area of a loop (positive counter-clockwise in x-right, y-up axes).
float LoopArea(const std::vector<glm::vec2>& points, const std::vector<int>& loop);

}  // namespace plat
