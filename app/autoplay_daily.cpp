/*
 * Walks the home screen's reward calendar as a state machine moved on by one Tick per frame. Tick
 * first spends the pause left by Go, then adds the frame to the stage clock, looks up by name the
 * interface object its stage needs and taps it. Go changes the stage, the pause and the clock
 * together, so a time limit measures one stage and not the whole run. Done is tested before the
 * pause and no branch leaves it, so the answer stays true from then on.
 */
#include "app/autoplay_daily.h"

#include "app/autoplay_screen.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas_group.h"

namespace {

// The calendar is on the screen, faded in and taking taps.
bool CalendarUsable(plat::Engine& e) {
    plat::GameObject* panel = FindActive(e, "RewardPanelHolder");
    if (!panel) return false;
    auto* group = panel->GetComponent<plat::CanvasGroup>();
    // A panel without a CanvasGroup counts as usable as soon as it is active. With one, an alpha
    // of 0.9 is still too faint and 0.96 will do.
    return !group || (group->interactable && group->alpha > 0.95f);
}

constexpr double kDotPatience = 3;  // game seconds to wait for the time service's answer

}  // namespace

void DailyClaimDriver::Go(Stage s, double wait) {
    stage_ = s;
    stageTime_ = 0;
    wait_ = wait;
}

bool DailyClaimDriver::Tick(plat::Engine& e, plat::ScriptedInput& input) {
    if (stage_ == Stage::Done) return true;
    if (wait_ > kWaitOver) {
        wait_ -= FrameSeconds();
        return false;
    }
    // The clock stands still during the pause, so the 2 s limit in Opening starts after its 0.16 s
    // wait.
    stageTime_ += FrameSeconds();
    switch (stage_) {
        case Stage::LookForDot: {
            // No gift button (the first levels hide it) or no dot in time: nothing to collect.
            plat::GameObject* button = FindActive(e, "DailyRewardButton");
            if (!button) {
                Go(Stage::Done, 0);
                return true;
            }
            if (FindActive(button, "NotifyImage")) {
                input.Tap(ScreenCentre(*button));
                Go(Stage::Opening, 0.16);
            } else if (stageTime_ > kDotPatience) {
                Go(Stage::Done, 0);
                return true;
            }
            return false;
        }
        case Stage::Opening:
            if (CalendarUsable(e)) {
                if (plat::GameObject* claim = FindActive(e, "ClaimButton")) {
                    input.Tap(ScreenCentre(*claim));
                    Go(Stage::Claiming, 0.33);
                } else {
                    // A calendar without an active claim button has nothing to collect, so it is
                    // closed and claimed_ stays as it was.
                    Go(Stage::Closing, 0);
                }
            } else if (stageTime_ > 2) {
                print_("autoplay: the daily calendar did not open");
                Go(Stage::Done, 0);
                return true;
            }
            return false;
        case Stage::Claiming:
            // This is looked at once, after the 0.33 s pause. The reward is counted either below
            // or in Special, so one claim never adds two.
            if (plat::GameObject* special = FindActive(e, "SpecialHolder")) {
                input.Tap(ScreenCentre(*special));
                Go(Stage::Special, 0.33);
                return false;
            }
            ++claimed_;
            print_("autoplay: collected the daily reward");
            Go(Stage::Closing, 0.66);  // the coins fly to the counter
            return false;
        case Stage::Special:
            if (!FindActive(e, "SpecialHolder")) {
                ++claimed_;
                print_("autoplay: collected the daily special gift");
                Go(Stage::Closing, 0.66);
            }
            return false;
        case Stage::Closing:
            if (!FindActive(e, "RewardPanelHolder")) {
                Go(Stage::Done, 0.16);
                return false;
            }
            if (EachPeriod(stageTime_, 1))
                if (plat::GameObject* close = FindActive(e, "CloseButton")) input.Tap(ScreenCentre(*close));
            if (stageTime_ > 5) {
                print_("autoplay: the daily calendar did not close");
                Go(Stage::Done, 0);
            }
            return false;
        case Stage::Done:
            return true;
    }
    return true;
}
