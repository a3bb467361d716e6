// Offscreen pictures of the interface at 1080 x 1920, reached through scripted taps:
//   interface_shots OUT_DIR [home|gallery|settings|ingame|order|order_back] [WxH]
// home_empty.png: a fresh install's home screen; home_gallery.png: three kept pieces;
// settings_open.png: the drop-down open; in_game.png: a level just started from the order panel;
// order_open.png: the new customer's order popup; order_back.png: the back key pressed once over it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "art/pictures/game_pictures.h"
#include "core/PlayerPrefs.h"
#include "customer/CustomerOrderPanel.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/texture_image.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/file_io.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scenes.h"
#include "screens/UIManager.h"

namespace {

namespace fs = std::filesystem;

plat::Vec2 Centre(plat::GameObject& element) {
    auto c = plat::EnsureRectTransform(element).GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// A kept piece's photo: the gem on a soft two-colour background, as the end screen would save.
void WritePhoto(int slot, const std::string& gem, plat::Color back, plat::Color tint) {
    const int side = 700;
    plat::TexturePtr photo = plat::Texture::Create(side, side, plat::TextureFormat::RGBA32, false);
    plat::TexturePtr picture = art::DrawGemPicture(gem, 420);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float t = std::min(1.0f, glm::length(plat::Vec2(float(x) - 350, float(y) - 380)) / 520.0f);
            plat::Color c = plat::Color::Lerp(plat::Color::White(), back, 0.35f + 0.65f * t);
            const int px = x - 140, py = y - 150;
            if (picture && px >= 0 && py >= 0 && px < 420 && py < 420) {
                plat::Color g = picture->GetPixel(px, py);
                plat::Color gt(g.r * tint.r, g.g * tint.g, g.b * tint.b, g.a);
                c = plat::Color::Lerp(c, gt, g.a);
            }
            c.a = 1;
            photo->SetPixel(x, y, c);
        }
    if (auto png = plat::EncodeTextureToPng(*photo))
        plat::WriteFile(HomeCanvas_Manager::PhotoPath(slot), *png);
}

void SeedGallery() {
    WritePhoto(0, "round", plat::Color::FromBytes(250, 170, 196), plat::Color::FromBytes(150, 210, 255));
    WritePhoto(1, "heart", plat::Color::FromBytes(150, 216, 186), plat::Color::FromBytes(255, 140, 170));
    WritePhoto(3, "emerald", plat::Color::FromBytes(182, 164, 240), plat::Color::FromBytes(255, 220, 120));
    const int prices[] = {72, 48, 0, 95};
    for (int slot : {0, 1, 3}) {
        PlayerPrefs::SetInt("blockSaveID" + std::to_string(slot), 1);
        PlayerPrefs::SetInt("priceSaveID" + std::to_string(slot), prices[slot]);
    }
    PlayerPrefs::SetInt("ImageCountId", 3);
}

int gWidth = 1080, gHeight = 1920;

using Script = std::function<void(plat::Engine&, int frame)>;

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
    options.width = gWidth;
    options.height = gHeight;
    options.frames = frames;
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = 7;
    options.dataDir = dataDir;
    options.cacheDir = dataDir + "/cache";
    options.screenshot = file;
    return plat::RunApp(options, [script](plat::Engine& engine) {
        scene::RegisterGameScenes(engine);
        if (!script) return;
        engine.AddHook(plat::FramePhase::Update, [&engine, script] { script(engine, engine.clock().frameCount); });
    });
}

void TapAt(plat::Engine& engine, plat::GameObject* element) {
    if (element) engine.Service<plat::ScriptedInput>().Tap(Centre(*element));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: interface_shots OUT_DIR [home|gallery|settings|ingame|order|order_back] [WxH]\n");
        return 2;
    }
    const std::string dir = argv[1];
    fs::create_directories(dir);
    const std::string only = argc > 2 ? argv[2] : "";
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &gWidth, &gHeight) != 2) {
        std::fprintf(stderr, "interface_shots: size must be WxH\n");
        return 2;
    }
    const std::string data = (fs::temp_directory_path() / "facetta-interface-shots").string();
    auto want = [&](const char* name) { return only.empty() || only == name; };
    int rc = 0;
    if (rc == 0 && want("home")) rc = Shot(dir + "/home_empty.png", data, 150, {});
    if (rc == 0 && want("gallery"))
        rc = Shot(dir + "/home_gallery.png", data, 150, {}, [] {
            SeedGallery();
            PlayerPrefs::SetInt("levelSaveId", 5);
            PlayerPrefs::SetInt("coinSaveId", 365);
        });
    if (rc == 0 && want("settings"))
        rc = Shot(dir + "/settings_open.png", data, 150,
                  [](plat::Engine& e, int frame) {
                      if (frame == 100 && UIManager::instance)
                          TapAt(e, UIManager::instance->settingsButton.get());
                  },
                  [] { PlayerPrefs::SetInt("levelSaveId", 4); PlayerPrefs::SetInt("musicSId", 1); });
    if (rc == 0 && want("ingame"))
        rc = Shot(dir + "/in_game.png", data, 200, [](plat::Engine& e, int frame) {
            UIManager* ui = UIManager::instance.get();
            if (!ui) return;
            if (frame == 90 && HomeCanvas_Manager::instance)
                TapAt(e, &HomeCanvas_Manager::instance->buttons[1]->gameObject());
            if (frame == 120 && ui->customerOrderPanel)
                if (plat::Transform* go = ui->customerOrderPanel->transform().Find("Card/GoButton"))
                    TapAt(e, &go->gameObject());
            if (frame == 150) {
                // What the crafting steps show while they run.
                ui->ActivateDoneButton();
                ui->ChangeRestartButtonState(true);
                ui->ChangeProgressState(1);
            }
        }, [] { PlayerPrefs::SetInt("levelSaveId", 4); PlayerPrefs::SetInt("coinSaveId", 120); });
    for (const char* name : {"order", "order_back"})
        if (rc == 0 && want(name)) {
            const bool back = std::string(name) == "order_back";
            rc = Shot(dir + "/" + name + (back ? ".png" : "_open.png"), data, 190,
                      [back](plat::Engine& e, int frame) {
                          UIManager* ui = UIManager::instance.get();
                          if (!ui) return;
                          if (frame == 100) TapAt(e, ui->startGameButton.get());
                          if (back && frame == 150) e.Service<plat::ScriptedInput>().PressBack();
                      },
                      [] { PlayerPrefs::SetInt("levelSaveId", 4); });
        }
    return rc;
}
