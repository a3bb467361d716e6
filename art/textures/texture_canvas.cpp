// Canvas helpers: tileable value noise and the hand-over to a texture.
#include "art/textures/texture_canvas.h"

#include <algorithm>
#include <cmath>

namespace art::canvas {

// Turns a seed and whole-number lattice points into repeatable noise, and hands painted pixels
// over as a texture. Hash supplies the raw values; TileNoise blends four of them and TileFbm sums
// octaves of that. TileSpecks and TileSpeckKey walk the same grid with the same seed offsets (the
// seed and seed + 1 place a speck, seed + 2 picks its kind, seed + 3 gives its key), so the two
// must change together. Lattice indices are wrapped before hashing, which makes the results tile.
glm::vec4 Rgba(const plat::Color& c) { return {c.r, c.g, c.b, c.a}; }

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float Hash(int x, int y, std::uint64_t seed) {
    std::uint64_t h = seed * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0xBF58476D1CE4E5B9ull;
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1.0 is not
    // reached.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

float TileNoise(float u, float v, int period, std::uint64_t seed) {
    period = std::max(1, period);
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto lattice = [&](int i, int j) {
        // Column `period` is column 0 again, so the right edge blends towards the left one; with
        // period 4, 4 gives 0 and -1 gives 3.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0), b = lattice(x0 + 1, y0);
    const float c = lattice(x0, y0 + 1), d = lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float TileFbm(float u, float v, int period, int octaves, std::uint64_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling a whole period keeps it whole, so the finer octaves tile too; the seed step
        // gives them lattice values of their own.
        sum += weight * TileNoise(u, v, period << o, seed + static_cast<std::uint64_t>(o) * 7919u);
        total += weight;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that brings the range back to
    // 0..1. Needs at least one octave.
    return sum / total;
}

namespace {

// Where the speck of grid cell (gx, gy) lies, in cells (cx, cy: the unwrapped cell).
glm::vec2 SpeckCentre(int cx, int cy, int gx, int gy, std::uint64_t seed) {
    return {static_cast<float>(cx) + 0.2f + 0.6f * Hash(gx, gy, seed),
            static_cast<float>(cy) + 0.2f + 0.6f * Hash(gx, gy, seed + 1)};
}

}  // namespace

float TileSpecks(float u, float v, int period, float radius, float bright, float dark, std::uint64_t seed) {
    period = std::max(1, period);
    radius = std::clamp(radius, 1e-3f, 0.8f);  // a speck never reaches a cell two away
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float sum = 0.0f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // The wrapped cell feeds the hash and the unwrapped one the position, so a speck lying
            // over the texture's edge shows its other part on the far side.
            const int gx = ((cx + i) % period + period) % period, gy = ((cy + j) % period + period) % period;
            const float kind = Hash(gx, gy, seed + 2);
            const float sign = kind < bright ? 1.0f : (kind > 1.0f - dark ? -1.0f : 0.0f);
            if (sign == 0.0f) continue;
            const glm::vec2 p = SpeckCentre(cx + i, cy + j, gx, gy, seed);
            const float d = std::hypot(x - p.x, y - p.y) / radius;
            if (d < 1.0f) sum += sign * (1.0f - d * d) * (1.0f - d * d);
        }
    return sum;
}

float TileSpeckKey(float u, float v, int period, float radius, float bright, std::uint64_t seed) {
    period = std::max(1, period);
    radius = std::clamp(radius, 1e-3f, 0.8f);
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // Distances are in radii, so starting at 1 ignores specks that do not cover the point and
    // leaves the key at -1.
    float nearest = 1.0f, key = -1.0f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = ((cx + i) % period + period) % period, gy = ((cy + j) % period + period) % period;
            if (Hash(gx, gy, seed + 2) >= bright) continue;
            const glm::vec2 p = SpeckCentre(cx + i, cy + j, gx, gy, seed);
            const float d = std::hypot(x - p.x, y - p.y) / radius;
            if (d < nearest) {
                nearest = d;
                key = Hash(gx, gy, seed + 3);
            }
        }
    return key;
}

float Step(float edge, float value, float soft) {
    // The ramp is centred on `edge`: edge 0.2 with soft 0.02 runs from 0.19 to 0.21. The floor on
    // `soft` avoids dividing by zero.
    const float t = std::clamp((value - edge) / std::max(soft, 1e-6f) + 0.5f, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

plat::TexturePtr ToTexture(const Canvas& canvas, const std::string& name, plat::WrapMode wrap) {
    auto texture = plat::Texture::Create(canvas.size, canvas.size, plat::TextureFormat::RGBA32, true);
    std::vector<plat::Color32> pixels(canvas.px.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const glm::vec4& c = canvas.px[i];
        pixels[i] = plat::Color(c.r, c.g, c.b, c.a).ToColor32();
    }
    texture->SetPixels32(pixels);
    texture->SetName(name);
    texture->SetWrapMode(wrap);
    texture->SetFilterMode(plat::FilterMode::Trilinear);
    texture->Apply();
    return texture;
}

// A side of 2048 already means about 4 million vec4s, 64 MiB, in the canvas.
int ClampSize(int size) { return std::clamp(size, 16, 2048); }

}  // namespace art::canvas
