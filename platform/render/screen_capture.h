#pragma once
// Reading the last drawn frame: into a texture (the photo and share captures), as an image, or
// straight to a PNG file (screenshots of offscreen runs).
#include <optional>
#include <string>

#include "platform/render/render_backend.h"
#include "platform/render/texture.h"
#include "platform/storage/png_codec.h"

namespace plat {

// Copies `source` (screen pixels, origin lower-left) into `dest` at (destX, destY). Pixels that
// would land outside `dest` are dropped; screen parts outside the frame read as black. Does not
// Apply. False (logged) when no frame has been drawn yet.
bool CopyScreenToTexture(RenderBackend& renderer, RectInt source, Texture& dest, int destX,
                         int destY);
// The whole last frame, rows from the top, RGB or RGBA (alpha 255).
std::optional<Image> CaptureScreen(RenderBackend& renderer, int channels = 3);
// Writes the whole last frame as a PNG file. False (logged) on failure.
bool WriteScreenshotPng(RenderBackend& renderer, const std::string& path);

}  // namespace plat
