#pragma once
// Order pictures of the diamond kinds, rendered from the gem meshes: a top view of the crown,
// every facet shaded by how it faces a soft light and the viewer, with white rims and sparkles,
// on a transparent ground. White and pale blue, so that the order bubble can tint them.
#include <string>

#include "platform/mesh/mesh.h"
#include "platform/render/texture.h"

namespace art {

// The mesh seen from above (+Y toward the viewer), fitted into a square of `size` pixels.
plat::TexturePtr RenderGemPicture(const plat::Mesh& gem, int size, const std::string& name);

// The picture of the content's diamond kind names ("round", "oval", "princess", "emerald",
// "pear", "heart", "marquise", "cushion"); nullptr for another name.
plat::TexturePtr GemPictureOfKind(const std::string& kind, int size = 256);

}  // namespace art
