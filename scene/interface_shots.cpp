// Offscreen pictures of the interface at 1080 x 1920, reached through scripted taps:
//   interface_shots OUT_DIR [home|gallery|settings|ingame|order|order_back] [WxH]
// home_empty.png: a fresh install's home screen; home_gallery.png: three kept pieces;
// settings_open.png: the drop-down open; in_game.png: a level just started from the order panel;
// order_open.png: the new customer's order popup; order_back.png: the back key pressed once over it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "core/PlayerPrefs.h"
#include "customer/CustomerOrderPanel.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "scene/shots_kit.h"
#include "screens/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Read by Shot at each call, so main has to parse the size before it takes the first picture.
int gWidth = 1080, gHeight = 1920;

using Script = std::function<void(plat::Engine&, int frame)>;

// Packs one run and plays it to the end. The result is 0 on success; main passes anything else on
// as the exit code.
int Shot(const std::string& file, const std::string& dataDir, int frames, Script script,
         std::function<void()> before = {}) {
    shots::Run run;
    run.width = gWidth;
    run.height = gHeight;
    run.frames = frames;
    run.dataDir = dataDir;
    run.screenshot = file;
    run.prefs = std::move(before);
    run.script = std::move(script);
    return shots::Play(run);
}

using shots::TapAt;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: interface_shots OUT_DIR [home|gallery|settings|ingame|order|order_back] [WxH]\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Throws if the directory can't be made. An existing one is fine.
    fs::create_directories(dir);
    const std::string only = argc > 2 ? argv[2] : "";
    // Both numbers must be read: "1080x" yields one and is refused.
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &gWidth, &gHeight) != 2) {
        std::fprintf(stderr, "interface_shots: size must be WxH\n");
        return 2;
    }
    const std::string data = (fs::temp_directory_path() / "facetta-interface-shots").string();
    // With no name given every picture is taken. A name that matches none takes no picture and
    // leaves rc at 0.
    auto want = [&](const char* name) { return only.empty() || only == name; };
    // Each shot runs only while rc is 0, so the first failure stops the rest.
    int rc = 0;
    if (rc == 0 && want("home")) rc = Shot(dir + "/home_empty.png", data, 150, {});
    if (rc == 0 && want("gallery"))
        rc = Shot(dir + "/home_gallery.png", data, 150, {}, [] {
            shots::SeedGallery();
            PlayerPrefs::SetInt("levelSaveId", 5);
            PlayerPrefs::SetInt("coinSaveId", 365);
        });
    if (rc == 0 && want("settings"))
        rc = Shot(dir + "/settings_open.png", data, 150,
                  [](plat::Engine& e, int frame) {
                      // The frame is compared for equality so that the tap happens once; the 50
                      // frames left let the drop-down finish opening before the picture.
                      if (frame == 100 && UIManager::instance)
                          TapAt(e, UIManager::instance->settingsButton.get());
                  },
                  [] { PlayerPrefs::SetInt("levelSaveId", 4); PlayerPrefs::SetInt("musicSId", 1); });
    if (rc == 0 && want("ingame"))
        rc = Shot(dir + "/in_game.png", data, 200, [](plat::Engine& e, int frame) {
            // Looked up anew each frame, as the script may run before the manager exists.
            UIManager* ui = UIManager::instance.get();
            if (!ui) return;
            // The taps build on each other: a gallery button at 90, the order panel's go button at
            // 120, then the level's controls at 150. Moving one means keeping the gaps the screens
            // need.
            if (frame == 90 && HomeCanvas_Manager::instance)
                TapAt(e, &HomeCanvas_Manager::instance->buttons[1]->gameObject());
            // The button is found by its path, so renaming the card or the button would skip this
            // tap without an error and the picture would show the wrong screen.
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
            // Compared as a string because name is a plain char pointer, and captured by value for
            // the script.
            const bool back = std::string(name) == "order_back";
            rc = Shot(dir + "/" + name + (back ? ".png" : "_open.png"), data, 190,
                      [back](plat::Engine& e, int frame) {
                          UIManager* ui = UIManager::instance.get();
                          if (!ui) return;
                          if (frame == 100) TapAt(e, ui->startGameButton.get());
                          // Both runs open the popup the same way; only this one presses back, 50
                          // frames after the tap and 40 before the end.
                          if (back && frame == 150) e.Service<plat::ScriptedInput>().PressBack();
                      },
                      [] { PlayerPrefs::SetInt("levelSaveId", 4); });
        }
    return rc;
}
