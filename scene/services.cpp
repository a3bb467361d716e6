/*
 * Creates the scene's advertisement manager and its two notification objects, then fills their
 * public fields from the platform's service settings and the text lists below. The ad unit ids of
 * both platforms are copied, with no choice between them made here. Just the advertisement manager
 * is handed back to the caller.
 */
#include "scene/services.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/platform_services.h"
#include "services/AdsManager.h"
#include "services/AndroidNotifications.h"
#include "services/IOSNotifications.h"

namespace scene {
namespace {

// Android and iOS get the same two lists. They are separate lists, so nothing here ties a title to
// the text at the same index.
const std::vector<std::string> kReminderTitles = {
    "Your workbench misses you",
    "A customer is at the door",
    "Fresh diamonds arrived",
    "The workshop is open",
};
const std::vector<std::string> kReminderTexts = {
    "Come back and cut a new diamond today.",
    "Someone is waiting for a ring only you can make.",
    "Polish, mount and sell - your gallery has room for more.",
    "Your daily reward is ready to collect.",
};

}  // namespace

ServiceObjects BuildServices(plat::Engine& e) {
    ServiceObjects objects;
    const plat::ServiceSettings& settings = e.Service<plat::PlatformServices>().settings();
    // The first scene's manager lives on; the overlay is made with it, once per run.
    if (!AdsManager::ins) plat::InstallAdOverlay(e);

    // The ids are assigned after AddComponent returns, so code that runs while the component is
    // being added cannot rely on them.
    auto* ads = e.CreateObject("AdsManager")->AddComponent<AdsManager>();
    ads->SdkKey = settings.adSdkKey;
    ads->Android_banner = settings.androidAdUnits.banner;
    ads->Android_Inter = settings.androidAdUnits.interstitial;
    ads->Android_rewarded = settings.androidAdUnits.rewarded;
    ads->Android_rewardedInter = settings.androidAdUnits.rewardedInterstitial;
    ads->Android_MRec = settings.androidAdUnits.mrec;
    ads->IOS_banner = settings.iosAdUnits.banner;
    ads->IOS_Inter = settings.iosAdUnits.interstitial;
    ads->IOS_rewarded = settings.iosAdUnits.rewarded;
    ads->IOS_rewardedInter = settings.iosAdUnits.rewardedInterstitial;
    ads->IOS_MRec = settings.iosAdUnits.mrec;
    objects.ads = ads;

    auto* reminder = e.CreateObject("AndroidNotifications")->AddComponent<AndroidNotifications>();
    reminder->repeatDays = 2;
    reminder->titleVariations = kReminderTitles;
    reminder->textVariations = kReminderTexts;
    auto* ios = e.CreateObject("IOSNotifications")->AddComponent<IOSNotifications>();
    ios->titleVariations = kReminderTitles;
    ios->textVariations = kReminderTexts;
    return objects;
}

}  // namespace scene
