// Offscreen pictures of the test advertisements and of a camera shake over the home screen:
//   ads_shots OUT_DIR [WIDTHxHEIGHT]
// interstitial.png, rewarded.png (its reward countdown), banner.png and shake.png (mid-shake).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "core/PlayerPrefs.h"
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/storage/app_folders.h"
#include "presentation/CameraShake.h"
#include "scene/shots_kit.h"
#include "services/AdsManager.h"

namespace {

namespace fs = std::filesystem;

// Runs the game for `frames` frames, calling `act` once at frame `at`, and saves the last frame.
int Shot(const std::string& file, const std::string& dataDir, int width, int height, int at, int frames,
         std::function<void()> act) {
    shots::Run run;
    run.width = width;
    run.height = height;
    run.frames = frames;
    run.seed = 11;
    run.dataDir = dataDir;
    run.screenshot = file;
    // Each shot starts from the same level and coin values, whatever the shot before it left
    // behind.
    run.prefs = [] {
        PlayerPrefs::SetInt("levelSaveId", 4);
        PlayerPrefs::SetInt("coinSaveId", 240);
    };
    // The script is asked every frame but acts on one alone; `at` must lie within the run, or the
    // picture is saved without the action.
    run.script = [at, act](plat::Engine&, int frame) {
        if (frame == at) act();
    };
    return shots::Play(run);
}

}  // namespace

// Returns 2 for bad arguments, otherwise 0 or the result of the first shot that failed.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ads_shots OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    int width = 1080, height = 1920;
    // Both numbers must be read: "800" or "800x" yields just one and is refused. Without the
    // argument the size stays 1080 x 1920.
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "ads_shots: size must be WIDTHxHEIGHT\n");
        return 2;
    }
    fs::create_directories(dir);
    // All four shots share this one data folder under the system's temporary directory.
    const std::string data = (fs::temp_directory_path() / "facetta-ads-shots").string();
    // Looks the manager up when an action runs, inside the game of that shot, and not here before
    // any game has started.
    auto ads = [] { return AdsManager::ins.get(); };
    // The ad is asked for at frame 200, and the picture is taken at the end of a 230-frame run,
    // about 30 frames later.
    int rc = Shot(dir + "/interstitial.png", data, width, height, 200, 230, [&] {
        if (AdsManager* a = ads()) a->ShowInterstitial();
    });
    // A shot runs only while those before it returned 0, so the first failure skips the rest and
    // becomes the exit code.
    if (rc == 0)
        rc = Shot(dir + "/rewarded.png", data, width, height, 200, 280, [&] {
            // This run goes on for 80 frames after the call instead of 30, so the countdown is
            // further along in the picture.
            if (AdsManager* a = ads()) a->ShowRewardedAd(RewardTypes::floor);
        });
    if (rc == 0)
        rc = Shot(dir + "/banner.png", data, width, height, 200, 230, [&] {
            if (AdsManager* a = ads()) a->ToggleBannerVisibility();
        });
    if (rc == 0)
        rc = Shot(dir + "/shake.png", data, width, height, 200, 206, [] {
            // Only about six frames follow the call, so that the shake is caught while it is still
            // moving.
            if (CameraShake* s = CameraShake::instance.get()) s->ShakeItDeath();
        });
    return rc;
}
