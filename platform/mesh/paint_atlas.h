#pragma once
// Texture coordinates for a paint cover: every flat face of a mesh (its coplanar triangles) gets
// a chart of its own in the texture, so a texel belongs to one face only and every face owns
// texels, however small it is. Counters that mask by coverage then see each face apart, and
// painting all faces clears the whole count.
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/mesh/texture_data.h"

namespace plat {

struct PaintAtlasDef {
    int textureSize = 512;  // square texture the charts are laid out for, in texels
    int minChartTexels = 8;  // a chart is at least this wide and high
    int gutterTexels = 2;    // empty texels around every chart
};

struct PaintAtlas {
    Mesh mesh;  // one sub-mesh; every face with vertices of its own
    // Per triangle of `mesh` (in order): the face it belongs to; per face: its chart's texels.
    std::vector<int> faceOfTriangle;
    std::vector<PixelRect> charts;
};

// Builds the cover mesh of `source`: all sub-meshes joined into one, faces found by plane
// (triangles whose normals and offsets agree), laid out in charts as large as fit the texture
// at one common scale. Degenerate triangles are dropped.
PaintAtlas BuildPaintAtlas(const Mesh& source, const PaintAtlasDef& def = {});

}  // namespace plat
