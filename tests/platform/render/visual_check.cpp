// A runnable visual check: draws the workshop scene offscreen and writes it as PNG.
//   render_visual_check [out.png] [width] [height] [time] [shadow distance] [close]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/render/gl/egl_context.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/screen_capture.h"
#include "visual_scene.h"

// Arguments are positional, so asking for the close view means giving the five before it, and only
// the exact word "close" selects it. The exit status is 0 when the PNG was written, 1 when writing
// failed and 2 when no EGL context could be made.
int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "render_check.png";
    const int width = argc > 2 ? std::atoi(argv[2]) : 540;
    const int height = argc > 3 ? std::atoi(argv[3]) : 960;
    const float time = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 0.0f;
    const float shadowDistance = argc > 5 ? static_cast<float>(std::atof(argv[5])) : 45.0f;
    const bool closeUp = argc > 6 && std::string(argv[6]) == "close";
    std::string why;
    auto context = plat::EglContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "no EGL context: %s\n", why.c_str());
        return 2;
    }
    // Declared after the context, so it is destroyed first, while the context object still exists.
    plat::GlRenderer renderer;
    renderer.Render(plat::test::MakeWorkshopScene(width, height, time, shadowDistance, closeUp));
    return plat::WriteScreenshotPng(renderer, out) ? 0 : 1;
}
