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
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/services/fake_web_client.h"
#include "platform/services/platform_services.h"
#include "platform/storage/app_folders.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scenes.h"
#include "screens/UIManager.h"

namespace {

namespace fs = std::filesystem;

using Script = std::function<void(plat::Engine&, int frame)>;

constexpr const char* kNow = "2026-12-25 10:00:00";

int Shot(const std::string& file, const std::string& dataDir, int frames, Script script,
         std::function<void()> before = {}) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    plat::SetDataFolder(dataDir);
    PlayerPrefs::Reload();
    if (before) before();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();

    plat::AppOptions options;
    options.mode = plat::RunMode::Offscreen;
    options.width = 1080;
    options.height = 1920;
    options.frames = frames;
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = 7;
    options.dataDir = dataDir;
    options.cacheDir = dataDir + "/cache";
    options.screenshot = file;
    return plat::RunApp(options, [script](plat::Engine& engine) {
        // The time service answers a fixed time, as ./facetta time-service --fixed would.
        auto web = std::make_unique<plat::FakeWebClient>();
        web->AnswerText(engine.Service<plat::PlatformServices>().settings().timeServiceUrl, kNow);
        engine.Service<plat::PlatformServices>().Use(std::move(web));
        scene::RegisterGameScenes(engine);
        if (!script) return;
        engine.AddHook(plat::FramePhase::Update, [&engine, script] { script(engine, engine.clock().frameCount); });
    });
}

plat::Vec2 Centre(plat::GameObject& element) {
    auto c = plat::EnsureRectTransform(element).GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

void TapAt(plat::Engine& engine, plat::GameObject* element) {
    if (element) engine.Service<plat::ScriptedInput>().Tap(Centre(*element));
}

plat::GameObject* Find(plat::GameObject* root, const char* path) {
    if (!root) return nullptr;
    plat::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void Levels(int floor, int wall, int coins) {
    PlayerPrefs::SetInt("levelSaveId", 5);
    PlayerPrefs::SetInt("coinSaveId", coins);
    PlayerPrefs::SetInt("floorLevelSaveIDx", floor);
    PlayerPrefs::SetInt("wallPaperLevelSaveIDx", wall);
}

}  // namespace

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
    auto openShop = [](int tabFrame, const char* tab) {
        return [tabFrame, tab](plat::Engine& e, int frame) {
            UIManager* ui = UIManager::instance.get();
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
        for (int level : {1, 2, 4}) {
            if (rc == 0)
                rc = Shot(dir + "/room_floor" + std::to_string(level) + ".png", data, 130, openShop(0, nullptr),
                          [level] { Levels(level, 0, 0); });
            if (rc == 0)
                rc = Shot(dir + "/room_wall" + std::to_string(level) + ".png", data, 150,
                          openShop(90, "ShopPanel/WallsTab"), [level] { Levels(0, level, 0); });
        }
    }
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
        rc = Shot(dir + "/daily_ready.png", data, 110, openDaily(0), [] {
            Levels(0, 0, 120);
            PlayerPrefs::SetString("FirstTime", "1");
            PlayerPrefs::SetString("LastTime", "2026-12-24 08:30:00");
            PlayerPrefs::SetInt("Day", 3);
        });
        if (rc == 0)
            rc = Shot(dir + "/daily_countdown.png", data, 110, openDaily(0), [] {
                Levels(0, 0, 120);
                PlayerPrefs::SetString("FirstTime", "1");
                PlayerPrefs::SetString("LastTime", "2026-12-25 04:42:10");
                PlayerPrefs::SetInt("Day", 4);
            });
    }
    if (rc == 0 && want("coins"))
        rc = Shot(dir + "/coins_flying.png", data, 128, openDaily(90), [] {
            Levels(0, 0, 120);
            PlayerPrefs::SetString("FirstTime", "1");
            PlayerPrefs::SetString("LastTime", "2026-12-24 08:30:00");
            PlayerPrefs::SetInt("Day", 2);
        });
    return rc;
}
