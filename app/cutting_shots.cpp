// Offscreen pictures of the cutting step at 1080 x 1920, for looking at it:
//   cutting_shots OUT_DIR
// cutting_mid_drag.png: the cut line, the beam and the sparks while the finger moves;
// cutting_after_cut.png: the cut-off piece falling; cutting_done.png: the burst after Done.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/autoplay_cutting.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "scene/game_scenes.h"
#include "screens/UIManager.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/choosing/DiamondHolder.h"

namespace {

constexpr int kEnter = 120, kDrag = 260, kDone = 345;

void Drive(plat::Engine& e) {
    const int f = e.clock().frameCount;
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    if (f == 30)
        if (UIManager* hud = UIManager::instance.get()) hud->OnStartGamePressed(false);
    auto* choosing = dynamic_cast<ChoosingDiamond_LevelStep*>(level->choosingDiamond.get());
    if (f == kEnter && choosing) {
        DiamondHolder* holder = nullptr;
        for (DiamondHolder* h : e.FindObjectsOfType<DiamondHolder>(true))
            if (!holder && h->diamondLockState == DiamondLockState::none && h->diamondID == 1) holder = h;
        if (!holder) return;
        holder->transform().SetParent(&choosing->gameObject(), true);
        holder->transform().SetLocalScale(plat::Vec3(1.0f));
        holder->transform().SetPosition(choosing->diamandTablePoint->transform().position());
        holder->transform().SetRotation(plat::Euler(0, 90, 0));
        holder->ChangeColor(3, choosing->colorData.colorComponents[3]);
        choosing->shelfsParent->SetActive(false);
        level->diamondHolder = holder;
        level->OnNextButtonPressed();
    }
    if (f == kDrag) {
        auto* holder = dynamic_cast<DiamondHolder*>(level->diamondHolder.get());
        plat::Camera* cam = plat::Camera::main();
        if (!holder || !cam) return;
        std::vector<CutStroke> strokes = GuideStrokes(*cam, *holder, 6.0f);
        if (strokes.empty()) return;
        // From above the stone to below it, along the guide (beginning off the joystick, which
        // sits below the stone).
        const plat::Vec2 mid = (strokes[0].from + strokes[0].to) * 0.5f;
        plat::Vec2 half = (strokes[0].to - strokes[0].from) * 0.6f;
        if (half.y > 0) half = -half;
        e.Service<plat::ScriptedInput>().Drag({mid - half, mid + half}, 0.6);
    }
    if (f == kDone) level->OnDoneButtonPressed();
}

int Shot(const std::string& file, int frames, const std::string& data) {
    plat::AppOptions options;
    options.mode = plat::RunMode::Offscreen;
    options.width = 1080;
    options.height = 1920;
    options.frames = frames;
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = 7;
    options.dataDir = data;
    options.cacheDir = data;
    options.screenshot = file;
    return plat::RunApp(options, [](plat::Engine& engine) {
        PlayerPrefs::Reload();
        PlayerPrefs::SetInt("levelSaveId", 2);
        PlayerPrefs::Save();
        scene::RegisterGameScenes(engine);
        engine.AddHook(plat::FramePhase::Update, [&engine] { Drive(engine); }, -10);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cutting_shots OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir + "/data");
    int rc = Shot(dir + "/cutting_mid_drag.png", kDrag + 24, dir + "/data");
    if (rc == 0) rc = Shot(dir + "/cutting_after_cut.png", kDrag + 36 + 30, dir + "/data");
    if (rc == 0) rc = Shot(dir + "/cutting_done.png", kDone + 12, dir + "/data");
    return rc;
}
