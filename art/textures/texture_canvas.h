#pragma once
// Drawing surface and tileable noise for the texture makers (internal to art_textures).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace art::canvas {

struct Canvas {
    int size = 0;
    std::vector<glm::vec4> px;  // rows from the bottom, linear 0..1

    explicit Canvas(int sideTexels) : size(sideTexels), px(static_cast<std::size_t>(sideTexels) * sideTexels) {}
    glm::vec4& At(int x, int y) {
        const int wx = ((x % size) + size) % size, wy = ((y % size) + size) % size;
        return px[static_cast<std::size_t>(wy) * size + wx];
    }
    // Calls f(u, v) with u, v in [0, 1) at each texel centre and stores the result.
    template <class F>
    void Fill(F&& f) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                px[static_cast<std::size_t>(y) * size + x] =
                    f((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
    }
};

glm::vec4 Rgba(const plat::Color& c);
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);

// Hash of a lattice point to [0, 1).
float Hash(int x, int y, std::uint64_t seed);
// Value noise in [0, 1] at (u, v) in [0, 1), repeating with the texture: `period` lattice cells
// across the texture.
float TileNoise(float u, float v, int period, std::uint64_t seed);
// Octaves of TileNoise, periods doubling from `period`.
float TileFbm(float u, float v, int period, int octaves, std::uint64_t seed);

// Round specks scattered one to a cell of a `period` x `period` grid that repeats with the
// texture, each at a seeded place inside its cell and each bright (a share `bright` of them),
// dark (a share `dark`) or not there. Returns the specks' sum at (u, v): +1 at a bright speck's
// middle, -1 at a dark one's, falling off smoothly to 0 at `radius` (in cells). Soft-edged at
// any texture size whose cells are a few texels across, so nothing reads as a magnified texel.
float TileSpecks(float u, float v, int period, float radius, float bright, float dark, std::uint64_t seed);
// A key in [0, 1) of the bright speck of TileSpecks (same period, radius, share and seed) nearest
// to (u, v), the same over the whole speck and different from speck to speck; -1 off every
// bright speck. For giving each speck a look of its own (e.g. its moment to twinkle).
float TileSpeckKey(float u, float v, int period, float radius, float bright, std::uint64_t seed);

// 0 inside, 1 outside, a smooth edge `soft` wide around `edge`.
float Step(float edge, float value, float soft);

plat::TexturePtr ToTexture(const Canvas& canvas, const std::string& name, plat::WrapMode wrap);

int ClampSize(int size);

}  // namespace art::canvas
