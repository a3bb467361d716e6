#pragma once
// Textures to and from PNG-ready images: texture rows run from the bottom, image rows from the
// top, so both directions flip. Used for photos (encode) and loaded pictures (decode).
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/storage/png_codec.h"

namespace plat {

// RGB24 textures give 3-channel images; RGBA32 and Alpha8 give 4 channels.
Image TextureToImage(const Texture& texture);
// A texture of the image's size (RGB24 for 3 channels, RGBA32 for 4), pixels applied.
TexturePtr TextureFromImage(const Image& image, bool mipmaps = false);

// PNG bytes of the texture's CPU pixels; nullopt (logged) when encoding fails.
std::optional<std::vector<std::uint8_t>> EncodeTextureToPng(const Texture& texture);
// Replaces the texture's size, format and pixels with the decoded PNG, then applies them.
// Returns false (texture untouched, error logged) for damaged data.
bool LoadPngIntoTexture(std::span<const std::uint8_t> png, TexturePtr& texture, bool mipmaps = false);

}  // namespace plat
