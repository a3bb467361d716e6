// The workbench mat and the stone skins, painted from the tileable noise of the canvas.
#include "art/textures/surfaces.h"

#include <algorithm>
#include <cmath>

#include "art/textures/texture_canvas.h"

namespace art {

using canvas::Canvas;
using canvas::Hash;
using canvas::Mix;
using canvas::Rgba;
using canvas::TileFbm;
using canvas::TileNoise;
using canvas::TileSpecks;
using glm::vec4;

plat::TexturePtr MakeLeatherMat(int size, std::uint64_t seed, plat::Color leather, plat::Color thread) {
    Canvas c(canvas::ClampSize(size));
    const vec4 hide = Rgba(leather), seam = Rgba(thread);
    const float texel = 1.0f / static_cast<float>(c.size);
    c.Fill([&](float u, float v) {
        // Pebbled grain: small bumps of noise, lit from the top left.
        const float grain = TileNoise(u, v, 48, seed);
        const float grainShift = TileNoise(u + texel * 1.5f, v - texel * 1.5f, 48, seed);
        const float pebble = 0.5f + 2.2f * (grain - grainShift);
        const float cloud = TileFbm(u, v, 4, 3, seed + 7);
        vec4 col = hide * (0.86f + 0.10f * pebble + 0.16f * (cloud - 0.5f));
        // Worn lighter in the middle, darker where the edge turns down.
        const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
        col *= 0.78f + 0.22f * std::clamp(edge / 0.08f, 0.0f, 1.0f);
        // A pressed groove just inside the edge and the stitches beside it.
        const float groove = std::fabs(edge - 0.035f);
        if (groove < 0.004f) col *= 0.78f;
        const float seamAt = 0.055f;
        if (std::fabs(edge - seamAt) < 0.0045f) {
            const float along = (std::fabs(u - 0.5f) > std::fabs(v - 0.5f)) ? v : u;
            const float dash = std::fmod(along * 60.0f, 1.0f);
            if (dash > 0.18f && dash < 0.82f) col = Mix(col, seam, 0.9f);
            else col *= 0.8f;  // the hole the thread goes through
        }
        col.a = 1.0f;
        return col;
    });
    return canvas::ToTexture(c, "leather_mat", plat::WrapMode::Clamp);
}

plat::TexturePtr MakeRoughStoneSkin(int size, std::uint64_t seed) {
    Canvas c(canvas::ClampSize(size));
    c.Fill([&](float u, float v) {
        const float cloud = TileFbm(u, v, 3, 4, seed);
        const float frost = TileFbm(u, v, 8, 4, seed + 5);
        // Veins: soft bands where a second noise field crosses its middle value.
        const float vein = 1.0f - std::clamp(std::fabs(TileFbm(u, v, 4, 3, seed + 9) - 0.5f) * 7.0f, 0.0f, 1.0f);
        float k = 0.80f + 0.30f * (cloud - 0.5f) + 0.14f * frost;
        k -= 0.16f * vein * vein;
        // Grains in the frosted skin: a few catch the light (bright flecks), a few are pits.
        const float grain = TileSpecks(u, v, 64, 0.45f, 0.2f, 0.18f, seed + 13);
        k += grain * (grain > 0.0f ? 0.13f : 0.08f);
        k = std::clamp(k, 0.45f, 1.0f);
        return vec4(k, k, k * 1.02f, 1.0f);
    });
    return canvas::ToTexture(c, "rough_stone", plat::WrapMode::Repeat);
}

plat::TexturePtr MakeStoneGlitter(int size, std::uint64_t seed) {
    Canvas c(canvas::ClampSize(size));
    c.Fill([&](float u, float v) {
        // A bright core with a soft halo, so a fleck reads as a glint and not as a dot.
        const float fleck = TileSpecks(u, v, 36, 0.34f, 0.06f, 0.0f, seed);
        const float k = std::clamp(fleck * fleck * (0.35f + 0.65f * fleck), 0.0f, 1.0f);
        // Alpha: the fleck's moment to twinkle (the lit shader reads an emission map's alpha
        // below 1 as a phase); kept under 0.98, as alpha 1 means a steady glow.
        const float key = canvas::TileSpeckKey(u, v, 36, 0.34f, 0.06f, seed);
        return vec4(k, k, k * 0.96f, key < 0.0f ? 0.0f : 0.02f + 0.94f * key);
    });
    return canvas::ToTexture(c, "stone_glitter", plat::WrapMode::Repeat);
}

plat::TexturePtr MakeFreshCutSkin(int size, std::uint64_t seed) {
    Canvas c(canvas::ClampSize(size));
    c.Fill([&](float u, float v) {
        // Fine marks across the face, a little wavy, a faint sheen that comes and goes, and the
        // odd tiny chip that keeps the face from looking like plastic.
        const float wobble = 0.015f * std::sin(v * 6.2831853f * 2.0f);
        const float marks = 0.5f + 0.5f * std::sin((u + wobble) * 6.2831853f * 40.0f);
        const float grain = TileNoise(u, v, 64, seed);
        const float sheen = TileFbm(u, v, 2, 3, seed + 3);
        const float chip = TileSpecks(u, v, 40, 0.4f, 0.0f, 0.25f, seed + 7);
        float k = 0.90f + 0.06f * marks * marks + 0.05f * (grain - 0.5f) + 0.06f * (sheen - 0.5f);
        k += 0.08f * chip;
        k = std::clamp(k, 0.7f, 1.0f);
        return vec4(k, k, k, 1.0f);
    });
    return canvas::ToTexture(c, "fresh_cut", plat::WrapMode::Repeat);
}

}  // namespace art
