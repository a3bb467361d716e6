// Offscreen pictures of the fitting step, for looking at it:
//   hand_shots OUT_DIR [WIDTH HEIGHT]
// hand_start_<item>.png: the customer at the counter wearing the piece; hand_lift_<item>.png:
// the step's first view of the customer, just before the piece leaves the hand; hand_table_<item>.png:
// the piece on the table with the loose diamonds; hand_drag_<item>.png: a diamond dragged over
// the piece; hand_end_<item>.png: the end of the step (rings on every finger, or a bracelet on
// the table). The level is entered from a prepared diamond (the ideal shape, as a good cut
// leaves it), skipping the earlier steps.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "scene/shots_kit.h"
#include "screens/UIManager.h"
#include "steps/hand/AttachingUserHandedDiamond_LevelStep.h"
#include "steps/holder/AttachmentHolder.h"

namespace {

constexpr int kGo = 30, kEnter = 120, kPlaying = 330;

plat::Vec2 Screen(plat::Vec3 world) {
    const plat::Vec3 s = plat::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Every diamond dragged onto its own attach position, one after the other.
void DragAll(plat::Engine& e, AttachingUserHandedDiamond_LevelStep& step, int frame) {
    auto& input = e.Service<plat::ScriptedInput>();
    if (!step.playing() || !input.idle() || frame % 40 != 0) return;
    plat::GameObject* gem = step.currentDiamond.get();
    AttachmentHolder* piece = step.attachmentHolder.get();
    if (!gem || !piece) return;
    const size_t placed = piece->attachPositions.size() - step.diamonds.size();
    const plat::Vec3 to = piece->attachPositions[placed]->transform().position();
    input.Drag({Screen(gem->transform().position()), Screen(to)}, 0.6);
}

void Drive(plat::Engine& e, bool play) {
    const int f = e.clock().frameCount;
    LevelManager* level = LevelManager::instance.get();
    if (!level || !play) return;
    if (f == kGo)
        if (UIManager* hud = UIManager::instance.get()) hud->OnStartGamePressed(false);
    if (f == kEnter) shots::PrepareDiamond(e, *level, 2, true);
    auto* step = dynamic_cast<AttachingUserHandedDiamond_LevelStep*>(level->attachingUserHanded.get());
    if (step && f >= kPlaying) DragAll(e, *step, f);
}

int Shot(const std::string& file, int frames, int item, bool play, int w, int h,
         const std::string& data) {
    shots::Run run;
    run.width = w;
    run.height = h;
    run.frames = frames;
    run.dataDir = data;
    run.screenshot = file;
    run.prefs = [item] {
        PlayerPrefs::SetInt("levelSaveId", 2);
        PlayerPrefs::SetInt("lastScinarioSaveID", 0);
        PlayerPrefs::SetInt("handAttachedSaveID", item);
    };
    run.script = [play](plat::Engine& engine, int) { Drive(engine, play); };
    return shots::Play(run);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hand_shots OUT_DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int w = argc >= 4 ? std::atoi(argv[2]) : 1080;
    const int h = argc >= 4 ? std::atoi(argv[3]) : 1920;
    std::filesystem::create_directories(dir + "/data");
    int rc = 0;
    // 0: a ring with one stone; 2: a bracelet with three (a watch with four for a man).
    for (int item : {0, 2}) {
        const std::string n = std::to_string(item);
        if (rc == 0) rc = Shot(dir + "/hand_start_" + n + ".png", 150, item, false, w, h, dir + "/data");
        if (rc == 0) rc = Shot(dir + "/hand_lift_" + n + ".png", kEnter + 48, item, true, w, h, dir + "/data");
        if (rc == 0) rc = Shot(dir + "/hand_table_" + n + ".png", kPlaying + 5, item, true, w, h, dir + "/data");
        if (rc == 0) rc = Shot(dir + "/hand_drag_" + n + ".png", kPlaying + 62, item, true, w, h, dir + "/data");
        if (rc == 0) rc = Shot(dir + "/hand_end_" + n + ".png", kPlaying + 40 * 5 + 150, item, true, w, h, dir + "/data");
    }
    return rc;
}
