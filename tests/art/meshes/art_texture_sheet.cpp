// The texture contact sheet of the preview: every texture tiled 2 x 2 (seams would show as
// lines through the middle), sprites over a dusky background.
#include "art_preview_scenes.h"

#include <fstream>
#include <vector>

#include "art/textures/textures.h"
#include "platform/render/texture_image.h"

namespace art::preview {

// Copies each texture into its own cell of one large texture, then encodes and saves that. The
// result is false when encoding fails or the stream has failed, as it has when the path could not
// be opened.
bool WriteTextureSheet(const std::string& path) {
    std::vector<plat::TexturePtr> tiles;
    for (int i = 0; i < kWallpaperPatternCount; ++i)
        tiles.push_back(MakeWallpaper(static_cast<WallpaperPattern>(i), PastelPalette(i), 128));
    for (int i = 0; i < kFloorPatternCount; ++i)
        tiles.push_back(MakeFloor(static_cast<FloorPattern>(i), PastelPalette(i + 2), 128));
    tiles.push_back(MakeWallpaper(WallpaperPattern::Flowers, PastelPalette(4), 128, 5));
    tiles.push_back(MakeWoodGrain(128));
    tiles.push_back(MakeDustTexture(128));
    tiles.push_back(MakeSparkleSprite(128));
    tiles.push_back(MakeSoftParticle(128));
    const int cell = 256, cols = 4;
    // Rounds up so that a part-filled last row still gets space: 13 tiles in 4 columns give 16 / 4
    // = 4 rows.
    const int rows = static_cast<int>((tiles.size() + cols - 1) / cols);
    plat::Texture sheet(cell * cols, cell * rows, plat::TextureFormat::RGBA32, false);
    sheet.Fill(plat::Color::FromBytes(90, 70, 90));
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const plat::Texture& tex = *tiles[t];
        const bool sprite = tex.wrapMode() == plat::WrapMode::Clamp;
        // Rows count downwards, so tile 0 lands in the row with the highest y.
        const int ox = static_cast<int>(t % cols) * cell, oy = (rows - 1 - static_cast<int>(t / cols)) * cell;
        for (int y = 0; y < cell - 4; ++y) {
            for (int x = 0; x < cell - 4; ++x) {
                // Clamped textures are stretched once over the 252 pixels; others repeat, so a 128
                // wide one starts its second copy at x = 128.
                const int sx = sprite ? x * tex.width() / (cell - 4) : x % tex.width();
                const int sy = sprite ? y * tex.height() / (cell - 4) : y % tex.height();
                plat::Color c = tex.GetPixel(sx, sy);
                const plat::Color back = plat::Color::FromBytes(90, 70, 90);
                // Alpha is the blend weight here: 0 leaves the background, 1 gives the full
                // colour.
                c = plat::Color::Lerp(back, plat::Color(c.r, c.g, c.b, 1.0f), c.a);
                sheet.SetPixel(ox + x + 2, oy + y + 2, c);
            }
        }
    }
    const auto png = plat::EncodeTextureToPng(sheet);
    if (!png) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(out);
}

}  // namespace art::preview
