#pragma once
// A small workshop scene for looking at the renderer: a pastel room corner, a pedestal, a
// brilliant-cut gem with the gem shader and soft shadows. Used by the visual check program
// and the benchmarks.
#include <memory>

#include "platform/mesh/mesh.h"
#include "platform/render/draw_list.h"

namespace plat::test {

// A round brilliant: table, crown facets, girdle and pavilion, unit radius, flat triangles
// wound clockwise seen from outside.
std::shared_ptr<Mesh> MakeBrilliant(int sides = 8);

// The scene seen by a camera of the given pixel size; `time` moves the sparkle.
RenderFrame MakeWorkshopScene(int width, int height, float time, float shadowDistance = 45.0f,
                              bool closeUp = false);

}  // namespace plat::test
