#pragma once
// A CPU-side RGBA8 texture: what the painter changes and the renderer uploads. Rows run from the
// bottom (y = 0, texture coordinate v = 0) to the top. Changes are collected as one dirty
// rectangle so that an upload can send only what changed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace plat {

struct Texel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Texel FromFloat(const glm::vec4& c);
    glm::vec4 ToFloat() const { return glm::vec4(r, g, b, a) / 255.0f; }
    bool operator==(const Texel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Texel& o) const { return !(*this == o); }
};

static_assert(sizeof(Texel) == 4, "texels are read four bytes at a time");

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    void Include(const PixelRect& r);
};

class TextureData {
public:
    TextureData() = default;
    TextureData(int width, int height, Texel fill = {255, 255, 255, 255});

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Texel>& pixels() const { return pixels_; }
    // Raw access for painters; whoever writes must call MarkDirty with what it touched.
    std::vector<Texel>& mutablePixels() { return pixels_; }

    Texel GetPixel(int x, int y) const;  // clamped to the edges; black when empty
    void SetPixel(int x, int y, Texel c);  // outside: ignored
    void Fill(Texel c);
    // Nearest texel at a texture coordinate (clamped).
    Texel Sample(const glm::vec2& uv) const;

    // The rectangle changed since the last TakeDirtyRect (empty when nothing changed).
    const PixelRect& dirtyRect() const { return dirty_; }
    PixelRect TakeDirtyRect();
    void MarkDirty(const PixelRect& r);
    std::uint64_t revision() const { return revision_; }  // bumped by every change

private:
    int width_ = 0, height_ = 0;
    std::vector<Texel> pixels_;
    PixelRect dirty_;
    std::uint64_t revision_ = 0;
};

}  // namespace plat
