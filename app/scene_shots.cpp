// Offscreen pictures of every step and screen of the game from a fixed seed, so that a change
// of look can be compared before and after:
//   scene_shots OUT_DIR [--size WxH] [NAME...]
// With no NAME every picture is taken. Each NAME is a group (home, order, first, shelf, hand,
// gallery, shop, daily) and writes these files into OUT_DIR:
//   home          home.png: a fresh install's home screen after the customer walked in;
//                 home_banner.png: a later level's home screen with the test banner shown
//   order         order_panel.png: the new customer's order panel, opened from a gallery slot
//   first         the first level played by the autoplay driver, tutorial included:
//                 first_choosing.png, first_colour.png, first_cutting.png (the hint and guides),
//                 first_cutting_swipe.png, first_cutting_after.png (the first cut's piece
//                 knocked away),
//                 first_polishing.png, first_mounting.png, end_screen.png, end_photo.png
//   shelf         a later shelf order, played the same way: choosing.png, cutting.png,
//                 cutting_swipe.png, cutting_after.png, polishing.png, polishing_late.png,
//                 mounting.png, mounting_late.png
//   hand          worn orders from a prepared diamond, a ring: hand.png, hand_drag.png,
//                 hand_late.png, hand_fly.png (the rings on their way to the fingers),
//                 hand_worn.png (the rings on the customer's fingers); a bangle:
//                 hand_bracelet.png, hand_bracelet_drag.png, hand_bracelet_late.png,
//                 hand_bracelet_fly.png, hand_bracelet_worn.png (the bangle left on the table)
//   gallery       gallery.png: the home screen with three kept pieces
//   shop          shop.png: the shop open on the floors
//   daily         daily.png: the calendar with a reward to claim
//   settings      settings.png: the settings panel open over the home screen
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cstdlib>
#include <unistd.h>

#include "app/autoplay.h"
#include "app/autoplay_end.h"
#include "app/autoplay_hand.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "economy/Home_Button.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "scene/shots_kit.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "steps/hand/AttachingUserHandedDiamond_LevelStep.h"
#include "steps/holder/SelectingHolder_LevelStep.h"
#include "steps/polishing/PolishingDiamond_LevelStep.h"

namespace {

namespace fs = std::filesystem;

template <class Step>
bool Playing(const plat::Ref<LevelStep>& step) {
    auto* s = dynamic_cast<Step*>(step.get());
    return s && s->playing();
}

LevelManager* Level() { return LevelManager::instance.get(); }

// A picture taken once, `after` frames into a phase of the run (frames in which `phase` holds).
struct Moment {
    std::string file;
    std::function<bool(plat::Engine&)> phase;
    int after = 0;
    int seen = 0;
    bool taken = false;
};

// Watches a run and takes its moments; asks the run to end once all are taken.
class Watcher {
public:
    Watcher(std::string dir) : dir_(std::move(dir)) {}
    void Add(const std::string& file, std::function<bool(plat::Engine&)> phase, int after) {
        moments_.push_back({file, std::move(phase), after});
    }
    // Called every frame before the moments are looked at.
    void Observe(std::function<void(plat::Engine&)> fn) { observers_.push_back(std::move(fn)); }
    // Ends the run once this holds, even with moments missing (the level is over).
    void EndWhen(std::function<bool()> fn) { endWhen_ = std::move(fn); }
    void Tick(plat::Engine& e) {
        for (auto& observe : observers_) observe(e);
        const bool over = endWhen_ && endWhen_();
        bool all = true;
        for (Moment& m : moments_) {
            if (m.taken) continue;
            all = false;
            if (!m.phase(e)) continue;
            if (++m.seen < m.after) continue;
            m.taken = true;
            if (shots::Snap(dir_ + "/" + m.file)) std::printf("scene_shots: wrote %s\n", m.file.c_str());
            std::fflush(stdout);
        }
        if ((all || over) && !quit_) {
            quit_ = true;
            e.RequestQuit();
        }
    }
    // Moments that never came (the run ended first).
    std::vector<std::string> Missing() const {
        std::vector<std::string> out;
        for (const Moment& m : moments_)
            if (!m.taken) out.push_back(m.file);
        return out;
    }

private:
    std::string dir_;
    std::vector<Moment> moments_;
    std::vector<std::function<void(plat::Engine&)>> observers_;
    std::function<bool()> endWhen_;
    bool quit_ = false;
};

// The phases a level passes through, as a player sees them.
bool Choosing(plat::Engine&) { return Level() && Playing<ChoosingDiamond_LevelStep>(Level()->choosingDiamond); }
bool ColourPanel(plat::Engine&) {
    UIManager* ui = UIManager::instance.get();
    return ui && ui->colorFlowersPanel && ui->colorFlowersPanel->activeInHierarchy();
}
bool Cutting(plat::Engine&) { return Level() && Playing<CuttingDiamond_LevelStep>(Level()->cuttingDiamond); }
bool Polishing(plat::Engine&) { return Level() && Playing<PolishingDiamond_LevelStep>(Level()->polishing); }
// The fourth step, from the moment the level turns to it until the end screen opens.
bool FourthStep(LevelRequermentType kind) {
    LevelManager* level = Level();
    return level && level->gameStep == GameSteps::selectingHolder &&
           level->levelRequermentType == kind && !EndScreenAutoplay::EndScreenShown();
}
bool Mounting(plat::Engine&) { return FourthStep(LevelRequermentType::shelfItem); }
bool Fitting(plat::Engine&) { return FourthStep(LevelRequermentType::userHandedItem); }
bool EndScreen(plat::Engine&) { return EndScreenAutoplay::EndScreenShown(); }

// While the cutting step runs: the frames of the first swipe.
struct SwipeWatch {
    bool began = false, ended = false, moving = false;
    void Observe(plat::Engine& e) {
        moving = false;
        if (ended || !Cutting(e)) return;
        moving = !e.Service<plat::ScriptedInput>().idle();
        if (moving) began = true;
        if (began && !moving) ended = true;
    }
};

CuttingDiamond_LevelStep* CuttingStep() {
    return Level() ? dynamic_cast<CuttingDiamond_LevelStep*>(Level()->cuttingDiamond.get()) : nullptr;
}

// Cuts the stone has taken in this step (the undo records: one for every cut that split it).
size_t StoneCuts() {
    CuttingDiamond_LevelStep* step = CuttingStep();
    return step ? step->cuttedRefrencesList.size() : 0;
}

int PlayLevel(const std::string& dir, shots::Run run, const std::string& prefix, bool first) {
    auto watch = std::make_shared<Watcher>(dir);
    auto swipe = std::make_shared<SwipeWatch>();
    watch->Add(prefix + "choosing.png", Choosing, 60);
    if (first) watch->Add(prefix + "colour.png", ColourPanel, 14);
    // The stone as the step begins, before the first cut: the autoplay swipes at once and its
    // first cut lands about half a second in, so this is taken in the first frames.
    watch->Add(prefix + "cutting.png", [](plat::Engine& e) { return Cutting(e) && StoneCuts() == 0; }, 2);
    watch->Observe([swipe](plat::Engine& e) { swipe->Observe(e); });
    watch->EndWhen([] { return CurrentAutoplayProgress().levelsCompleted > 0; });
    watch->Add(prefix + "cutting_swipe.png", [swipe](plat::Engine&) { return swipe->moving; }, 14);
    // After the first cut, once the laser has gone back to its rest: the stone with its new
    // flank, to hold against cutting.png. (The cut-off piece is knocked off at metres per second
    // and is out of the view within a few frames; when the cut lands, to the frame, depends on
    // the slicing worker, so a picture of the piece in flight would come and go.)
    watch->Add(prefix + "cutting_after.png", [](plat::Engine& e) { return Cutting(e) && StoneCuts() > 0; }, 12);
    watch->Add(prefix + "polishing.png", Polishing, 60);
    if (!first) watch->Add(prefix + "polishing_late.png", Polishing, 240);
    watch->Add(prefix + "mounting.png", Mounting, 90);
    if (!first) watch->Add(prefix + "mounting_late.png", Mounting, 330);
    if (first) {
        watch->Add("end_screen.png", EndScreen, 40);
        watch->Add("end_photo.png", EndScreen, 150);
    }
    run.frames = 6000;
    run.setup = [](plat::Engine& engine) {
        AutoplayOptions autoplay;
        autoplay.quitWhenDone = false;
        autoplay.playCutting = autoplay.playPolishing = autoplay.playHolder = autoplay.playHand = true;
        InstallAutoplay(engine, autoplay);
    };
    run.script = [watch](plat::Engine& e, int) { watch->Tick(e); };
    const int rc = shots::Play(run);
    for (const std::string& missing : watch->Missing())
        std::fprintf(stderr, "scene_shots: %s never came\n", missing.c_str());
    return rc != 0 ? rc : (watch->Missing().empty() ? 0 : 1);
}

// The fitting step takes the player's drags; the level's end has begun (the finger piece is on
// the customer's fingers, a hand piece stays on the table).
bool FittingPlays(plat::Engine&) {
    auto* step = Level() ? dynamic_cast<AttachingUserHandedDiamond_LevelStep*>(Level()->attachingUserHanded.get()) : nullptr;
    return step && step->playing();
}
bool FittingDone(plat::Engine& e) { return Fitting(e) && Level()->levelCompletionStarted(); }

// A worn order of hand item `item` from a prepared diamond (the earlier steps are pictured by
// the other groups): `prefix`.png once the step has turned to the customer, `prefix`_drag.png when
// the drags begin, `prefix`_late.png later on, `prefix`_worn.png once the piece is where it ends
// and the camera there too.
int PlayHand(const std::string& dir, shots::Run run, int item, const std::string& prefix) {
    auto watch = std::make_shared<Watcher>(dir);
    watch->Add(prefix + ".png", Fitting, 50);  // the camera on the customer, the piece still worn
    watch->Add(prefix + "_drag.png", FittingPlays, 1);
    watch->Add(prefix + "_late.png", Fitting, 200);
    // A third of a second after the last drag: a ring flies onto the fingers, a bangle sparkles.
    auto dragged = std::make_shared<bool>(false);
    watch->Observe([dragged](plat::Engine& e) { *dragged = *dragged || FittingPlays(e); });
    watch->Add(prefix + "_fly.png", [dragged](plat::Engine& e) { return *dragged && Fitting(e) && !FittingPlays(e); }, 20);
    watch->Add(prefix + "_worn.png", FittingDone, 4);  // the rings on the customer's fingers
    auto fitter = std::make_shared<std::unique_ptr<HandAutoplay>>();
    run.frames = 1500;
    run.prefs = [item] {
        PlayerPrefs::SetInt("levelSaveId", 2);
        PlayerPrefs::SetInt("lastScinarioSaveID", 0);  // a worn order
        PlayerPrefs::SetInt("handAttachedSaveID", item);
    };
    run.script = [watch, fitter](plat::Engine& e, int frame) {
        LevelManager* level = Level();
        if (!level) return;
        if (frame == 30)
            if (UIManager* ui = UIManager::instance.get()) ui->OnStartGamePressed(false);
        if (frame == 120) shots::PrepareDiamond(e, *level, 2, true);
        if (Fitting(e)) {
            if (!*fitter) *fitter = std::make_unique<HandAutoplay>(e, false);
            (*fitter)->Tick(e.Service<plat::ScriptedInput>(), *level);
        }
        watch->Tick(e);
    };
    const int rc = shots::Play(run);
    for (const std::string& missing : watch->Missing())
        std::fprintf(stderr, "scene_shots: %s never came\n", missing.c_str());
    return rc != 0 ? rc : (watch->Missing().empty() ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: scene_shots OUT_DIR [--size WxH] [home|order|first|shelf|hand|gallery|shop|daily|settings ...]\n";
    if (argc < 2) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    const std::string dir = fs::absolute(argv[1]).string();
    fs::create_directories(dir);
    shots::Run base;
    base.dataDir = (fs::temp_directory_path() / ("facetta-scene-shots-" + std::to_string(::getpid()))).string();
    // The software renderer takes every core by default; the machine is often shared.
    setenv("LP_NUM_THREADS", "4", 0);
    std::set<std::string> only;
    const std::set<std::string> known{"home", "order", "first", "shelf", "hand", "gallery", "shop", "daily", "settings"};
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &base.width, &base.height) != 2 || base.width < 64 ||
                base.height < 64 || base.width > 4096 || base.height > 4096) {
                std::fprintf(stderr, "scene_shots: size must be WxH (64 to 4096)\n");
                return 2;
            }
        } else if (known.count(a)) {
            only.insert(a);
        } else {
            std::fprintf(stderr, "scene_shots: unknown picture group '%s'\n%s", a.c_str(), usage);
            return 2;
        }
    }
    auto want = [&](const char* name) { return only.empty() || only.count(name) > 0; };
    int failures = 0;
    auto check = [&](const char* group, int rc) {
        if (rc == 0) return;
        std::fprintf(stderr, "scene_shots: group %s failed (%d)\n", group, rc);
        ++failures;
    };

    if (want("home")) {
        shots::Run run = base;
        run.screenshot = dir + "/home.png";
        check("home", shots::Play(run));
        // A later level's home screen with the test banner shown along the bottom.
        run.screenshot = dir + "/home_banner.png";
        run.frames = 170;
        run.prefs = [] {
            PlayerPrefs::SetInt("levelSaveId", 4);
            PlayerPrefs::SetInt("coinSaveId", 240);
        };
        run.script = [](plat::Engine&, int frame) {
            if (frame == 100)
                if (AdsManager* ads = AdsManager::ins.get()) ads->ToggleBannerVisibility();
        };
        check("home", shots::Play(run));
    }
    if (want("order")) {
        shots::Run run = base;
        run.frames = 170;
        run.screenshot = dir + "/order_panel.png";
        run.script = [](plat::Engine& e, int frame) {
            if (frame != 100) return;
            for (Home_Button* slot : e.FindObjectsOfType<Home_Button>())
                if (!slot->hasItem) return shots::TapAt(e, &slot->gameObject());
        };
        check("order", shots::Play(run));
    }
    if (want("first")) check("first", PlayLevel(dir, base, "first_", true));
    if (want("shelf")) {
        shots::Run run = base;
        run.seed = 11;
        run.prefs = [] {
            PlayerPrefs::SetInt("levelSaveId", 2);
            PlayerPrefs::SetInt("lastScinarioSaveID", 1);   // a shelf order
            PlayerPrefs::SetInt("shelfAttachedSaveID", 5);  // a ring
            PlayerPrefs::SetInt("coinSaveId", 120);
        };
        check("shelf", PlayLevel(dir, run, "", false));
    }
    if (want("hand")) check("hand", PlayHand(dir, base, 0, "hand"));          // a ring
    if (want("hand")) check("hand", PlayHand(dir, base, 5, "hand_bracelet")); // a bangle
    if (want("gallery")) {
        shots::Run run = base;
        run.screenshot = dir + "/gallery.png";
        run.prefs = [] {
            shots::SeedGallery();
            PlayerPrefs::SetInt("levelSaveId", 5);
            PlayerPrefs::SetInt("coinSaveId", 365);
        };
        check("gallery", shots::Play(run));
    }
    if (want("shop")) {
        shots::Run run = base;
        run.frames = 120;
        run.screenshot = dir + "/shop.png";
        run.timeServiceNow = "2026-12-25 10:00:00";
        run.prefs = [] {
            PlayerPrefs::SetInt("levelSaveId", 5);
            PlayerPrefs::SetInt("coinSaveId", 240);
        };
        run.script = [](plat::Engine& e, int frame) {
            if (frame == 60 && UIManager::instance) shots::TapAt(e, UIManager::instance->shopButton.get());
        };
        check("shop", shots::Play(run));
    }
    if (want("daily")) {
        shots::Run run = base;
        run.frames = 110;
        run.screenshot = dir + "/daily.png";
        run.timeServiceNow = "2026-12-25 10:00:00";
        run.prefs = [] {
            PlayerPrefs::SetInt("levelSaveId", 5);
            PlayerPrefs::SetInt("coinSaveId", 120);
            PlayerPrefs::SetString("FirstTime", "1");
            PlayerPrefs::SetString("LastTime", "2026-12-24 08:30:00");
            PlayerPrefs::SetInt("Day", 3);
        };
        run.script = [](plat::Engine& e, int frame) {
            if (frame == 60 && UIManager::instance)
                shots::TapAt(e, shots::FindPath(UIManager::instance->mainUIExtraButtonsHolder.get(),
                                                "DailyRewardButton"));
        };
        check("daily", shots::Play(run));
    }
    if (want("settings")) {
        shots::Run run = base;
        run.frames = 120;
        run.screenshot = dir + "/settings.png";
        run.prefs = [] { PlayerPrefs::SetInt("levelSaveId", 3); };
        run.script = [](plat::Engine& e, int frame) {
            if (frame == 60 && UIManager::instance) shots::TapAt(e, UIManager::instance->settingsButton.get());
        };
        check("settings", shots::Play(run));
    }
    fs::remove_all(base.dataDir);
    return failures == 0 ? 0 : 1;
}
