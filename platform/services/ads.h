#pragma once
// The ad-mediation SDK the game talks to: initialisation with a key, per-format event
// handlers, load / is-ready / show for the full-screen formats, banner and medium-rectangle
// views, and the mediation debugger. Every event arrives on the main thread, between frames
// (from MainQueue().Pump()), never inside the call that caused it.
// Implementations: AdSimulator (a local mediation that really loads, shows and rewards test
// advertisements; desktop and browser) and FakeAdMediation (tests drive every event).
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
const char* AdFormatName(AdFormat format);

enum class AdErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    InvalidAdUnitId,
    SdkNotInitialized,
    AdNotReady,
    FullscreenAdAlreadyShowing,
    DisplayFailed,
};
// The code's name as text, e.g. "NoFill".
const char* AdErrorCodeName(AdErrorCode code);

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    double revenue = 0;  // in dollars, for revenue-paid events
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class AdViewPosition { BottomCenter, TopCenter, Centered };

struct AdColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// Handlers of one format; any may be left empty.
struct AdEventHandlers {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> displayed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> hidden;
    std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> rewardReceived;
    std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void SetInitializedHandler(std::function<void()> handler) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;  // never logged
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetHandlers(AdFormat format, AdEventHandlers handlers) = 0;

    // Interstitial, rewarded and rewarded interstitial.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    // Banner and medium rectangle.
    virtual void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, AdColor color) = 0;
    virtual void ShowView(AdFormat format, const std::string& adUnitId) = 0;
    virtual void HideView(AdFormat format, const std::string& adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;

    // Advances the SDK's own clock; the services hook calls it every frame with real seconds.
    virtual void Update(double /*realSeconds*/) {}
};

}  // namespace plat
