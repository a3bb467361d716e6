// PNG codec on Debian's libpng (desktop builds); the fast encoder is in png_strips.cpp.
// libpng reports errors by longjmp, so the two functions that call it under setjmp hold no
// objects with destructors: every buffer they fill lives in a context owned by the caller, and
// error texts are copied into a plain char array.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <png.h>
#include <zlib.h>  // compression strategy constants

#include "platform/core/log.h"
#include "platform/storage/png_codec.h"
#include "platform/storage/png_desktop.h"
#include "platform/storage/png_limits.h"

namespace plat {
namespace {

constexpr png_alloc_size_t kMaxChunkBytes = 4 * 1024 * 1024;  // text, ICC profiles and the like
constexpr png_uint_32 kMaxCachedChunks = 128;

struct ErrorSlot {
    char text[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* slot = static_cast<ErrorSlot*>(png_get_error_ptr(png));
    std::snprintf(slot->text, sizeof slot->text, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings are about ancillary details (a dubious colour profile and the like); nothing may
// escape into libpng's C frames, so a failure to log is dropped.
void OnWarning(png_structp, png_const_charp message) {
    try {
        LogDebug(std::string("PNG: ") + (message ? message : ""));
    } catch (...) {
    }
}

// ---- decoding ----

struct ReadContext {
    ErrorSlot error;
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
    int wantedChannels = 0;
    int channels = 0;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<std::uint8_t>* pixels = nullptr;
    std::vector<png_bytep>* rows = nullptr;
};

void OnRead(png_structp png, png_bytep out, png_size_t size) {
    auto* context = static_cast<ReadContext*>(png_get_io_ptr(png));
    if (size > context->data.size() - context->offset) png_error(png, "the data ends early");
    std::memcpy(out, context->data.data() + context->offset, size);
    context->offset += size;
}

// Decodes into context->pixels. Holds nothing with a destructor (see the top of the file).
bool DecodeUnderSetjmp(png_structp png, png_infop info, ReadContext* context) {
    if (setjmp(png_jmpbuf(png))) return false;

    // The size is checked against the picture limit right after the header, below, so that the
    // refusal names the size; libpng's own default limits stay as a backstop.
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxCachedChunks);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_read_fn(png, context, OnRead);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!png_detail::SizeAllowed(width, height)) {
        std::snprintf(context->error.text, sizeof context->error.text, "picture of %u x %u is too large",
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
        png_longjmp(png, 1);
    }
    const std::uint64_t rawBytes = static_cast<std::uint64_t>(height) * (png_get_rowbytes(png, info) + 1);
    if (png_detail::TooShortForSize(rawBytes, context->data.size() - context->offset)) {
        png_error(png, "the data is far too short for the picture size");
    }

    const int colorType = png_get_color_type(png, info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const int channels = context->wantedChannels != 0 ? context->wantedChannels : (hasAlpha ? 4 : 3);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (channels == 3 && hasAlpha) png_set_strip_alpha(png);
    if (channels == 4 && !hasAlpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (png_get_channels(png, info) != channels || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "unexpected pixel layout after conversion");
    }
    context->width = width;
    context->height = height;
    context->channels = channels;
    context->pixels->resize(rowBytes * height);
    context->rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*context->rows)[y] = context->pixels->data() + rowBytes * y;
    png_read_image(png, context->rows->data());
    png_read_end(png, nullptr);  // the chunks after the pixels are checked too
    return true;
}

// ---- encoding ----

struct WriteContext {
    ErrorSlot error;
    std::vector<std::uint8_t>* out = nullptr;
};

void OnWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* context = static_cast<WriteContext*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        context->out->insert(context->out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

bool EncodeUnderSetjmp(png_structp png, png_infop info, const Image* image, PngCompression compression,
                       png_bytep* rows, WriteContext* context) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_write_fn(png, context, OnWrite, OnFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
                 image->channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (compression == PngCompression::Fast) {
        // One cheap filter instead of trying all five per row, and run-length matching only:
        // after the Up filter, smooth pictures are mostly runs of zeros, and noisy ones gain
        // nothing from a long match search.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image, PngCompression compression) {
    return compression == PngCompression::Fast ? png_detail::EncodeInStrips(image)
                                               : png_detail::EncodeWithLibpng(image, compression);
}

std::optional<std::vector<std::uint8_t>> png_detail::EncodeWithLibpng(const Image& image, PngCompression compression) {
    if (const std::string problem = png_detail::CheckEncodable(image); !problem.empty()) {
        LogError("PNG encode refused: " + problem);
        return std::nullopt;
    }
    WriteContext context;
    std::vector<std::uint8_t> out;
    out.reserve(image.pixels.size() / 2 + 1024);
    context.out = &out;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = const_cast<png_bytep>(image.pixels.data() + rowBytes * y);  // libpng only reads them
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context.error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        LogError("PNG encode failed: cannot set up libpng");
        return std::nullopt;
    }
    const bool ok = EncodeUnderSetjmp(png, info, &image, compression, rows.data(), &context);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        LogError(std::string("PNG encode failed: ") + context.error.text);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> data, int channels) {
    if (channels != 0 && channels != 3 && channels != 4) {
        LogError("PNG decode refused: channels must be 0, 3 or 4");
        return std::nullopt;
    }
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        LogError("PNG decode failed: not PNG data");
        return std::nullopt;
    }
    Image image;
    std::vector<png_bytep> rows;
    ReadContext context;
    context.data = data;
    context.wantedChannels = channels;
    context.pixels = &image.pixels;
    context.rows = &rows;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context.error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        LogError("PNG decode failed: cannot set up libpng");
        return std::nullopt;
    }
    bool ok = false;
    try {
        ok = DecodeUnderSetjmp(png, info, &context);
    } catch (const std::bad_alloc&) {
        std::snprintf(context.error.text, sizeof context.error.text, "out of memory");
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        LogError(std::string("PNG decode failed: ") + context.error.text);
        return std::nullopt;
    }
    image.width = static_cast<int>(context.width);
    image.height = static_cast<int>(context.height);
    image.channels = context.channels;
    return image;
}

}  // namespace plat
