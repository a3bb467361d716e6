// Offscreen pictures of the mounting step, for looking at it:
//   holder_shots OUT_DIR [attach|drag] [WxH] [cut]
// A shelf-order level starts with a diamond already cut (the ideal shape), skips to the holder
// step and is played by the autoplay driver; a picture is written every 10 frames
// (OUT_DIR/frame_NNNNN.png) so that each phase can be looked at. With "cut" the whole level is
// played by the game's autoplay driver from the start button.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/autoplay_holder.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "scene/game_scenes.h"
#include "scene/shots_kit.h"
#include "screens/UIManager.h"

namespace {

constexpr int kEnter = 120;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: holder_shots OUT_DIR [attach|drag] [WxH]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool drag = argc > 2 && std::string(argv[2]) == "drag";
    const bool cut = argc > 4 && std::string(argv[4]) == "cut";
    std::filesystem::create_directories(dir + "/data");
    plat::AppOptions options;
    options.mode = plat::RunMode::Offscreen;
    options.width = 1080;
    options.height = 1920;
    if (argc > 3) std::sscanf(argv[3], "%dx%d", &options.width, &options.height);
    options.frames = 1500;
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = 11;
    options.dataDir = dir + "/data";
    options.cacheDir = dir + "/data";
    options.extra["screenshot-every"] = "10";
    options.extra["screenshot-dir"] = dir;
    if (cut) options.frames = 3000;
    return plat::RunApp(options, [drag, cut](plat::Engine& engine) {
        PlayerPrefs::Reload();
        PlayerPrefs::SetInt("levelSaveId", 2);
        PlayerPrefs::SetInt("lastScinarioSaveID", 1);  // a shelf order
        PlayerPrefs::SetInt("shelfAttachedSaveID", 5);  // a ring
        PlayerPrefs::Save();
        scene::RegisterGameScenes(engine);
        auto player = std::make_shared<HolderAutoplay>(
            engine, false, drag ? Attachmenttype::drag : Attachmenttype::attach);
        if (cut) {
            AutoplayOptions autoplay;
            autoplay.quitWhenDone = false;
            autoplay.playCutting = true;
            autoplay.playPolishing = true;
            autoplay.playHolder = true;
            autoplay.holderFitting = drag ? Attachmenttype::drag : Attachmenttype::attach;
            InstallAutoplay(engine, autoplay);
        }
        engine.AddHook(plat::FramePhase::Update, [&engine, player, cut] {
            const int f = engine.clock().frameCount;
            LevelManager* level = LevelManager::instance.get();
            if (!level) return;
            static int holderFrom = cut ? -1 : kEnter + 2;
            if (!cut && f == 30)
                if (UIManager* hud = UIManager::instance.get()) hud->OnStartGamePressed(false);
            if (!cut && f == kEnter) shots::PrepareDiamond(engine, *level, 2, true);

            if (f % 60 == 0)
                if (plat::Camera* cam = plat::Camera::main()) {
                    const plat::Vec3 p = cam->transform().position(), r = cam->transform().eulerAngles();
                    std::printf("holder_shots: frame %d camera at (%.2f, %.2f, %.2f) turned (%.1f, %.1f, %.1f) fov %.1f\n",
                                f, p.x, p.y, p.z, r.x, r.y, r.z, cam->fieldOfView());
                }
            if (holderFrom >= 0 && f >= holderFrom && !player->failure()) {
                static bool reported = false;
                if (player->Tick(engine.Service<plat::ScriptedInput>(), *level) && !reported && (reported = true))
                    std::printf("holder_shots: level completion began at frame %d\n", f);
                if (player->failure()) std::printf("holder_shots: %s\n", player->failure());
                std::fflush(stdout);
            }
        }, -10);
    });
}
