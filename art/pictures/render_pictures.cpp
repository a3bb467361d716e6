// Writes every game picture as a PNG into a folder, and one contact sheet of all of them, for
// looking at the art: art_pictures_render OUT_DIR
#include <cstdio>
#include <filesystem>

#include "art/pictures/game_pictures.h"
#include "art/pictures/picture_canvas.h"
#include "platform/render/texture_image.h"
#include "platform/storage/file_io.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_pictures_render OUT_DIR\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    auto pictures = art::DrawGamePictures();
    const char* emojis[][2] = {{"smile", "1 0.84 0.24"}, {"grin", "1 0.8 0.2"}, {"heart", "1 0.82 0.26"},
                               {"frown", "0.98 0.76 0.3"}, {"flat", "0.94 0.8 0.42"}, {"angry", "0.96 0.46 0.3"}};
    for (auto& e : emojis) {
        float r, g, b;
        // The table holds each face colour as three numbers in text, red, green and blue; alpha is
        // set to 1 below.
        std::sscanf(e[1], "%f %f %f", &r, &g, &b);
        pictures.push_back({std::string("emoji_") + e[0], art::DrawEmojiFace({r, g, b, 1}, e[0], 256)});
    }
    const int cell = 128, columns = 8;
    // Rounds up, so a part-filled last row still gets space: 17 pictures give 24 / 8 = 3 rows.
    const int rows = int(pictures.size() + columns - 1) / columns;
    auto sheet = plat::Texture::Create(cell * columns, cell * rows, plat::TextureFormat::RGBA32, false);
    sheet->Fill(plat::Color(0.93f, 0.88f, 0.84f, 1));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, texture] = pictures[i];
        // A missing texture still uses up its index, so its cell stays as plain background and the
        // others keep their places.
        if (!texture) continue;
        auto png = plat::EncodeTextureToPng(*texture);
        if (png) plat::WriteFile(std::string(argv[1]) + "/" + name + ".png", *png);
        // Rows count upward from the bottom of the texture, so the index is flipped to put the
        // first picture at the top left. With 3 rows, picture 9 lands at ox 128, oy 128.
        const int ox = int(i % columns) * cell, oy = (rows - 1 - int(i / columns)) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // Sampling at cell pixel centres in 0 to 1 coordinates fits a picture of whatever
                // size into the cell.
                plat::Color s = texture->GetPixelBilinear((x + 0.5f) / cell, (y + 0.5f) / cell);
                plat::Color d = sheet->GetPixel(ox + x, oy + y);
                // The picture's alpha serves only as the mixing weight; a target alpha of 1 keeps
                // the sheet opaque.
                sheet->SetPixel(ox + x, oy + y, plat::Color::Lerp(d, {s.r, s.g, s.b, 1}, s.a));
            }
    }
    if (auto png = plat::EncodeTextureToPng(*sheet))
        plat::WriteFile(std::string(argv[1]) + "/contact_sheet.png", *png);
    std::printf("%zu pictures written to %s\n", pictures.size(), argv[1]);
    return 0;
}
