/*
 * Plays levels by acting on the scene as a player would, one frame at a time. A hook installed on
 * the engine calls the driver's Tick after each frame's update. Tick first follows scene changes,
 * running gestures, advertisements and pending waits, and only then lets the method of the current
 * stage look at the screen, send a touch or move on. The cutting, polishing, mounting, fitting,
 * end-screen and daily-reward work is handed to helper objects that are ticked from here. Results
 * go into one progress record shared by the whole process, which callers read while the run goes
 * on.
 */
#include "app/autoplay.h"

#include "app/autoplay_ads.h"
#include "app/autoplay_cutting.h"
#include "app/autoplay_hand.h"
#include "app/autoplay_holder.h"
#include "app/autoplay_end.h"
#include "app/autoplay_daily.h"
#include "app/autoplay_polishing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "app/autoplay_screen.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "economy/Home_Button.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/UIManager.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/holder/ColorSelectButton.h"
#include "steps/holder/AttachmentHolder.h"
#include "steps/holder/ColorsSelectHolder.h"

namespace {

// Written by the driver and handed out by CurrentAutoplayProgress. There is one record however
// many drivers are installed, and constructing a driver clears it.
AutoplayProgress gProgress;

// The names below are looked up by the stage's number, so a new stage needs its name at the same
// position. The static_assert catches a missing or extra name but not two names in the wrong
// order.
enum class Stage { Home, OrderPanel, WaitChoosing, FindHolder, WaitPanel, PickColour, PressDone,
                   WaitCutting, Cutting, Polishing, Holder, Fitting, EndScreen, Leaving, Done };
const char* const kStageNames[] = {"home",    "order panel", "choosing", "holder search", "colour panel wait",
                                   "colour",  "Done",        "cutting wait", "cutting", "polishing",
                                   "holder",  "fitting",     "end screen", "leaving", "done"};
static_assert(std::size(kStageNames) == std::size_t(Stage::Done) + 1);

// A state machine that outlives the levels it plays: a new scene or level manager sends it back to
// Home, while the options and sharedOnce_ carry over. Stage methods return without blocking; one
// that has to wait simply leaves stage_ alone and is called again on a later frame.
class Driver {
public:
    Driver(plat::Engine& e, AutoplayOptions o) : engine_(e), options_(std::move(o)) {
        if (!options_.print)
            options_.print = [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            };
        // Clears what an earlier driver in the same process left behind, so the counts compared
        // with options_.levels start from zero.
        gProgress = {};
    }

    void Tick() {
        if (stage_ == Stage::Done) return;
        ++frames_;
        // A rebuilt scene's level manager may sit where the old one was: compare handles, whose
        // generation tells the two apart, not addresses.
        LevelManager* current = LevelManager::instance.get();
        const plat::ObjectId currentId = current ? current->objectId() : plat::ObjectId{};
        // Either change means the objects the driver was working with belong to a scene that is
        // gone, so whatever stage it was in is dropped and play restarts from Home. This is also
        // the way out of the Leaving stage.
        if (engine_.activeSceneIndex() != scene_ || currentId != level_.id) {
            scene_ = engine_.activeSceneIndex();
            level_ = current;
            stage_ = Stage::Home;
            taps_ = 0;
            target_ = nullptr;
            wait_ = 0.75;  // the white fade and the walk-in
            stageTime_ = 0;
            stageStart_ = std::chrono::steady_clock::now();
        }
        auto& input = engine_.Service<plat::ScriptedInput>();
        // The order of these checks decides what counts as time. While a gesture runs or an
        // advertisement is up, neither wait_ nor stageTime_ moves, so a long advertisement cannot
        // use up a stage's game-time limit. The real-time clock started at stageStart_ does keep
        // running.
        if (!input.idle()) return;
        if (AutoplayAdvertisement(engine_, input)) return;
        if (wait_ > kWaitOver) {
            wait_ -= FrameSeconds();
            return;
        }
        // Counts only frames in which the stage could act; the wait passed to Go is not part of
        // it. A limit of 2 s after a wait of 0.33 s therefore means about 2.33 s of game time,
        // plus any gestures.
        stageTime_ += FrameSeconds();
        // Stuck is a minute of game time and 20 s of real time in one stage: a headless run plays
        // many times faster than real time, and what runs beside the frames (the slicing worker, the
        // writes) takes real time; on a loaded machine a game minute passed in under two seconds.
        if (stageTime_ > 60 && std::chrono::steady_clock::now() - stageStart_ > std::chrono::seconds(20))
            return Fail(std::string("stuck in the ") + kStageNames[int(stage_)] + " stage");
        // However the level got there, its end screen is played by the end-screen part.
        if (stage_ != Stage::EndScreen && stage_ != Stage::Leaving && EndScreenAutoplay::EndScreenShown()) {
            ender_ = std::make_shared<EndScreenAutoplay>(engine_, HudLevelNumber(), !sharedOnce_);
            // The stage changes before the switch below and without a wait, so the new end-screen
            // helper gets its first Tick in this same frame.
            Go(Stage::EndScreen);
        }
        // Stage methods may rely on level_ matching the current scene, on the input being idle and
        // on no advertisement being up, because the checks above have returned otherwise.
        switch (stage_) {
            case Stage::Home: return Home(input);
            case Stage::OrderPanel: return OrderPanel(input);
            case Stage::WaitChoosing: return WaitChoosing();
            case Stage::FindHolder: return FindHolder(input);
            case Stage::WaitPanel: return WaitPanel();
            case Stage::PickColour: return PickColour(input);
            case Stage::PressDone: return PressDone(input);
            case Stage::WaitCutting: return WaitCutting();
            case Stage::Cutting: return Cutting(input);
            case Stage::Polishing: return Polishing(input);
            case Stage::Holder: return Holder(input);
            case Stage::Fitting: return Fitting(input);
            case Stage::EndScreen: return EndScreen(input);
            case Stage::Leaving: return;  // until the next level's scene is built
            case Stage::Done: return;
        }
    }

private:
    // Moves to a stage after `wait` game seconds.
    void Go(Stage s, double wait = 0) {
        // Going to the stage that is already current is allowed and restarts its clocks too. Home
        // does so after a sale and FindHolder after a tap, so each attempt gets the full time
        // limit again.
        stage_ = s;
        wait_ = wait;
        stageTime_ = 0;
        stageStart_ = std::chrono::steady_clock::now();
    }

    // Ends the whole run, not just the level. It does not leave the calling method, so a caller
    // with code after it must return as well.
    void Fail(const std::string& why) {
        Print("autoplay: level " + std::to_string(levelNumber_) + ": gave up (" + why + ")");
        gProgress.failed = true;
        Finish();
    }

    void Finish() {
        // Tick returns at once in this stage, even when a new scene is built, so the hook stays
        // installed but does nothing more.
        stage_ = Stage::Done;
        if (options_.quitWhenDone) engine_.RequestQuit();
    }

    void Print(const std::string& line) {
        // Stored before the callback runs, so a print function that reads the progress record
        // already finds this line in it.
        gProgress.lastLine = line;
        options_.print(line);
    }

    void Home(plat::ScriptedInput& input) {
        if (!daily_.Tick(engine_, input)) return;  // a waiting daily reward is collected first
        // Checked on the home screen only, so the last level is played through before the run
        // ends. With levels = 2, the first two visits start levels and the third finds
        // levelsStarted at 2 and finishes.
        if (gProgress.levelsStarted >= options_.levels) {
            Print("autoplay: played " + std::to_string(gProgress.levelsStarted) + " levels");
            return Finish();
        }
        // From the second level on the order panel opens by itself after the walk-in; a tap
        // meant for a gallery slot would then land on the panel instead.
        if (FindActive(engine_, "GoButton")) return Go(Stage::OrderPanel);
        for (Home_Button* slot : engine_.FindObjectsOfType<Home_Button>()) {
            if (slot->hasItem) continue;
            input.Tap(ScreenCentre(slot->gameObject()));
            return Go(Stage::OrderPanel, 0.33);
        }
        // A full gallery: as a player would, open a kept piece and sell it to make room.
        if (plat::GameObject* sell = FindActive(engine_, "SellButton")) {
            input.Tap(ScreenCentre(*sell));
            Print("autoplay: sold a kept piece to make room in the gallery");
            // Stays in Home with fresh clocks: after half a second the slots are searched again,
            // and the freed one should then be found by the loop above.
            return Go(Stage::Home, 0.5);
        }
        // No empty slot and no SellButton yet: tap the first visible slot to open its piece.
        // Spacing the taps out leaves frames in between for the button to appear, where the check
        // above picks it up.
        if (EachPeriod(stageTime_, 0.66))
            for (Home_Button* slot : engine_.FindObjectsOfType<Home_Button>())
                if (slot->gameObject().activeInHierarchy()) {
                    input.Tap(ScreenCentre(slot->gameObject()));
                    break;
                }
        if (stageTime_ > 4) Fail("no empty gallery slot on the home screen");
    }

    void OrderPanel(plat::ScriptedInput& input) {
        if (plat::GameObject* go = FindActive(engine_, "GoButton")) {
            input.Tap(ScreenCentre(*go));
            // Read when Go is tapped and then kept, so the lines printed during this level carry
            // the number it was started with.
            levelNumber_ = PlayerPrefsLevel();
            ++gProgress.levelsStarted;
            return Go(Stage::WaitChoosing, 0.16);
        }
        if (stageTime_ > 2) Fail("the order panel did not open");
    }

    // Falls back to 1 when no level has been saved yet.
    static int PlayerPrefsLevel() { return PlayerPrefs::GetInt(LevelManager::levelSaveId, 1); }

    // Null when the scene has no level manager or its choosing step is of another type, which
    // callers treat as a step that cannot be played.
    ChoosingDiamond_LevelStep* Step() const {
        return level_ ? dynamic_cast<ChoosingDiamond_LevelStep*>(level_->choosingDiamond.get())
                      : nullptr;
    }

    // Has no time limit of its own; a step that never starts playing is ended by the general stuck
    // check in Tick.
    void WaitChoosing() {
        ChoosingDiamond_LevelStep* step = Step();
        if (!step) return NotBuilt("choosing");
        if (step->playing()) Go(Stage::FindHolder, 0.08);
    }

    // Ends the run like Fail but leaves `failed` unset, so a reader of the progress record can
    // tell a step that is absent from a level that went wrong.
    void NotBuilt(const std::string& what) {
        Print("autoplay: level " + std::to_string(levelNumber_) + ": the " + what +
              " step is not built yet; stopping here");
        gProgress.stoppedAtMissingStep = true;
        Finish();
    }

    // The choice is remembered in target_ because FindHolder asks again on every call: with
    // several matching holders, a fresh random pick each time would make the camera pan back and
    // forth between them. A new pick is made once the remembered holder is gone or inactive.
    DiamondHolder* Target() {
        ChoosingDiamond_LevelStep* step = Step();
        if (!step) return nullptr;
        if (target_ && target_->gameObject().activeInHierarchy()) return target_.get();
        // A guided level names the holder to take, so neither the order nor `sloppy` has a say
        // here.
        if (step->guided() && step->firstLevelDiamond)
            target_ = step->firstLevelDiamond->GetComponent<DiamondHolder>();
        else {
            std::vector<DiamondHolder*> open;
            for (DiamondHolder* h : engine_.FindObjectsOfType<DiamondHolder>())
                if (h->diamondLockState == DiamondLockState::none &&
                    (options_.sloppy || h->diamondID == level_->diamondID))
                    open.push_back(h);
            // Used directly as an index, so this relies on the integer Range leaving out its upper
            // bound. With no match target_ stays as it was, and if that is null FindHolder gives
            // up.
            if (!open.empty())
                target_ = open[size_t(plat::Random::Range(0, int(open.size())))];
        }
        return target_.get();
    }

    // Makes one move per call, a pan or a tap, and then looks again at where the holder is. It
    // ends when the step itself reports the holder as selected, not when a tap has been sent.
    void FindHolder(plat::ScriptedInput& input) {
        DiamondHolder* holder = Target();
        plat::Camera* cam = plat::Camera::main();
        if (!holder || !cam) return Fail("no holder for the order");
        // Cannot be null here: Target() returns a holder only when there is a choosing step.
        ChoosingDiamond_LevelStep* step = Step();
        if (step->diamondHolder == holder) return Go(Stage::WaitPanel, 0.16);
        auto* box = holder->gameObject().GetComponent<plat::BoxCollider>();
        // Without a collider a small box around the holder's position stands in, so the projection
        // and the tap points below still work.
        const plat::Bounds bounds = box ? box->worldBounds() : plat::Bounds(holder->transform().position(), plat::Vec3(0.1f));
        const plat::Vec3 s = cam->WorldToScreenPoint(bounds.center);
        const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
        // Pan until the holder is in the middle third of the screen, then tap a part of it
        // that no interface element covers (as a player would).
        if (s.z > 0 && s.x > w * 0.3f && s.x < w * 0.7f) {
            // Each tap restarts the stage's clocks through Go, so this count is what ends a row of
            // useless taps: six are sent and the seventh attempt fails. It is cleared only when a
            // new scene or level manager appears.
            if (++taps_ > 6) return Fail("taps on the holder did not select it");
            auto* events = engine_.FindService<plat::EventSystem>();
            // Fractions of the box's height from its centre, middle first. For a box 2 units high
            // the points lie at 0, -0.5, 0.5, -0.8 and 0.8, all inside the box because its half
            // height is 1.
            for (float k : {0.0f, -0.25f, 0.25f, -0.4f, 0.4f}) {
                const plat::Vec3 p = cam->WorldToScreenPoint(bounds.center + plat::Vec3(0, k * bounds.size().y, 0));
                if (events && events->TopElementAt({p.x, p.y})) continue;
                input.Tap({p.x, p.y});
                return Go(Stage::FindHolder, 0.33);
            }
            return Fail("the holder is covered by the interface");
        }
        // A finger moving right pans the camera right; the holder then moves left on screen.
        const float dir = (s.z <= 0 || s.x > w * 0.5f) ? 1.0f : -1.0f;
        // Short strokes: the pan moves a fixed amount per frame of movement, so a long stroke
        // would overshoot the middle of the screen.
        const bool far = s.z <= 0 || s.x < 0 || s.x > w;
        // The stroke is a fifth of the screen wide and centred. With w = 1000 and the holder at x
        // = 900, dir is 1 and the finger goes from 400 to 600; with the holder at x = 100 it goes
        // from 600 to 400.
        const plat::Vec2 from{w * 0.5f - dir * w * 0.1f, h * 0.5f};
        const plat::Vec2 to{w * 0.5f + dir * w * 0.1f, h * 0.5f};
        // Duration sets how far the camera goes, since the pan depends on the number of frames
        // with movement: long strokes while the holder is off the screen or behind the camera,
        // short ones to centre it.
        input.Drag({from, to}, far ? 0.25 : 0.05);
        // Pans do not go through Go, so stageTime_ adds up across them, counting only the frames
        // between strokes.
        if (stageTime_ > 10) Fail("could not bring the holder into view");
    }

    void WaitPanel() {
        UIManager* hud = UIManager::instance.get();
        if (hud && hud->colorFlowersPanel && hud->colorFlowersPanel->activeInHierarchy())
            return Go(Stage::PickColour, 0.25);
        if (stageTime_ > 2) Fail("the colour panel did not open");
    }

    void PickColour(plat::ScriptedInput& input) {
        UIManager* hud = UIManager::instance.get();
        ColorsSelectHolder* panel =
            hud && hud->colorFlowersPanel
                ? hud->colorFlowersPanel->GetComponentInChildren<ColorsSelectHolder>()
                : nullptr;
        // Fails without waiting, because WaitPanel has already seen the panel active.
        if (!panel) return Fail("no colour panel");
        const auto& buttons = panel->gameObject().children();
        if (buttons.empty()) return Fail("no colour buttons");
        // The colour id doubles as the index of the swatch among the panel's children, so the
        // order of those children matters.
        int colour = options_.sloppy ? plat::Random::Range(0, int(buttons.size()))
                                     : level_->diamondColorID;
        // Keeps the index inside the list: with 5 swatches, an ordered colour of 7 taps swatch 4
        // and one of -1 taps swatch 0.
        colour = plat::Clamp(colour, 0, int(buttons.size()) - 1);
        chosenColour_ = colour;
        input.Tap(ScreenCentre(*buttons[size_t(colour)]));
        Go(Stage::PressDone, 0.25);
    }

    void PressDone(plat::ScriptedInput& input) {
        UIManager* hud = UIManager::instance.get();
        if (!hud || !hud->doneButton || !hud->doneButton->activeInHierarchy()) {
            if (stageTime_ > 2) Fail("Done did not appear");
            return;
        }
        input.Tap(ScreenCentre(*hud->doneButton));
        Go(Stage::WaitCutting, 0.16);
    }

    void WaitCutting() {
        // The level's own step change shows that Done was accepted; the tap in PressDone is not
        // checked any other way.
        if (level_->gameStep != GameSteps::cuttingDiamond) {
            if (stageTime_ > 5) Fail("the holder did not leave the shelves");
            return;
        }
        // Let the holder arrive on the table and the shelves go (1.25 s after the step changed).
        if (cuttingSince_ < 0) cuttingSince_ = stageTime_;
        // Counts from the first frame in which the change was seen, not from the start of the
        // stage. If it was seen at stage time 0.4, play goes on at 1.9, a quarter second after the
        // shelves are gone.
        if (stageTime_ - cuttingSince_ < 1.5) return;
        cuttingSince_ = -1;
        // Counted before checking whether cutting can be played, so a run that stops right here
        // still shows the level as having got this far.
        ++gProgress.levelsReachedCutting;
        DiamondHolderBase* chosen = level_->diamondHolder.get();
        Print("autoplay: level " + std::to_string(levelNumber_) + ": chose diamond kind " +
              std::to_string(chosen ? chosen->diamondID : -1) + " colour " +
              std::to_string(chosen ? chosen->colorId : -1) + " (order: kind " +
              std::to_string(level_->diamondID) + " colour " +
              std::to_string(level_->diamondColorID) + ")");
        LevelStep* cutting = level_->cuttingDiamond.get();
        if (!cutting) return NotBuilt("cutting");
        if (options_.playCutting) {
            cutter_ = std::make_shared<CuttingAutoplay>(engine_, options_.sloppy);
            return Go(Stage::Cutting);
        }
        // Later steps extend the driver from here.
        Print("autoplay: level " + std::to_string(levelNumber_) +
              ": reached the cutting step, which the driver does not play yet; stopping here");
        gProgress.stoppedAtMissingStep = true;
        Finish();
    }

    // The stage ends when the level leaves its cutting step, not on what the helper's Tick
    // returns; after the helper presses Done, it is ticked on until the game reacts.
    void Cutting(plat::ScriptedInput& input) {
        if (cutter_->failure()) return Fail(cutter_->failure());
        if (level_->gameStep == GameSteps::cuttingDiamond) {
            cutter_->Tick(input, *level_);
            return;
        }
        auto* chosen = dynamic_cast<DiamondHolder*>(level_->diamondHolder.get());
        Print("autoplay: level " + std::to_string(levelNumber_) + ": cut the stone with " +
              std::to_string(cutter_->cutsMade()) + " cuts (ideal shape: " +
              (chosen && chosen->isRealStoneSelected ? "yes" : "no") + ")");
        if (!level_->polishing) return NotBuilt("polishing");
        if (options_.playPolishing) {
            // A new helper for each level, so strokes, counts and failures of an earlier stone do
            // not carry over.
            polisher_ = std::make_shared<PolishingAutoplay>(engine_, options_.sloppy);
            return Go(Stage::Polishing);
        }
        Print("autoplay: level " + std::to_string(levelNumber_) +
              ": reached the polishing step, which the driver does not play yet; stopping here");
        gProgress.stoppedAtMissingStep = true;
        Finish();
    }

    void Polishing(plat::ScriptedInput& input) {
        if (polisher_->failure()) return Fail(polisher_->failure());
        if (level_->gameStep == GameSteps::polishingDiamond) {
            polisher_->Tick(input, *level_);
            return;
        }
        // The score comes from an interface the step may or may not implement; -1 is recorded when
        // it does not.
        auto* step = dynamic_cast<CleanedRatioStep*>(level_->polishing.get());
        gProgress.polishedShare = polisher_->share();
        gProgress.polishingScore = step ? step->GetCleanedRatio() : -1;
        // Counted before the next step is chosen, so it also rises when the driver stops at that
        // step.
        ++gProgress.levelsReachedFourthStep;
        char line[160];
        std::snprintf(line, sizeof line, "polished the stone to a share of %.3f (score %.3f) in %d sweeps",
                      double(gProgress.polishedShare), double(gProgress.polishingScore),
                      polisher_->sweeps());
        Print("autoplay: level " + std::to_string(levelNumber_) + ": " + line);
        // The kind of order decides what follows polishing: shelf items go to the holder step, the
        // others to the hand step. Each is entered only if the level has it and its option is on;
        // otherwise the run stops below.
        const bool shelf = level_->levelRequermentType == LevelRequermentType::shelfItem;
        if (shelf && level_->selectingHolder && options_.playHolder) {
            holder_ = std::make_shared<HolderAutoplay>(engine_, options_.sloppy, options_.holderFitting);
            // The driver lives on from level to level, so the flag may still be set from an
            // earlier mounting.
            holderDone_ = false;
            return Go(Stage::Holder);
        }
        if (!shelf && level_->attachingUserHanded && options_.playHand) {
            fitter_ = std::make_shared<HandAutoplay>(engine_, options_.sloppy);
            fitterDone_ = false;
            return Go(Stage::Fitting);
        }
        // Later steps extend the driver from here.
        Print("autoplay: level " + std::to_string(levelNumber_) + ": reached the " +
              (shelf ? "holder" : "hand") +
              " step, which the driver does not play yet; stopping here");
        gProgress.stoppedAtMissingStep = true;
        Finish();
    }

    // Runs in two phases: the helper is ticked until it reports the mounting done, then the stage
    // only waits. It has no exit of its own to the end screen; Tick switches over when that screen
    // shows.
    void Holder(plat::ScriptedInput& input) {
        if (holder_->failure()) return Fail(holder_->failure());
        if (holderDone_) {
            // Waiting for the end screen, which takes over when it opens.
            if (stageTime_ > 10) Fail("the end screen did not open after the mounting");
            return;
        }
        if (!holder_->Tick(input, *level_)) return;
        holderDone_ = true;
        // Restarts the clocks without leaving the stage, so the 10 s allowed for the end screen do
        // not include the mounting. After a mounting of 12 s the next call would otherwise fail at
        // once.
        stageTime_ = 0;
        stageStart_ = std::chrono::steady_clock::now();
        AttachmentHolder* piece = holder_->chosen();
        Print("autoplay: level " + std::to_string(levelNumber_) + ": mounted the diamond in " +
              (piece ? piece->gameObject().name() : std::string("nothing")) + " (piece " +
              std::to_string(piece ? piece->id : -1) + ", order: " +
              std::to_string(level_->optionalItemID) + ")");
    }

    // The counterpart of Holder for orders that are not shelf items, with the same two phases and
    // the same handover to the end screen by Tick.
    void Fitting(plat::ScriptedInput& input) {
        if (fitter_->failure()) return Fail(fitter_->failure());
        if (fitterDone_) {
            // Waiting for the end screen, which takes over when it opens.
            if (stageTime_ > 10) Fail("the end screen did not open after the fitting");
            return;
        }
        if (!fitter_->Tick(input, *level_)) return;
        fitterDone_ = true;
        stageTime_ = 0;
        stageStart_ = std::chrono::steady_clock::now();
        Print("autoplay: level " + std::to_string(levelNumber_) + ": fitted " +
              std::to_string(fitter_->diamondsPlaced()) + " diamonds on the customer's piece" +
              (fitter_->doneWasPressed() ? " (Done before the last)" : ""));
    }

    // The level number as the HUD shows it ("Customer N").
    int HudLevelNumber() const {
        // Takes the number after the last space, so "Customer 12" gives 12. Without a HUD, a text
        // or a space in it, the number saved when the driver tapped Go is used.
        UIManager* hud = UIManager::instance.get();
        if (hud && !hud->levelNumberText.empty() && hud->levelNumberText[0]) {
            const std::string& text = hud->levelNumberText[0]->text;
            const size_t space = text.rfind(' ');
            if (space != std::string::npos) return std::atoi(text.c_str() + space + 1);
        }
        return levelNumber_;
    }

    void EndScreen(plat::ScriptedInput& input) {
        if (ender_->failure()) return Fail(ender_->failure());
        if (!ender_->Tick(input)) return;
        // Stays true for the rest of the run once a level was shared, and is passed inverted to
        // each later end-screen helper.
        sharedOnce_ = sharedOnce_ || ender_->shared();
        ++gProgress.levelsCompleted;
        Print("autoplay: level " + std::to_string(HudLevelNumber()) + " completed");
        // Nothing acts in Leaving; the next scene resets the driver to Home, and if none comes the
        // general stuck check in Tick ends the run.
        Go(Stage::Leaving);
    }

    plat::Engine& engine_;
    AutoplayOptions options_;
    std::shared_ptr<CuttingAutoplay> cutter_;
    std::shared_ptr<EndScreenAutoplay> ender_;
    bool sharedOnce_ = false;
    // The callback holds `this`, so a Driver must not be copied or moved once built.
    DailyClaimDriver daily_{[this](const std::string& line) {
        Print(line);
        gProgress.dailyRewardsCollected = daily_.claimed();
    }};
    std::shared_ptr<PolishingAutoplay> polisher_;
    std::shared_ptr<HolderAutoplay> holder_;
    bool holderDone_ = false;
    std::shared_ptr<HandAutoplay> fitter_;
    bool fitterDone_ = false;
    Stage stage_ = Stage::Home;
    int scene_ = -2;
    plat::Ref<LevelManager> level_;
    int frames_ = 0;
    double wait_ = 0, stageTime_ = 0;  // game seconds
    std::chrono::steady_clock::time_point stageStart_ = std::chrono::steady_clock::now();
    int levelNumber_ = 0;
    int chosenColour_ = -1;
    // Stage time at which the cutting step was first seen; negative means not seen yet, and
    // WaitCutting sets it back for the next level.
    double cuttingSince_ = -1;
    int taps_ = 0;
    plat::Ref<DiamondHolder> target_;
};

}  // namespace

int InstallAutoplay(plat::Engine& engine, AutoplayOptions options) {
    // The hook's lambda shares ownership of the driver, which keeps it alive after this function
    // returns. The engine is held by reference and must outlive it.
    auto driver = std::make_shared<Driver>(engine, std::move(options));
    return engine.AddHook(plat::FramePhase::LateUpdate, [driver] { driver->Tick(); });
}

// Returns the live record, not a snapshot; copy it to compare values from different moments.
const AutoplayProgress& CurrentAutoplayProgress() { return gProgress; }
