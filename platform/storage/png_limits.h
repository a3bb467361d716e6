#pragma once
// Checks shared by both PNG backends.
#include <cstdint>
#include <string>

#include "platform/storage/png_codec.h"

namespace plat::png_detail {

// Empty when the image can be encoded, else the reason.
inline std::string CheckEncodable(const Image& image) {
    if (image.channels != 3 && image.channels != 4) return "channels must be 3 or 4";
    if (!ImageSizeAllowed(image.width, image.height)) {
        return "size " + std::to_string(image.width) + " x " + std::to_string(image.height) + " out of range";
    }
    const auto expected = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) *
                          static_cast<std::uint64_t>(image.channels);
    if (image.pixels.size() != expected) return "pixel buffer does not match the size";
    return {};
}

inline bool SizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width <= kMaxImageSide && height <= kMaxImageSide &&
           ImageSizeAllowed(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height));
}

// Deflate packs at most about 1032 bytes into one, so data much shorter than that share of the
// picture's raw size is damaged; refusing it early avoids allocating pixels for a fake header.
inline bool TooShortForSize(std::uint64_t rawBytes, std::uint64_t availableBytes) {
    return rawBytes / 1100 > availableBytes + 64;
}

}  // namespace plat::png_detail
