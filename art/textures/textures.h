#pragma once
// The workshop's procedural textures: pastel wallpapers and floors for the shop upgrades, wood
// grain for the furniture, the dust that covers an unpolished diamond, and sprites for
// sparkles and soft particles. Every texture is RGBA32, square, generated from a seed (the
// same arguments give the same pixels), and named after what it is. Wallpapers, floors, wood
// and dust tile seamlessly (wrap Repeat); sprites clamp.
#include <cstdint>
#include <string_view>

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace art {

// Three colours a pattern is painted with: ground, main motif and small details.
struct TexturePalette {
    plat::Color base;
    plat::Color accent;
    plat::Color detail;
};
// Pastel palettes for the shop's upgrade levels; the index wraps around.
inline constexpr int kPastelPaletteCount = 6;
TexturePalette PastelPalette(int index);

enum class WallpaperPattern : int { Stripes, Dots, Flowers, Trellis, Scallops };
inline constexpr int kWallpaperPatternCount = 5;
std::string_view WallpaperPatternName(WallpaperPattern pattern);

enum class FloorPattern : int { WoodPlanks, CheckerTiles, HexTiles, BasketWeave, Marble };
inline constexpr int kFloorPatternCount = 5;
std::string_view FloorPatternName(FloorPattern pattern);

// `size` is the side in texels (clamped to 16..2048). One texture repeat is meant to cover
// about one metre of wall or floor (the room's uv is in metres).
plat::TexturePtr MakeWallpaper(WallpaperPattern pattern, const TexturePalette& palette,
                               int size = 256, std::uint64_t seed = 1);
plat::TexturePtr MakeFloor(FloorPattern pattern, const TexturePalette& palette, int size = 256,
                           std::uint64_t seed = 1);

// Wood grain between a light and a dark tone: bands across V with knots, for furniture.
plat::TexturePtr MakeWoodGrain(int size = 256, std::uint64_t seed = 1,
                               plat::Color light = plat::Color::FromBytes(240, 205, 160),
                               plat::Color dark = plat::Color::FromBytes(205, 160, 115));

// The unpolished cover of a diamond: soft grey-brown dirt with specks. Alpha stays between
// 0.6 and 1 so no texel starts as the polished colour (1, 1, 1, 0) the brush paints.
plat::TexturePtr MakeDustTexture(int size = 256, std::uint64_t seed = 1);

// A white four-point star with a soft glow, in alpha (for sparkles on gems and coins).
plat::TexturePtr MakeSparkleSprite(int size = 64);
// A white soft round dot, alpha falling smoothly to 0 at the edge (dust, confetti, glows).
plat::TexturePtr MakeSoftParticle(int size = 64);

}  // namespace art
