#pragma once
// Scenes of the preview program: gems, stones with their ideal cuts, workshop pieces.
#include <string>

#include "platform/render/draw_list.h"

namespace art::preview {

bool BuildSheet(const std::string& sheet, int width, int height, plat::RenderFrame& frame);

// Writes the texture contact sheet as PNG (no GPU needed).
bool WriteTextureSheet(const std::string& path);

}  // namespace art::preview
