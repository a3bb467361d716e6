#pragma once
// A local ad mediation that behaves like a real one, with test advertisements: initialising
// and loading take time, loads fill at a set rate or fail with named codes, a shown
// advertisement covers the game with a countdown and a close button (the app draws overlay()),
// and a rewarded one pays only when watched to the end. Tests can make the next loads or
// displays fail and close an advertisement early.
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ads.h"
#include "platform/services/main_thread_queue.h"

namespace plat {

struct AdSimulatorDef {
    double initializeSeconds = 0.3;
    double loadSeconds = 1.5;
    double fillRate = 1.0;                // chance that a load fills
    double rewardedSeconds = 5.0;         // a rewarded ad pays once watched this long
    double interstitialCloseSeconds = 3.0; // an interstitial's close button appears after this
    double closeEarlySeconds = 0.0;       // > 0: every ad is left after this long (a player who skips)
    std::uint32_t seed = 1;
};

// What is on screen while a full-screen advertisement shows.
struct AdOverlay {
    AdFormat format;
    std::string adUnitId;
    double secondsLeft;   // of the countdown
    bool canClose;        // the close button is shown
    bool rewardEarned;    // rewarded formats: watched to the end
};

struct AdViewState {
    AdViewPosition position = AdViewPosition::BottomCenter;
    AdColor background;
    bool loaded = false;
    bool visible = false;
};

class AdSimulator : public AdMediation {
public:
    explicit AdSimulator(AdSimulatorDef def = {});

    void SetInitializedHandler(std::function<void()> handler) override { initialized_ = std::move(handler); }
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize() override;
    bool IsInitialized() const override { return initializedState_ == Init::Done; }
    void SetHandlers(AdFormat format, AdEventHandlers handlers) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, AdColor color) override;
    void ShowView(AdFormat format, const std::string& adUnitId) override;
    void HideView(AdFormat format, const std::string& adUnitId) override;
    void ShowMediationDebugger() override;
    void Update(double realSeconds) override;

    // ---- the player's side of the overlay
    std::optional<AdOverlay> overlay() const;
    // The close button; false (nothing happens) while it is not shown.
    bool Close();
    // A tap on the advertisement itself.
    void Click();
    const AdViewState* View(AdFormat format, const std::string& adUnitId) const;
    bool debuggerOpen() const { return debuggerOpen_; }
    void CloseDebugger() { debuggerOpen_ = false; }

    // ---- failure injection and control for tests
    void FailNextLoads(int count, AdErrorCode code = AdErrorCode::NoFill);
    void FailNextShows(int count, AdErrorCode code = AdErrorCode::DisplayFailed);
    void SetFillRate(double rate) { def_.fillRate = rate; }
    void SetLoadSeconds(double seconds) { def_.loadSeconds = seconds; }
    // Closes the advertisement on screen whatever its countdown says (an early close).
    void ForceClose();

private:
    enum class Init { No, Pending, Done };
    enum class SlotState { Idle, Loading, Loaded };
    struct Slot {
        SlotState state = SlotState::Idle;
        double timer = 0;
    };
    struct Showing {
        AdFormat format;
        std::string unit;
        double elapsed = 0;
        bool rewarded = false;
    };
    using Key = std::pair<AdFormat, std::string>;

    AdInfo Info(AdFormat format, const std::string& unit) const;
    const AdEventHandlers& Handlers(AdFormat format) const;
    void FinishLoad(AdFormat format, const std::string& unit);
    void EndShow(bool closedByPlayer);
    // Posts one event for the next pump; handlers are looked up then, as with a real SDK's
    // event queue. Events still queued when the simulator is gone are dropped.
    template <class Fn>
    void Later(Fn fn) {
        MainQueue().Post([alive = std::weak_ptr<int>(alive_), fn = std::move(fn)] {
            if (alive.lock()) fn();
        });
    }
    bool Rewarding(AdFormat format) const {
        return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
    }

    AdSimulatorDef def_;
    std::mt19937 random_;
    std::string sdkKey_;
    std::function<void()> initialized_;
    Init initializedState_ = Init::No;
    double initTimer_ = 0;
    std::map<AdFormat, AdEventHandlers> handlers_;
    std::map<Key, Slot> slots_;
    std::map<Key, AdViewState> views_;
    std::map<Key, double> viewLoads_;  // views still loading: seconds left
    std::optional<Showing> showing_;
    int failLoads_ = 0;
    AdErrorCode failLoadCode_ = AdErrorCode::NoFill;
    int failShows_ = 0;
    AdErrorCode failShowCode_ = AdErrorCode::DisplayFailed;
    bool debuggerOpen_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace plat
