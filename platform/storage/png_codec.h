#pragma once
// PNG encode and decode of 8-bit RGB and RGBA images. Desktop builds decode with Debian's libpng
// (png_libpng.cpp) and encode fast pictures with zlib directly (png_strips.cpp); the browser
// build, where no maintained decoder can be linked, uses stb_image (png_stb.cpp). Damaged data
// and absurd sizes are refused with an error logged. Encoding and decoding may run on worker
// threads with the libpng backend; the stb backend is main-thread only.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/storage/image_limits.h"

namespace plat {

// Pixels are tightly packed, rows from the top of the picture to the bottom (the first row is
// the top one), each pixel `channels` bytes: R, G, B and, for 4 channels, A (not premultiplied).
struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;  // width * height * channels bytes
};

// Sizes the decoder accepts: the texture limit (image_limits.h); anything larger is refused
// before pixels are allocated.
inline constexpr int kMaxPngSide = kMaxImageSide;
inline constexpr std::int64_t kMaxPngPixels = kMaxImagePixels;

enum class PngCompression {
    Fast,     // one simple filter, run-length deflate, strips on several threads (desktop)
    Smaller,  // the library's defaults: adaptive filters, zlib level 6; several times slower
};

std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image,
                                                   PngCompression compression = PngCompression::Fast);

// Decodes any PNG (grey, palette, 16-bit, interlaced) to 8-bit RGB or RGBA. `channels` 0 keeps
// what the file has (RGBA if it has any transparency, else RGB); 3 drops alpha; 4 adds
// opaque alpha.
std::optional<Image> DecodePng(std::span<const std::uint8_t> data, int channels = 0);

}  // namespace plat
