// Offscreen pictures of the economy at 1080 x 1920, reached through scripted taps:
//   economy_shots OUT_DIR [shop|rooms|daily|coins]
// shop_floor.png, shop_walls.png: the shop open on each tab; room_floorN.png / room_wallN.png:
// the workshop with stored floor / wallpaper level N, seen from the shop's view of that kind; daily_ready.png, daily_countdown.png:
// the calendar with a reward to claim and counting down; coins_flying.png: a coin burst.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "core/PlayerPrefs.h"
#include "economy/ShopManager.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "scene/shots_kit.h"
#include "screens/UIManager.h"

namespace {

namespace fs = std::filesystem;

using Script = std::function<void(plat::Engine&, int frame)>;

// Saved times in the daily scripts are measured against this moment, so moving it changes which
// pictures show a reward ready and which a countdown.
constexpr const char* kNow = "2026-12-25 10:00:00";

// Plays one scripted run and returns its result code, 0 letting main go on. `before` becomes the
// run's prefs step, where the saved values for the picture are set.
int Shot(const std::string& file, const std::string& dataDir, int frames, Script script,
         std::function<void()> before = {}) {
    shots::Run run;
    run.frames = frames;
    run.dataDir = dataDir;
    run.screenshot = file;
    run.prefs = std::move(before);
    run.script = std::move(script);
    // The time service answers a fixed time, as ./facetta time-service --fixed would.
    run.timeServiceNow = kNow;
    return shots::Play(run);
}

using shots::TapAt;

plat::GameObject* Find(plat::GameObject* root, const char* path) { return shots::FindPath(root, path); }

// Gives the pictures a common saved state: levelSaveId stays at 5, and only the coins and the
// floor and wallpaper levels vary.
void Levels(int floor, int wall, int coins) {
    PlayerPrefs::SetInt("levelSaveId", 5);
    PlayerPrefs::SetInt("coinSaveId", coins);
    PlayerPrefs::SetInt("floorLevelSaveIDx", floor);
    PlayerPrefs::SetInt("wallPaperLevelSaveIDx", wall);
}

}  // namespace

// Runs the wanted groups in order. The first nonzero result skips all later pictures and becomes
// the exit code; a missing output folder argument gives 2.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: economy_shots OUT_DIR [shop|rooms|daily|coins]\n");
        return 2;
    }
    const std::string dir = argv[1];
    fs::create_directories(dir);
    const std::string only = argc > 2 ? argv[2] : "";
    const std::string data = (fs::temp_directory_path() / "facetta-economy-shots").string();
    auto want = [&](const char* name) { return only.empty() || only == name; };
    int rc = 0;
    // Builds a script that taps the shop button on frame 60 and, if a tab is given, that tab on
    // `tabFrame`. A null tab leaves the shop on the page it opens with. The tab's frame must come
    // after 60, as the shop has to be open first.
    auto openShop = [](int tabFrame, const char* tab) {
        return [tabFrame, tab](plat::Engine& e, int frame) {
            UIManager* ui = UIManager::instance.get();
            // Frames are matched exactly, so a tap that falls on a frame without a UIManager is
            // skipped, not made later.
            if (!ui) return;
            if (frame == 60) TapAt(e, ui->shopButton.get());
            if (tab && frame == tabFrame) TapAt(e, Find(ui->shopButtonHolders.get(), tab));
        };
    };
    if (rc == 0 && want("shop")) {
        rc = Shot(dir + "/shop_floor.png", data, 120, openShop(0, nullptr), [] { Levels(0, 0, 240); });
        if (rc == 0)
            rc = Shot(dir + "/shop_walls.png", data, 150, openShop(90, "ShopPanel/WallsTab"), [] { Levels(1, 5, 240); });
    }
    if (rc == 0 && want("rooms")) {
        // Floor and wallpaper vary one at a time, the other staying at level 0.
        for (int level : {1, 2, 4}) {
            if (rc == 0)
                rc = Shot(dir + "/room_floor" + std::to_string(level) + ".png", data, 130, openShop(0, nullptr),
                          [level] { Levels(level, 0, 0); });
            if (rc == 0)
                rc = Shot(dir + "/room_wall" + std::to_string(level) + ".png", data, 150,
                          openShop(90, "ShopPanel/WallsTab"), [level] { Levels(0, level, 0); });
        }
    }
    // Opens the calendar on frame 60 and taps its claim button on `claimFrame`; 0 means no claim.
    auto openDaily = [](int claimFrame) {
        return [claimFrame](plat::Engine& e, int frame) {
            UIManager* ui = UIManager::instance.get();
            if (!ui) return;
            if (frame == 60) TapAt(e, Find(ui->mainUIExtraButtonsHolder.get(), "DailyRewardButton"));
            if (claimFrame && frame == claimFrame)
                if (plat::GameObject* canvas = e.Find("DailyRewardsCanvas"))
                    TapAt(e, Find(canvas, "RewardPanelHolder/Card/ClaimButton"));
        };
    };
    if (rc == 0 && want("daily")) {
        // The last claim lies 25 hours 30 minutes before kNow, which leaves a reward ready.
        rc = Shot(dir + "/daily_ready.png", data, 110, openDaily(0), [] {
            Levels(0, 0, 120);
            PlayerPrefs::SetString("FirstTime", "1");
            PlayerPrefs::SetString("LastTime", "2026-12-24 08:30:00");
            PlayerPrefs::SetInt("Day", 3);
        });
        if (rc == 0)
            rc = Shot(dir + "/daily_countdown.png", data, 110, openDaily(0), [] {
                // Only 5 hours 17 minutes 50 seconds before kNow, so the calendar still counts
                // down.
                Levels(0, 0, 120);
                PlayerPrefs::SetString("FirstTime", "1");
                PlayerPrefs::SetString("LastTime", "2026-12-25 04:42:10");
                PlayerPrefs::SetInt("Day", 4);
            });
    }
    // The claim is tapped on frame 90 of 128, leaving 38 frames for the burst, so that the picture
    // catches coins still in the air. A change to either number shifts that moment.
    if (rc == 0 && want("coins"))
        rc = Shot(dir + "/coins_flying.png", data, 128, openDaily(90), [] {
            Levels(0, 0, 120);
            PlayerPrefs::SetString("FirstTime", "1");
            PlayerPrefs::SetString("LastTime", "2026-12-24 08:30:00");
            PlayerPrefs::SetInt("Day", 2);
        });
    return rc;
}
