// Offscreen pictures of the end of a level, reached by finishing levels through the level
// manager and tapping the end screen's buttons where they are on the screen:
//   end_shots OUT_DIR [WIDTH HEIGHT]
// end_open.png: the screen as it opens; end_photo.png: the final part with the photo, the
// gauge and the prize jar; end_question.png: the keep question; end_sell.png: the first
// level's keep-or-sell panel; end_next.png: the next-level buttons; home_three.png: the home
// gallery after three levels whose photos were kept (the photos are real captures).
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/storage/app_folders.h"
#include "platform/ui/button.h"
#include "scene/game_scenes.h"
#include "screens/ScreenShareEndPanel.h"
#include "scene/shots_kit.h"
#include "screens/UIManager.h"

namespace {

namespace fs = std::filesystem;

bool Tap(plat::Engine& e, const std::string& name) { return shots::TapNamed(e, name); }

// Plays levels to their end screen and keeps every photo; takes the pictures on the way.
class Script {
public:
    Script(std::string dir, int levels) : dir_(std::move(dir)), levels_(levels) {}

    void Tick(plat::Engine& e) {
        ++frame_;
        LevelManager* level = LevelManager::instance.get();
        if (level != level_) {
            level_ = level;
            frame_ = 0;
            if (++played_ > levels_) {
                at_ = 80;  // the home screen with the kept photos
                home_ = true;
            }
        }
        if (!level || !UIManager::instance) return;
        if (home_) {
            if (frame_ == at_) Shoot(e, "home_three.png");
            if (frame_ == at_ + 1) e.RequestQuit();
            return;
        }
        const bool first = played_ == 1;
        // Straight to the end: the steps are skipped, so the first level's tutorial overlay,
        // which the choosing step takes down when played, goes by hand.
        if (frame_ > 70)
            for (plat::GameObject* root : e.Roots())
                if (plat::GameObject* dark = shots::FindActive(root, "TutorialBlackImage")) dark->SetActive(false);
        switch (frame_) {
            case 60: UIManager::instance->OnStartGamePressed(false); break;
            case 70:
                for (int i = 0; i < 4; ++i) level->OnNextButtonPressed();
                break;
            case 330: if (first) Shoot(e, "end_open.png"); break;
            case 340: Tap(e, "PhotoButton"); break;
            case 400: if (first) Shoot(e, "end_photo.png"); break;
            case 440: if (first) Shoot(e, "end_question.png"); break;
            case 450: Tap(e, "SaveButton"); break;
            case 580: if (first) Shoot(e, "end_sell.png"); break;
            case 590: if (first) Tap(e, "KeepButton"); break;
            case 700: if (first) Shoot(e, "end_next.png"); break;
            case 720: Tap(e, "NextLevelButton"); break;
            default: break;
        }
    }

private:
    void Shoot(plat::Engine&, const char* name) {
        plat::WriteScreenshotPng(plat::CurrentRenderService().backend(), dir_ + "/" + name);
    }
    std::string dir_;
    int levels_;
    int frame_ = 0, played_ = 0, at_ = 0;
    bool home_ = false;
    LevelManager* level_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: end_shots OUT_DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    const std::string dir = fs::absolute(argv[1]).string();
    fs::create_directories(dir);
    const std::string data = (fs::temp_directory_path() / "facetta-end-shots").string();
    fs::remove_all(data);
    fs::create_directories(data);
    plat::SetDataFolder(data);
    PlayerPrefs::Reload();

    plat::AppOptions options;
    options.mode = plat::RunMode::Offscreen;
    options.width = argc > 3 ? std::atoi(argv[2]) : 1080;
    options.height = argc > 3 ? std::atoi(argv[3]) : 1920;
    options.frames = 6000;
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = 11;
    options.dataDir = data;
    options.cacheDir = data + "/cache";
    auto script = std::make_shared<Script>(dir, 3);
    return plat::RunApp(options, [script](plat::Engine& engine) {
        scene::RegisterGameScenes(engine);
        engine.AddHook(plat::FramePhase::Update, [&engine, script] { script->Tick(engine); });
    });
}
