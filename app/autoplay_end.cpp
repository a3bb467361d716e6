#include "app/autoplay_end.h"

#include "app/autoplay_screen.h"
#include "economy/BuySellHomePanel.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "presentation/PanelEase.h"
#include "screens/ScreenShareEndPanel.h"

namespace {

ScreenShareEndPanel* Panel() { return ScreenShareEndPanel::ins.get(); }

}  // namespace

bool EndScreenAutoplay::EndScreenShown() {
    ScreenShareEndPanel* panel = Panel();
    return panel && panel->gameObject().activeInHierarchy();
}

void EndScreenAutoplay::Go(Stage s, double wait) {
    stage_ = s;
    wait_ = wait;
    stageTime_ = 0;
    stageStart_ = std::chrono::steady_clock::now();
}

// Taps the centre of the named button when it is on screen, can be pressed, and stands still:
// a button in a panel that is still growing in or shrinking away moves from under a tap that
// lasts a few frames (at 1/30 s a frame, the whole pop-in), and the press would be lost.
bool EndScreenAutoplay::TapIfShown(plat::ScriptedInput& input, const std::string& name) {
    plat::GameObject* found = nullptr;
    for (plat::GameObject* root : engine_.Roots())
        if ((found = FindActive(root, name))) break;
    if (!found) return false;
    plat::Button* button = found->GetComponent<plat::Button>();
    if (button && !button->interactable) return false;
    for (const plat::GameObject* o = found; o; o = o->parent())
        if (const PanelEase* ease = o->GetComponent<PanelEase>(); ease && (ease->opening() || ease->closing()))
            return false;
    input.Tap(ScreenCentre(*found));
    return true;
}

bool EndScreenAutoplay::Tick(plat::ScriptedInput& input) {
    if (failure_) return false;
    if (wait_ > kWaitOver) {
        wait_ -= FrameSeconds();
        return false;
    }
    ScreenShareEndPanel* panel = Panel();
    if (!panel) {
        failure_ = "the end screen went away";
        return false;
    }
    // Stuck is 20 s of game time and 20 s of real time in one stage: a headless run plays many
    // times faster than real time, and what runs beside the frames (the share picture's write)
    // takes real time; on a loaded machine 20 game seconds were once too short for it.
    stageTime_ += FrameSeconds();
    if (stageTime_ > 20 && std::chrono::steady_clock::now() - stageStart_ > std::chrono::seconds(20)) {
        static const char* const stuck[] = {
            "the photo was not taken", "the keep question did not come", "the keep-or-sell panel did not close",
            "the next-level buttons did not come", "the share did not end", "the next-level button did not work", ""};
        failure_ = stuck[int(stage_)];
        return false;
    }
    switch (stage_) {
        case Stage::Photo:
            if (TapIfShown(input, "PhotoButton")) Go(Stage::Question, 0.33);
            return false;
        case Stage::Question: {
            if (!panel->saveDiscardPanel || !panel->saveDiscardPanel->activeInHierarchy()) return false;
            // The player keeps odd levels' pieces while there is room (the Save button says so).
            const bool room = panel->saveButton && panel->saveButton->interactable;
            kept_ = room && level_ % 2 == 1;
            if (TapIfShown(input, kept_ ? "SaveButton" : "DiscardButton"))
                Go(kept_ ? Stage::SellPanel : Stage::Share, 0.33);
            return false;
        }
        case Stage::SellPanel: {
            // Only the first level opens the keep-or-sell panel; later ones go on without it.
            HomeCanvas_Manager* gallery = HomeCanvas_Manager::instance.get();
            auto* sell = gallery ? dynamic_cast<BuySellHomePanel*>(gallery->sellKeepPanel.get()) : nullptr;
            if (sell && sell->gameObject().activeInHierarchy() && !sell->closing()) {
                if (stageTime_ > 0.5 && TapIfShown(input, "KeepButton")) Go(Stage::Share, 0.5);
                return false;
            }
            if (panel->nextLevelButtonsHolder && panel->nextLevelButtonsHolder->activeInHierarchy())
                Go(Stage::Share, 0);
            return false;
        }
        case Stage::Share:
            if (!panel->nextLevelButtonsHolder || !panel->nextLevelButtonsHolder->activeInHierarchy())
                return false;
            if (!share_ || shared_) {
                Go(Stage::Next, 0.16);
                return false;
            }
            if (TapIfShown(input, "ShareButton")) {
                shared_ = true;
                Go(Stage::WaitShare, 0.08);
            }
            return false;
        case Stage::WaitShare:
            if (!panel->sharing()) Go(Stage::Next, 0.33);
            return false;
        case Stage::Next:
            if (TapIfShown(input, "NextLevelButton")) {
                Go(Stage::Done, 0);
                return true;
            }
            return false;
        case Stage::Done:
            return true;
    }
    return false;
}
