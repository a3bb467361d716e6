// Offscreen pictures of the workshop at 1080 x 1920, for looking at the scene:
//   scene_shots OUT_DIR [customer|panel]
// customer_at_counter.png: the customer has walked in and shows the order bubble;
// order_panel.png: the home screen's order panel is open over the scene.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "scene/game_scenes.h"

namespace {

int Shot(const std::string& file, bool openOrderPanel) {
    plat::AppOptions options;
    options.mode = plat::RunMode::Offscreen;
    options.width = 1080;
    options.height = 1920;
    options.frames = 150;  // 2.5 s: the walk-in is over
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = 7;
    options.screenshot = file;
    return plat::RunApp(options, [openOrderPanel](plat::Engine& engine) {
        scene::RegisterGameScenes(engine);
        if (!openOrderPanel) return;
        engine.AddHook(plat::FramePhase::Update, [&engine] {
            if (engine.clock().frameCount != 120) return;
            if (plat::GameObject* canvas = engine.Find("Canvas"))
                if (plat::Transform* panel = canvas->transform().Find("HomeRoot/OrderPanel"))
                    panel->gameObject().SetActive(true);
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scene_shots OUT_DIR\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    const std::string dir = argv[1];
    const std::string only = argc > 2 ? argv[2] : "";
    int rc = 0;
    if (only.empty() || only == "customer") rc = Shot(dir + "/customer_at_counter.png", false);
    if (rc == 0 && (only.empty() || only == "panel")) rc = Shot(dir + "/order_panel.png", true);
    return rc;
}
