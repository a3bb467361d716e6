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
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "scene/shots_kit.h"
#include "screens/UIManager.h"
#include "steps/choosing/DiamondHolder.h"

namespace {

constexpr int kEnter = 120, kDrag = 260, kDone = 345;

void Drive(plat::Engine& e) {
    const int f = e.clock().frameCount;
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    if (f == 30)
        if (UIManager* hud = UIManager::instance.get()) hud->OnStartGamePressed(false);
    if (f == kEnter) shots::PrepareDiamond(e, *level, 3, false);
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
    shots::Run run;
    run.frames = frames;
    run.dataDir = data;
    run.screenshot = file;
    run.prefs = [] { PlayerPrefs::SetInt("levelSaveId", 2); };
    run.script = [](plat::Engine& engine, int) { Drive(engine); };
    return shots::Play(run);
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
