#pragma once
// The two PNG encoders of desktop builds, reachable one by one for the benchmarks:
// EncodePng uses the strip encoder for PngCompression::Fast and libpng's defaults otherwise.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/storage/png_codec.h"

namespace plat::png_detail {

// libpng in one thread; Fast = Up filter, zlib level 1, run-length matching.
std::optional<std::vector<std::uint8_t>> EncodeWithLibpng(const Image& image, PngCompression compression);

// The same filter and zlib settings, but the rows are cut into strips that are compressed on
// `threads` threads and joined into one zlib stream (each strip ends on a byte boundary with a
// sync flush, as pigz does). The output is an ordinary PNG. `threads` 0 picks a count.
std::optional<std::vector<std::uint8_t>> EncodeInStrips(const Image& image, int threads = 0);

}  // namespace plat::png_detail
