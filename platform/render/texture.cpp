// Texture pixel storage; see texture.h for the contract.
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/log.h"
#include "platform/storage/image_limits.h"

namespace plat {

namespace {
// Starts at 1 so that 0 can mean no texture; atomic so that ids stay unique across threads.
std::atomic<std::uint64_t> nextTextureId{1};
}  // namespace

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return 4;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::Alpha8: return 1;
    }
    return 4;
}

// The size is settled before the pixels are allocated, so the buffer always matches width_ and
// height_. The whole area is marked as touched, which makes the first Apply() publish all of it.
Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : id_(nextTextureId++), format_(format), mipmaps_(mipmaps) {
    if (!ImageSizeAllowed(width, height)) {
        LogError("Texture: refused size " + std::to_string(width) + "x" + std::to_string(height) +
                 ", made 1x1");
        width = height = 1;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(format_), 0);
    Touch(0, 0, width_, height_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format,
                                         bool mipmaps) {
    return std::make_shared<Texture>(width, height, format, mipmaps);
}

int Texture::mipmapCount() const {
    if (!mipmaps_) return 1;
    int levels = 1;
    // Halves the longer side down to 1, rounding down: 256x64 takes 8 halvings and has 9 levels.
    for (int size = std::max(width_, height_); size > 1; size /= 2) ++levels;
    return levels;
}

void Texture::SetFilterMode(FilterMode mode) {
    // Counted apart from appliedVersion_, so a change of sampling does not look like a change of
    // pixels.
    if (filter_ != mode) ++samplerVersion_;
    filter_ = mode;
}

void Texture::SetWrapMode(WrapMode mode) {
    if (wrap_ != mode) ++samplerVersion_;
    wrap_ = mode;
}

std::size_t Texture::Offset(int x, int y) const {
    // Widened before multiplying, so the product is not computed in int. Callers must pass
    // coordinates inside the texture.
    return (static_cast<std::size_t>(y) * width_ + x) * BytesPerPixel(format_);
}

Color32 Texture::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = pixels_.data() + Offset(x, y);
    switch (format_) {
        case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
        case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
        // Alpha8 stores coverage only: it reads back as white with that alpha, and writing keeps
        // just the alpha.
        case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
    }
    return {};
}

Color Texture::GetPixel(int x, int y) const { return Color::FromColor32(GetPixel32(x, y)); }

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_.data() + Offset(x, y);
    switch (format_) {
        case TextureFormat::RGBA32:
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            break;
        case TextureFormat::RGB24:
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            break;
        case TextureFormat::Alpha8:
            p[0] = c.a;
            break;
    }
    Touch(x, y, 1, 1);
}

void Texture::SetPixel(int x, int y, Color c) { SetPixel32(x, y, c.ToColor32()); }

Color Texture::GetPixelBilinear(float u, float v) const {
    auto wrapCoord = [this](int i, int size) {
        if (wrap_ == WrapMode::Clamp) return std::clamp(i, 0, size - 1);
        // The remainder takes the sign of i, so -1 in a width of 4 gives -1 and is moved up to 3.
        int m = i % size;
        return m < 0 ? m + size : m;
    };
    // Texel centres lie at half coordinates: in a width of 4, u = 0.5 gives fx = 1.5, an even mix
    // of texels 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // Must round down, not toward zero: u = 0 gives fx = -0.5, hence x0 = -1 and tx = 0.5, where
    // truncation would make the weight negative.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        return GetPixel(wrapCoord(x, width_), wrapCoord(y, height_));
    };
    Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out[static_cast<std::size_t>(y) * width_ + x] = GetPixel32(x, y);
    return out;
}

void Texture::SetPixels32(std::span<const Color32> pixels) {
    // Checked before the first write, so a wrong count leaves the pixels as they were.
    if (pixels.size() != static_cast<std::size_t>(width_) * height_) {
        LogError("Texture: SetPixels32 got " + std::to_string(pixels.size()) + " pixels for " +
                 std::to_string(width_) + "x" + std::to_string(height_));
        return;
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel32(x, y, pixels[static_cast<std::size_t>(y) * width_ + x]);
    Touch(0, 0, width_, height_);
}

void Texture::Fill(Color c) {
    Color32 v = c.ToColor32();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel32(x, y, v);
}

// Marks everything as touched up front, because writes through the span cannot be tracked. Ask for
// a new span after Apply(), or later writes go unrecorded; TakePixelsOf() may also reallocate the
// buffer.
std::span<std::uint8_t> Texture::mutableData() {
    Touch(0, 0, width_, height_);
    return pixels_;
}

void Texture::Touch(int x, int y, int w, int h) {
    // Width 0 means nothing is touched yet; merging with that empty rectangle would stretch the
    // region to the origin.
    if (dirty_.width == 0) {
        dirty_ = {x, y, w, h};
        return;
    }
    // Grows to the bounding box of both: single pixels at (2, 3) and (10, 5) give x 2, y 3, width
    // 9, height 3.
    int x0 = std::min(dirty_.x, x), y0 = std::min(dirty_.y, y);
    int x1 = std::max(dirty_.x + dirty_.width, x + w), y1 = std::max(dirty_.y + dirty_.height, y + h);
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

void Texture::TakePixelsOf(const Texture& other) {
    if (&other == this) return;
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    mipmaps_ = other.mipmaps_;
    // Has to compare before the two modes are overwritten below.
    if (filter_ != other.filter_ || wrap_ != other.wrap_) ++samplerVersion_;
    filter_ = other.filter_;
    wrap_ = other.wrap_;
    if (name_.empty()) name_ = other.name_;
    pixels_ = other.pixels_;
    // Set outright rather than through Touch(), since an older region could reach past the new
    // size.
    dirty_ = {0, 0, width_, height_};
    Apply();
}

// The region covers only edits since the previous call, and the version rises even when there were
// none. A copy more than one version behind therefore cannot catch up from the region alone.
void Texture::Apply() {
    appliedRegion_ = dirty_;
    dirty_ = {};
    ++appliedVersion_;
}

}  // namespace plat
