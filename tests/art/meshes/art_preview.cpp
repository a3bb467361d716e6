// Looks at the generated art: draws sheets of it offscreen and writes PNG files.
//   art_preview <sheet> <out.png> [width height]
// sheets: gems, stones, pieces, shelf, room, textures
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "art_preview_scenes.h"
#include "platform/render/gl/egl_context.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/screen_capture.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art_preview <sheet> <out.png> [width height]\n");
        return 2;
    }
    const std::string sheet = argv[1], out = argv[2];
    const int width = argc > 3 ? std::atoi(argv[3]) : 1200;
    const int height = argc > 4 ? std::atoi(argv[4]) : 800;
    if (sheet == "textures") return art::preview::WriteTextureSheet(out) ? 0 : 1;
    std::string why;
    auto context = plat::EglContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "no EGL context: %s\n", why.c_str());
        return 2;
    }
    plat::RenderFrame frame;
    if (!art::preview::BuildSheet(sheet, width, height, frame)) {
        std::fprintf(stderr, "unknown sheet %s\n", sheet.c_str());
        return 2;
    }
    plat::GlRenderer renderer;
    renderer.Render(frame);
    return plat::WriteScreenshotPng(renderer, out) ? 0 : 1;
}
