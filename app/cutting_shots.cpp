// Offscreen pictures of the cutting step (1080 x 1920 unless --size), for looking at it:
//   cutting_shots OUT_DIR [--size WxH] [--frames] [--upward]
// cutting_mid_drag.png: the cut line, the beam and the sparks while the finger moves;
// cutting_after_cut.png: the cut-off piece falling; cutting_done.png: the burst after Done.
// With --frames, also every frame from the finger's lift to a second and a half after it
// (frames/cut_NNN.png, numbered from the lift), to follow the beam's way back and the piece's
// fall frame by frame.
#include <cstdio>
#include <cstring>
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
// The drag lasts 0.6 s: at 60 frames a second the finger lifts 36 frames after it starts.
constexpr int kLift = kDrag + 36, kSequenceFrames = 90;

// The stroke goes from above the stone to below it, or with --upward the other way (the laser
// device then ends its drag beyond the stone's far side, away from where it rests).
bool upward = false;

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
        // Along the guide, beginning off the joystick, which sits below the stone (an upward
        // stroke is shorter for that).
        const plat::Vec2 mid = (strokes[0].from + strokes[0].to) * 0.5f;
        plat::Vec2 half = (strokes[0].to - strokes[0].from) * (upward ? 0.45f : 0.6f);
        if ((half.y > 0) != upward) half = -half;
        e.Service<plat::ScriptedInput>().Drag({mid - half, mid + half}, 0.6);
    }
    if (f == kDone) level->OnDoneButtonPressed();
}

struct Size {
    int width = 1080, height = 1920;
};

// `sequenceDir`: when set, every frame from the lift on is kept there.
int Shot(const std::string& file, int frames, const std::string& data, Size size,
         const std::string& sequenceDir = "") {
    shots::Run run;
    run.width = size.width;
    run.height = size.height;
    run.frames = frames;
    run.dataDir = data;
    run.screenshot = file;
    run.prefs = [] { PlayerPrefs::SetInt("levelSaveId", 2); };
    run.script = [sequenceDir](plat::Engine& engine, int frame) {
        Drive(engine);
        // A snap reads the frame drawn last: the one before this update.
        const int drawn = frame - 1 - kLift;
        if (!sequenceDir.empty() && drawn >= 0 && drawn < kSequenceFrames) {
            char name[32];
            std::snprintf(name, sizeof name, "/cut_%03d.png", drawn);
            shots::Snap(sequenceDir + name);
        }
    };
    return shots::Play(run);
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: cutting_shots OUT_DIR [--size WxH] [--frames] [--upward]\n";
    if (argc < 2) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    const std::string dir = argv[1];
    Size size;
    bool sequence = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &size.width, &size.height) != 2 ||
                size.width < 64 || size.height < 64 || size.width > 4096 || size.height > 4096) {
                std::fprintf(stderr, "cutting_shots: size must be WxH (64 to 4096)\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            sequence = true;
        } else if (std::strcmp(argv[i], "--upward") == 0) {
            upward = true;
        } else {
            std::fprintf(stderr, "%s", usage);
            return 2;
        }
    }
    std::filesystem::create_directories(dir + "/data");
    int rc = Shot(dir + "/cutting_mid_drag.png", kDrag + 24, dir + "/data", size);
    if (rc == 0) rc = Shot(dir + "/cutting_after_cut.png", kLift + 30, dir + "/data", size);
    if (rc == 0) rc = Shot(dir + "/cutting_done.png", kDone + 12, dir + "/data", size);
    if (rc == 0 && sequence) {
        std::filesystem::create_directories(dir + "/frames");
        rc = Shot("", kLift + kSequenceFrames + 1, dir + "/data", size, dir + "/frames");
    }
    return rc;
}
