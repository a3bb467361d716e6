#pragma once
// A PNG encoder that needs no zlib: the Up filter, then deflate with the fixed Huffman codes and
// only run-length matches (a byte repeated, or a pixel repeated one pixel back). Rendered
// pictures (flat walls, gradients, repeated pixels) shrink well; noise stays near its size.
// It is several times faster than stb's general encoder; the browser build writes photos with it.
// Encoding may run on any thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/storage/png_codec.h"

namespace plat::png_detail {

std::optional<std::vector<std::uint8_t>> EncodeRunLength(const Image& image);

}  // namespace plat::png_detail
