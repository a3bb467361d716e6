/*
 * Lets code written against AdMediation run in a test without an ad network. That code calls the
 * overrides, and the test then reads the call log through calls() and the Count overloads and
 * triggers events with CompleteInitialization and the Emit methods. Later wraps work as a task for
 * the shared main-thread queue, so a test has to pump that queue before it checks an event's
 * effect. Handlers and colours are held per format, readiness per format and ad unit.
 */
#pragma once
// An ad mediation for tests of the game's advertisement code: records every call, and the
// test decides every event (initialised, loaded, failed, displayed, reward, hidden, ...).
// Events go through the main-thread queue like the real ones.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ads.h"
#include "platform/services/main_thread_queue.h"

namespace plat {

class FakeAdMediation : public AdMediation {
public:
    enum class Op {
        SetInitializedHandler, SetSdkKey, Initialize, SetHandlers, Load, IsReady, Show,
        CreateView, SetViewBackgroundColor, ShowView, HideView, ShowMediationDebugger
    };
    struct Call {
        Op op;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
    };

    void SetInitializedHandler(std::function<void()> handler) override;
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetHandlers(AdFormat format, AdEventHandlers handlers) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, AdColor color) override;
    void ShowView(AdFormat format, const std::string& adUnitId) override;
    void HideView(AdFormat format, const std::string& adUnitId) override;
    void ShowMediationDebugger() override;

    // ---- what the game did
    const std::vector<Call>& calls() const { return calls_; }
    int Count(Op op) const;
    int Count(Op op, AdFormat format) const;
    const std::string& sdkKey() const { return sdkKey_; }
    // Tells whether an entry exists for the format, not whether the callbacks inside it are set.
    bool HasHandlers(AdFormat format) const { return handlers_.count(format) > 0; }
    AdColor viewColor(AdFormat format) const;

    // ---- events, delivered at the next pump
    void CompleteInitialization();
    void SetReady(AdFormat format, const std::string& adUnitId, bool ready);
    void EmitLoaded(AdFormat format, const std::string& adUnitId);  // also makes it ready
    void EmitLoadFailed(AdFormat format, const std::string& adUnitId, AdErrorCode code);
    void EmitDisplayFailed(AdFormat format, const std::string& adUnitId, AdErrorCode code);
    void EmitDisplayed(AdFormat format, const std::string& adUnitId);
    void EmitClicked(AdFormat format, const std::string& adUnitId);
    void EmitHidden(AdFormat format, const std::string& adUnitId);
    void EmitReward(AdFormat format, const std::string& adUnitId, AdReward reward = {"coins", 1});
    void EmitRevenuePaid(AdFormat format, const std::string& adUnitId);

private:
    template <class Fn>
    void Later(Fn fn) {
        // The task holds a weak token instead of the fake itself: once the fake is gone, lock()
        // yields null and fn, which may point into it, is skipped. The token does not keep the
        // fake alive while fn runs, so destroy the fake on the thread that pumps. fn must be
        // copyable, since Post takes a std::function, and callable when const, since this lambda
        // is not mutable.
        MainQueue().Post([alive = std::weak_ptr<int>(alive_), fn = std::move(fn)] {
            if (alive.lock()) fn();
        });
    }
    const AdEventHandlers* Handlers(AdFormat format) const;

    std::vector<Call> calls_;
    mutable std::vector<Call> queries_;
    std::map<AdFormat, AdEventHandlers> handlers_;
    // Keyed by both, so two ad units of one format can differ in readiness.
    std::map<std::pair<AdFormat, std::string>, bool> ready_;
    std::map<AdFormat, AdColor> colors_;
    std::function<void()> initializedHandler_;
    std::string sdkKey_;
    bool initialized_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace plat
