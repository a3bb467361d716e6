#include "app/autoplay_ads.h"

#include "app/autoplay_screen.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/platform_services.h"

namespace {
constexpr double kNoCloseTap = 1e9;
constexpr double kCloseTapWait = 0.5;  // game seconds
}  // namespace

bool AutoplayAdvertisement(plat::Engine& engine, plat::ScriptedInput& input) {
    auto* services = engine.FindService<plat::PlatformServices>();
    auto* simulator = services ? dynamic_cast<plat::AdSimulator*>(&services->ads()) : nullptr;
    if (!simulator) return false;
    // Game seconds since the close button was tapped. The tap's release reaches the button a frame
    // after the driver sees its input idle again; tapping once more then would land on
    // whatever lies under the closed advertisement (a kept piece in the gallery, say).
    static double sinceCloseTap = kNoCloseTap;
    const auto overlay = simulator->overlay();
    if (!overlay) {
        sinceCloseTap = kNoCloseTap;
        return false;
    }
    if (sinceCloseTap < kCloseTapWait) {
        sinceCloseTap += FrameSeconds();
        return true;
    }
    auto* view = engine.FindObjectOfType<plat::AdOverlayView>();
    plat::GameObject* close = view ? view->closeButton() : nullptr;
    if (!close || !close->activeInHierarchy()) return true;  // the close button is not there yet
    const bool rewarding =
        overlay->format == plat::AdFormat::Rewarded || overlay->format == plat::AdFormat::RewardedInterstitial;
    if (rewarding && !overlay->rewardEarned) return true;  // watched to the end, as for a reward
    if (input.idle()) {
        input.Tap(ScreenCentre(*close));
        sinceCloseTap = 0;
    }
    return true;
}
