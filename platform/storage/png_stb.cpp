// PNG codec on stb_image / stb_image_write, for the browser build only: desktop builds use
// libpng, which is security-maintained. The header is checked here before stb sees the data,
// so absurd sizes are refused before anything is allocated.
#include <climits>
#include <cstring>
#include <string>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>  // decoding

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>  // encoding

#include "platform/core/log.h"
#include "platform/storage/png_browser.h"
#include "platform/storage/png_codec.h"
#include "platform/storage/png_limits.h"
#include "platform/storage/png_run_length.h"

static_assert(STBI_MAX_DIMENSIONS == plat::kMaxPngSide);

namespace plat {
namespace {

// stb leaves its reason empty on some failures; a null pointer must never reach a string.
const char* FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown reason";
}

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// The IHDR chunk that every PNG starts with; empty text when it is plausible.
std::string CheckHeader(std::span<const std::uint8_t> data) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() < 33 || std::memcmp(data.data(), kSignature, 8) != 0) return "not PNG data";
    if (ReadBigEndian(data.data() + 8) != 13 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) {
        return "no header chunk";
    }
    const std::uint32_t width = ReadBigEndian(data.data() + 16);
    const std::uint32_t height = ReadBigEndian(data.data() + 20);
    if (!png_detail::SizeAllowed(width, height)) {
        return "picture of " + std::to_string(width) + " x " + std::to_string(height) + " is too large";
    }
    const int depth = data[24];
    int samples = 0;
    switch (data[25]) {
        case 0: samples = 1; break;  // grey
        case 2: samples = 3; break;  // RGB
        case 3: samples = 1; break;  // palette
        case 4: samples = 2; break;  // grey + alpha
        case 6: samples = 4; break;  // RGBA
        default: return "unknown colour type";
    }
    const std::uint64_t rowBytes = (std::uint64_t{width} * static_cast<std::uint64_t>(samples * depth) + 7) / 8;
    if (png_detail::TooShortForSize(std::uint64_t{height} * (rowBytes + 1), data.size())) {
        return "the data is far too short for the picture size";
    }
    // stb grows its buffer to whatever length a chunk claims before reading it: a few damaged
    // bytes would ask for gigabytes. Every chunk up to the end chunk must lie within the data.
    std::size_t at = 8;
    while (at + 12 <= data.size()) {
        const std::uint64_t length = ReadBigEndian(data.data() + at);
        if (length > data.size() - at - 12) return "a chunk runs past the end of the data";
        if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0) return {};
        at += static_cast<std::size_t>(length) + 12;
    }
    return "the data ends before the end chunk";
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::optional<std::vector<std::uint8_t>> EncodeWithStb(const Image& image, bool fast) {
    if (const std::string problem = png_detail::CheckEncodable(image); !problem.empty()) {
        LogError("PNG encode refused: " + problem);
        return std::nullopt;
    }
    // stb keeps these as globals of this file; encoding happens on the main thread.
    stbi_write_png_compression_level = fast ? 1 : 8;
    stbi_write_force_png_filter = fast ? 1 : -1;  // 1 = Sub
    std::vector<std::uint8_t> out;
    out.reserve(image.pixels.size() / 2 + 1024);
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, image.channels, image.pixels.data(),
                                image.width * image.channels)) {
        LogError("PNG encode failed");
        return std::nullopt;
    }
    return out;
}

}  // namespace

namespace png_detail {
std::optional<std::vector<std::uint8_t>> EncodeWithStbFast(const Image& image) { return EncodeWithStb(image, true); }
}  // namespace png_detail

// Fast is what the end screen's photos use: the run-length encoder takes a fraction of stb's
// time (the browser has no worker thread for it), for files a little larger.
std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image, PngCompression compression) {
    if (compression == PngCompression::Fast) return png_detail::EncodeRunLength(image);
    return EncodeWithStb(image, false);
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> data, int channels) {
    if (channels != 0 && channels != 3 && channels != 4) {
        LogError("PNG decode refused: channels must be 0, 3 or 4");
        return std::nullopt;
    }
    if (const std::string problem = CheckHeader(data); !problem.empty()) {
        LogError("PNG decode failed: " + problem);
        return std::nullopt;
    }
    if (data.size() > static_cast<std::size_t>(INT_MAX)) {
        LogError("PNG decode failed: data too large");
        return std::nullopt;
    }
    const int length = static_cast<int>(data.size());
    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(data.data(), length, &width, &height, &stored)) {
        LogError(std::string("PNG decode failed: ") + FailureReason());
        return std::nullopt;
    }
    const int wanted = channels != 0 ? channels : (stored == 2 || stored == 4 ? 4 : 3);
    int got = 0;
    stbi_uc* pixels = stbi_load_from_memory(data.data(), length, &width, &height, &got, wanted);
    if (!pixels) {
        LogError(std::string("PNG decode failed: ") + FailureReason());
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.channels = wanted;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * wanted;
    image.pixels.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return image;
}

}  // namespace plat
