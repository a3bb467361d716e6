#include "app/autoplay_ads.h"

#include "app/autoplay_screen.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/platform_services.h"

bool AutoplayAdvertisement(plat::Engine& engine, plat::ScriptedInput& input) {
    auto* services = engine.FindService<plat::PlatformServices>();
    auto* simulator = services ? dynamic_cast<plat::AdSimulator*>(&services->ads()) : nullptr;
    if (!simulator) return false;
    const auto overlay = simulator->overlay();
    if (!overlay) return false;
    auto* view = engine.FindObjectOfType<plat::AdOverlayView>();
    plat::GameObject* close = view ? view->closeButton() : nullptr;
    if (!close || !close->activeInHierarchy()) return true;  // the close button is not there yet
    const bool rewarding =
        overlay->format == plat::AdFormat::Rewarded || overlay->format == plat::AdFormat::RewardedInterstitial;
    if (rewarding && !overlay->rewardEarned) return true;  // watched to the end, as for a reward
    if (input.idle()) input.Tap(ScreenCentre(*close));
    return true;
}
