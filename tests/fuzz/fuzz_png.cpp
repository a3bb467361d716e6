// PNG decoding (gallery photos, pictures): any bytes either decode to a picture of the size it
// claims, within the limits, or are refused.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/storage/png_codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::span<const std::uint8_t> bytes(data, size);
    for (int channels : {0, 3, 4}) {
        const auto image = plat::DecodePng(bytes, channels);
        if (!image) continue;
        if (image->width <= 0 || image->height <= 0 || !plat::ImageSizeAllowed(image->width, image->height))
            std::abort();
        if (channels != 0 && image->channels != channels) std::abort();
        if (image->pixels.size() != std::size_t(image->width) * std::size_t(image->height) * std::size_t(image->channels))
            std::abort();
    }
    return 0;
}
