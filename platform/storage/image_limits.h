#pragma once
// The one size limit for pictures: what the PNG decoder accepts is exactly what a texture can
// hold, so a decoded picture always fits the texture made for it. Checked on the header, before
// any pixels are allocated.
#include <cstdint>

namespace plat {

inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{kMaxImageSide} * kMaxImageSide;

inline bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

}  // namespace plat
