#pragma once
// The browser build's PNG encoders, reachable one by one for the benchmarks: EncodePng uses the
// run-length encoder (png_run_length.h) for PngCompression::Fast and stb's defaults otherwise.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/storage/png_codec.h"

namespace plat::png_detail {

// stb_image_write with the settings Fast used before: the Sub filter, zlib level 1.
std::optional<std::vector<std::uint8_t>> EncodeWithStbFast(const Image& image);

}  // namespace plat::png_detail
