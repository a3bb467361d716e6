#pragma once
// The addresses and keys the services use, as settings (never written into logic, never
// logged in full). Defaults suit a local run: the development time service on loopback, the
// ad simulator's test units, no analytics upload. The game's config file overrides them.
#include <string>
#include <string_view>

namespace plat {

struct AdUnitIds {
    std::string banner = "test-banner";
    std::string interstitial = "test-interstitial";
    std::string rewarded = "test-rewarded";
    std::string rewardedInterstitial;  // not set up by default
    std::string mrec;                  // not set up by default
};

struct ServiceSettings {
    std::string timeServiceUrl = "http://127.0.0.1:8765/MobileGames/time.php";
    std::string privacyPolicyUrl;
    std::string storeUrlAndroid;
    std::string storeUrlIos;
    std::string adSdkKey;
    AdUnitIds androidAdUnits;
    AdUnitIds iosAdUnits;
    double adLoadSeconds = 1.5;
    double adFillRate = 1.0;
    // The simulator's test paths: the first loads or shows that fail, how long a rewarded ad
    // must be watched, and a player who leaves every advertisement after this many seconds
    // (0: stays until closing).
    int adFailLoads = 0;
    int adFailShows = 0;
    double adRewardedSeconds = 5.0;
    double adCloseEarlySeconds = 0.0;
    std::string analyticsUploadUrl;  // empty: events stay in the local log
    int analyticsBatchSize = 20;
    // How long one web request (time service, analytics upload) may take from start to end.
    double webTimeoutSeconds = 10.0;
};

// Reads settings from JSON text: the object under "services" if there is one, else the root.
// Keys: timeServiceUrl, privacyPolicyUrl, storeUrlAndroid, storeUrlIos, adSdkKey,
// androidAdUnits / iosAdUnits {banner, interstitial, rewarded, rewardedInterstitial, mrec},
// adLoadSeconds, adFillRate, adFailLoads, adFailShows, adRewardedSeconds, adCloseEarlySeconds,
// analyticsUploadUrl, analyticsBatchSize, webTimeoutSeconds. Missing keys keep their
// defaults; a value of the wrong type, or an address that is neither https nor loopback, is
// logged with `sourceName` and the key, and the default is kept.
ServiceSettings ParseServiceSettings(std::string_view jsonText, const std::string& sourceName);

}  // namespace plat
