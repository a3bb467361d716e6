/*
 * Runs the game offscreen under a script, for pictures of chosen moments. Play empties a data
 * folder, lets the caller write preferences, then starts the app with a fixed time step and calls
 * the script once per frame. Scripts use the other functions to find and tap elements, to bring a
 * diamond past the early steps and to save screenshots. SeedGallery writes preferences and photo
 * files, so it belongs in the run's `prefs` callback, after the folder has been emptied and before
 * the app starts.
 */
#include "scene/shots_kit.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "art/pictures/game_pictures.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture_image.h"
#include "platform/services/fake_web_client.h"
#include "platform/services/platform_services.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/file_io.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scenes.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/choosing/DiamondHolder.h"

namespace shots {

namespace fs = std::filesystem;

int Play(const Run& run) {
    const std::string data = run.dataDir.empty()
                                 ? (fs::temp_directory_path() / "facetta-shots").string()
                                 : run.dataDir;
    // An earlier run's save must not show up in this one. A folder named by the caller is wiped
    // just the same, so it must hold nothing worth keeping.
    fs::remove_all(data);
    fs::create_directories(data + "/cache");
    plat::SetDataFolder(data);
    // Drops values still in memory from an earlier run in this process, so that `prefs` writes
    // onto a clean state.
    PlayerPrefs::Reload();
    if (run.prefs) run.prefs();
    // Saved and read back so that the game starts from what the file holds, as after a normal
    // launch.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();

    plat::AppOptions options;
    options.mode = plat::RunMode::Offscreen;
    options.width = run.width;
    options.height = run.height;
    options.frames = run.frames;
    // With a fixed step a frame number always means the same moment: frame 120 is 2 s in, however
    // slow the machine.
    options.fixedFrameTime = 1.0 / 60.0;
    options.seed = run.seed;
    options.dataDir = data;
    options.cacheDir = data + "/cache";
    options.screenshot = run.screenshot;
    if (run.extra) run.extra(options.extra);
    return plat::RunApp(options, [&run](plat::Engine& engine) {
        if (!run.timeServiceNow.empty()) {
            // Installed before the scenes are registered, so code in them that asks the time
            // service gets the text chosen for this run.
            auto web = std::make_unique<plat::FakeWebClient>();
            web->AnswerText(engine.Service<plat::PlatformServices>().settings().timeServiceUrl,
                            run.timeServiceNow);
            engine.Service<plat::PlatformServices>().Use(std::move(web));
        }
        scene::RegisterGameScenes(engine);
        if (run.setup) run.setup(engine);
        if (run.script) {
            // The hook keeps its own copy, so it does not depend on `run` once this setup has
            // returned.
            auto script = run.script;
            engine.AddHook(plat::FramePhase::Update,
                           [&engine, script] { script(engine, engine.clock().frameCount); }, -10);
        }
    });
}

bool Snap(const std::string& file) {
    if (plat::WriteScreenshotPng(plat::CurrentRenderService().backend(), file)) return true;
    plat::LogError("Shots: could not write " + file);
    return false;
}

void TapAt(plat::Engine& engine, plat::GameObject* element) {
    if (!element) return;
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
    // (300, 260) give a tap at (200, 230).
    const auto c = plat::EnsureRectTransform(*element).GetWorldCorners();
    engine.Service<plat::ScriptedInput>().Tap({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
}

// True means that an active element of that name was found, not that the tap had an effect; TapAt
// ignores a null.
bool TapNamed(plat::Engine& engine, const std::string& name) {
    plat::GameObject* element = FindActive(engine, name);
    TapAt(engine, element);
    return element != nullptr;
}

plat::GameObject* FindPath(plat::GameObject* root, const char* path) {
    if (!root) return nullptr;
    plat::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Puts the first unlocked holder with diamondID 1 on the table, as if the player had chosen it,
// and presses Next; with `cut` the stone also counts as already cut. The checks that return false
// all come before the first change, so a failed call leaves the scene as it was.
bool PrepareDiamond(plat::Engine& e, LevelManager& level, int colour, bool cut) {
    auto* choosing = dynamic_cast<ChoosingDiamond_LevelStep*>(level.choosingDiamond.get());
    if (!choosing || !choosing->diamandTablePoint) return false;
    DiamondHolder* holder = nullptr;
    for (DiamondHolder* h : e.FindObjectsOfType<DiamondHolder>(true))
        if (!holder && h->diamondLockState == DiamondLockState::none && h->diamondID == 1) holder = h;
    if (!holder) return false;
    const size_t colours = choosing->colorData.colorComponents.size();
    if (colours == 0) return false;
    // A colour outside the list takes the nearest end: with 5 colours, 9 becomes 4 and -1 becomes
    // 0.
    colour = std::clamp(colour, 0, int(colours) - 1);
    // Moved out first, so that hiding the shelves below cannot hide the stone with them.
    // Reparenting keeps the world pose and may alter the local scale, which is why scale, position
    // and rotation are set afterwards.
    holder->transform().SetParent(&choosing->gameObject(), true);
    holder->transform().SetLocalScale(plat::Vec3(1.0f));
    holder->transform().SetPosition(choosing->diamandTablePoint->transform().position());
    holder->transform().SetRotation(plat::Euler(0, 90, 0));
    holder->ChangeColor(colour, choosing->colorData.colorComponents[size_t(colour)]);
    if (choosing->shelfsParent) choosing->shelfsParent->SetActive(false);
    level.diamondHolder = holder;
    if (cut) {
        // The paint cover is created and then hidden, as a finished cut shows the bare stone.
        // Since the level's step is set directly, the choosing step has to be told to stop here,
        // before Next is pressed.
        holder->AddPaintableObj(nullptr, true);
        if (holder->paintCover) holder->paintCover->SetActive(false);
        choosing->OnStepStopPlaying();
        level.gameStep = GameSteps::polishingDiamond;
    }
    level.OnNextButtonPressed();
    return true;
}

namespace {

// A kept piece's photo: the gem on a soft two-colour background, as the end screen would save.
void WritePhoto(int slot, const std::string& gem, plat::Color back, plat::Color tint) {
    const int side = 700;
    plat::TexturePtr photo = plat::Texture::Create(side, side, plat::TextureFormat::RGBA32, false);
    plat::TexturePtr picture = art::DrawGemPicture(gem, 420);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Grows from 0 at (350, 380) to 1 at 520 pixels away. The background thus holds 35% of
            // `back` at the centre and nearly all of it in the corner (0, 0), about 517 pixels
            // off.
            const float t = std::min(1.0f, glm::length(plat::Vec2(float(x) - 350, float(y) - 380)) / 520.0f);
            plat::Color c = plat::Color::Lerp(plat::Color::White(), back, 0.35f + 0.65f * t);
            // The 420-pixel picture is centred across the 700-pixel photo, (700 - 420) / 2 = 140.
            // The bounds test below keeps GetPixel inside it, and without a picture just the
            // background is drawn.
            const int px = x - 140, py = y - 150;
            if (picture && px >= 0 && py >= 0 && px < 420 && py < 420) {
                plat::Color g = picture->GetPixel(px, py);
                plat::Color gt(g.r * tint.r, g.g * tint.g, g.b * tint.b, g.a);
                c = plat::Color::Lerp(c, gt, g.a);
            }
            // Blending mixes the alpha too: a gem pixel at 0.5 over the opaque background would
            // leave 0.75, so the photo is made opaque again.
            c.a = 1;
            photo->SetPixel(x, y, c);
        }
    if (auto png = plat::EncodeTextureToPng(*photo))
        plat::WriteFile(HomeCanvas_Manager::PhotoPath(slot), *png);
}

}  // namespace

void SeedGallery() {
    WritePhoto(0, "round", plat::Color::FromBytes(250, 170, 196), plat::Color::FromBytes(150, 210, 255));
    WritePhoto(1, "heart", plat::Color::FromBytes(150, 216, 186), plat::Color::FromBytes(255, 140, 170));
    WritePhoto(3, "emerald", plat::Color::FromBytes(182, 164, 240), plat::Color::FromBytes(255, 220, 120));
    // Indexed by slot, so the 0 stands for the empty slot 2 and is not read. The slots in the loop
    // must match those given photos above.
    const int prices[] = {72, 48, 0, 95};
    for (int slot : {0, 1, 3}) {
        PlayerPrefs::SetInt("blockSaveID" + std::to_string(slot), 1);
        PlayerPrefs::SetInt("priceSaveID" + std::to_string(slot), prices[slot]);
    }
    // The number of kept pieces, not the highest slot: 3 pieces, although the last sits in slot 3.
    PlayerPrefs::SetInt("ImageCountId", 3);
}

}  // namespace shots
