#pragma once
// A texture: a CPU copy of its pixels that the game reads and writes, and the version
// of that copy the GPU should show. Pixel edits reach the screen at Apply(), as the
// game expects; reads always see the CPU copy. Textures are shared assets: hold them
// by std::shared_ptr (materials and sprites share one texture).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/color.h"

namespace plat {

enum class TextureFormat { RGBA32, RGB24, Alpha8 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

int BytesPerPixel(TextureFormat format);

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

class Texture {
public:
    // Pixels start transparent black (RGBA32), black (RGB24) or zero (Alpha8).
    // Sizes outside the picture limit (image_limits.h: sides 1 to 8192) are refused: logs an
    // error and makes a 1x1 texture.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32,
            bool mipmaps = true);
    static std::shared_ptr<Texture> Create(int width, int height,
                                           TextureFormat format = TextureFormat::RGBA32,
                                           bool mipmaps = true);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    // Number of mip levels the GPU copy has (1 without mipmaps).
    int mipmapCount() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    WrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode mode);

    // Pixels outside the texture are clamped to the edge on read; writes outside are ignored.
    // Coordinates are texels with (0, 0) at the lower-left, as in UV space.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void SetPixel32(int x, int y, Color32 c);
    // Bilinear sample at UV (0..1), wrapping or clamping as the wrap mode says.
    Color GetPixelBilinear(float u, float v) const;

    // Row-major from the bottom row; sizes must be width*height or the call logs and does nothing.
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(std::span<const Color32> pixels);
    void Fill(Color c);

    // Raw bytes in this texture's format, rows from the bottom, tightly packed.
    std::span<const std::uint8_t> data() const { return pixels_; }
    std::span<std::uint8_t> mutableData();

    // Publishes the CPU pixels to the GPU copy (rebuilding mipmaps when the texture has them).
    void Apply();
    // Becomes a copy of `other` (size, format, mipmaps, sampling and pixels), published as by
    // Apply(), keeping its own id: whatever holds this texture shows the other's picture.
    void TakePixelsOf(const Texture& other);

    // For GPU caches: a process-unique id, and the version last published by Apply().
    std::uint64_t id() const { return id_; }
    std::uint64_t appliedVersion() const { return appliedVersion_; }
    // Region touched since the previous Apply (the whole texture after a bulk change);
    // width 0 when nothing changed. Backends may upload only this part.
    RectInt appliedRegion() const { return appliedRegion_; }
    std::uint64_t samplerVersion() const { return samplerVersion_; }

private:
    void Touch(int x, int y, int w, int h);
    std::size_t Offset(int x, int y) const;

    std::uint64_t id_;
    int width_ = 1, height_ = 1;
    TextureFormat format_;
    bool mipmaps_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    RectInt dirty_{};
    RectInt appliedRegion_{};
    std::uint64_t appliedVersion_ = 0;
    std::uint64_t samplerVersion_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace plat
